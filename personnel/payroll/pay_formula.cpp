#include "personnel/payroll/pay_formula.h"

#include "runtime/db/dialect.h"

#include <QStringList>

namespace pelmo::venka {

namespace {

// A literal beyond this many significant digits would not survive SQLite's numbers exactly.
constexpr int kMaxDigits = 15;

QString refused(const QString& why) { return QStringLiteral("计算公式有误: %1!!!").arg(why); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

// Replaces the bracketed items by their columns; "" and `error` set when a bracketed code has no column.
QString substitute(const QString& text, const QList<FormulaItem>& rows, QString& error) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'[', i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0) {  // a lone "[" is dropped, what follows is taken over
            out += text.mid(open + 1);
            break;
        }
        const QString token = text.mid(open + 1, close - open - 1).trimmed();
        QString column;
        if (isDigits(token)) {
            column = itemColumn(token);
            if (column.isEmpty()) {
                error = refused(QStringLiteral("工资项目 [%1] 没有对应的工资列").arg(token));
                return QString();
            }
        } else if (!token.isEmpty()) {
            for (const FormulaItem& r : rows)
                if (r.xmbh.trimmed() == token || r.xmmc.trimmed() == token) {
                    column = itemColumn(r.xmbh.trimmed());
                    break;
                }
        }
        // Blanks keep a column apart from a neighbouring number or column.
        if (!column.isEmpty()) out += u' ' + column + u' ';
        i = close + 1;
    }
    return out;
}

struct Token {
    enum Kind { Number, Column, Op, End } kind = End;
    QString text;
};

class Parser {
public:
    Parser(const QString& text, const Dialect& d) : m_d(d) { m_error = tokenize(text); }

    bool parse(QString& sql) {
        if (!m_error.isEmpty()) return false;
        if (m_tokens.size() == 1) {
            m_error = refused(QStringLiteral("公式为空"));
            return false;
        }
        sql = expression();
        if (m_error.isEmpty() && peek().kind != Token::End) fail(peek());
        return m_error.isEmpty();
    }
    const QString& error() const { return m_error; }
    const QStringList& zeroDivisors() const { return m_zero; }

private:
    QString tokenize(const QString& s) {
        qsizetype i = 0;
        while (i < s.size()) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
            } else if (isDigit(c) || c == u'.') {
                qsizetype j = i;
                int points = 0;
                while (j < s.size() && (isDigit(s[j]) || s[j] == u'.')) points += s[j++] == u'.';
                QString n = s.mid(i, j - i);
                if (points > 1 || n == u".") return refused(QStringLiteral("数值 %1 不正确").arg(n));
                QString digits = n;
                digits.remove(u'.');
                while (digits.startsWith(u'0') && digits.size() > 1) digits.remove(0, 1);
                if (digits.size() > kMaxDigits) return refused(QStringLiteral("数值 %1 位数过多").arg(n));
                if (n.startsWith(u'.')) n.prepend(u'0');
                if (n.endsWith(u'.')) n += u'0';
                if (!n.contains(u'.')) n += QStringLiteral(".0");  // never an integer division
                m_tokens.push_back({Token::Number, n});
                i = j;
            } else if ((c == u'g' || c == u'G') && i + 2 < s.size() && isDigit(s[i + 1]) &&
                       isDigit(s[i + 2]) && (i + 3 >= s.size() || !s[i + 3].isLetterOrNumber()) &&
                       !(s[i + 1] == u'0' && s[i + 2] == u'0')) {
                m_tokens.push_back({Token::Column, QStringLiteral("g") + s.mid(i + 1, 2)});
                i += 3;
            } else if (QStringLiteral("+-*/()").contains(c)) {
                m_tokens.push_back({Token::Op, QString(c)});
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < s.size() && !s[j].isSpace() && !QStringLiteral("+-*/()").contains(s[j])) ++j;
                return refused(QStringLiteral("不能识别 \"%1\"，公式只能含工资项目、数值、+ - * / 和括号")
                                   .arg(s.mid(i, j - i)));
            }
        }
        m_tokens.push_back({Token::End, QString()});
        return QString();
    }

    const Token& peek() const { return m_tokens[m_at]; }
    Token next() { return m_tokens[m_at < m_tokens.size() - 1 ? m_at++ : m_at]; }
    bool isOp(const char* ops) const {
        return peek().kind == Token::Op && QString::fromLatin1(ops).contains(peek().text);
    }
    QString fail(const Token& t) {
        if (m_error.isEmpty())
            m_error = t.kind == Token::End ? refused(QStringLiteral("公式不完整"))
                                           : refused(QStringLiteral("\"%1\" 的位置不对").arg(t.text));
        return QString();
    }

    QString expression() {
        QString left = term();
        while (m_error.isEmpty() && isOp("+-")) {
            const QChar op = next().text[0];
            left = m_d.decimalOp(op, left, term());
        }
        return left;
    }
    QString term() {
        QString left = factor();
        while (m_error.isEmpty() && isOp("*/")) {
            const QChar op = next().text[0];
            const QString right = factor();
            if (op == u'/') m_zero << m_d.decimalIsZero(right);
            left = m_d.decimalOp(op, left, right);
        }
        return left;
    }
    QString factor() {
        if (!m_error.isEmpty()) return QString();
        if (++m_depth > kMaxDepth) {
            m_error = refused(QStringLiteral("括号层次过多"));
            return QString();
        }
        QString out;
        const Token t = next();
        if (t.kind == Token::Number || t.kind == Token::Column) {
            out = t.text;
        } else if (t.kind == Token::Op && t.text == u"-") {
            out = m_d.decimalOp(u'-', QStringLiteral("0.0"), factor());
        } else if (t.kind == Token::Op && t.text == u"+") {
            out = factor();
        } else if (t.kind == Token::Op && t.text == u"(") {
            out = expression();
            if (m_error.isEmpty()) {
                if (isOp(")"))
                    next();
                else
                    fail(peek());
            }
        } else {
            fail(t);
        }
        --m_depth;
        return out;
    }

    // Nesting beyond this is no pay formula; the bound keeps the recursion small.
    static constexpr int kMaxDepth = 64;
    const Dialect& m_d;
    QList<Token> m_tokens;
    qsizetype m_at = 0;
    int m_depth = 0;
    QString m_error;
    QStringList m_zero;
};

}  // namespace

QString itemColumn(const QString& code) {
    const QString nn = code.mid(2, 2);
    if (nn.size() != 2 || !isDigits(nn) || nn == u"00") return QString();
    return QStringLiteral("g") + nn;
}

FormulaSql translateFormula(const QString& jsgs, const QList<FormulaItem>& rows, const Dialect& dialect) {
    FormulaSql out;
    const QString text = substitute(jsgs, rows, out.error);
    if (!out.error.isEmpty()) return out;
    Parser p(text, dialect);
    QString sql;
    if (!p.parse(sql)) {
        out.error = p.error();
        return out;
    }
    out.ok = true;
    out.value = dialect.decimalRound(sql, 2);
    out.zeroDivisor = p.zeroDivisors().join(QStringLiteral(" OR "));
    return out;
}

QString formulaAssignment(const QString& column, const FormulaSql& f) {
    if (f.zeroDivisor.isEmpty()) return QStringLiteral("%1 = %2").arg(column, f.value);
    return QStringLiteral("%1 = CASE WHEN %2 THEN %1 ELSE %3 END").arg(column, f.zeroDivisor, f.value);
}

}  // namespace pelmo::venka
