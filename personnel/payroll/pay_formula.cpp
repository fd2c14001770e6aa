/*
 * Turns a pay formula into an SQL expression over the pay sheet's columns, or into a reason for
 * refusing it. Bracketed items are first replaced by column names, then the text is split into
 * tokens and parsed by precedence, building SQL and, for parts made of numbers alone, an exact
 * value. That value lets constant errors such as a zero divisor be caught before any SQL runs.
 * Divisors that read a column are gathered as zero tests, which the assignment uses to leave a
 * row's old amount in place.
 */
#include "personnel/payroll/pay_formula.h"

#include "runtime/core/decimal.h"
#include "runtime/core/errors.h"
#include "runtime/db/dialect.h"

#include <algorithm>

#include <QStringList>

namespace pelmo::venka {

namespace {

// A literal beyond this many significant digits would not survive SQLite's numbers exactly.
constexpr int kMaxDigits = 15;
// The pay sheet's amounts are numeric(10,2): a literal with more integer digits can never be an amount.
constexpr int kPayIntegerDigits = 8;
const Decimal kPayLimit = Decimal::fromString(QStringLiteral("99999999.99"));

QString refused(const QString& why) { return QStringLiteral("计算公式有误: %1!!!").arg(why); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

// Replaces the bracketed items by their columns; "" and `why` set when an item is unknown or has no column.
QString substitute(const QString& text, const QList<FormulaItem>& rows, QString& why) {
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
        // The text between the brackets as written: "[ 基本工资]" is no item named 基本工资.
        const QString token = text.mid(open + 1, close - open - 1);
        QString column;
        // A token of digits is taken as an item code without looking in `rows`: "[0105]" gives
        // g05. An item whose name is digits only is therefore not found by its name.
        if (isDigits(token)) {
            column = itemColumn(token);
        } else {
            // Code and name are compared exactly and the first matching row wins, which matters
            // when two items share a name.
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const FormulaItem& r) {
                return r.xmbh == token || r.xmmc == token;
            });
            if (found == rows.end()) {
                why = QStringLiteral("工资项目 [%1] 不存在").arg(token);
                return QString();
            }
            column = itemColumn(found->xmbh);
        }
        if (column.isEmpty()) {
            why = QStringLiteral("工资项目 [%1] 没有对应的工资列").arg(token);
            return QString();
        }
        // Blanks keep a column apart from a neighbouring number or column.
        out += u' ' + column + u' ';
        // The search goes on behind the bracket, so inserted column names are not scanned again.
        i = close + 1;
    }
    return out;
}

// The list of tokens ends with one of kind End, so the parser can look ahead without checking the
// length.
struct Token {
    enum Kind { Number, Column, Op, End } kind = End;
    QString text;
};

// A translated part of the formula, with its value when it reads no pay column.
struct Piece {
    QString sql;
    std::optional<Decimal> value;
};

// A recursive descent parser: expression() joins terms with + and -, term() joins factors with *
// and /, so 2 + 3 * 4 is 14. The first reason set in m_why ends the loops and is the one reported.
// The dialect is held by reference and must outlive the parser.
class Parser {
public:
    Parser(const QString& text, const Dialect& d) : m_d(d) { m_why = tokenize(text); }

    bool parse(Piece& out) {
        if (!m_why.isEmpty()) return false;
        // Only the End token is there, so the formula was empty or blank.
        if (m_tokens.size() == 1) {
            m_why = QStringLiteral("公式为空");
            return false;
        }
        out = expression();
        // A token left over, such as the last bracket in "1 + 2)", means that the formula did not
        // end where its grammar does.
        if (m_why.isEmpty() && peek().kind != Token::End) fail(peek());
        return m_why.isEmpty();
    }
    const QString& why() const { return m_why; }
    const QStringList& zeroDivisors() const { return m_zero; }

private:
    // Returns an empty text on success, otherwise the reason. Only numbers, columns g01 to g99,
    // the four operators and round brackets become tokens, so nothing else from the formula
    // reaches the SQL.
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
                if (points > 1 || n == u".") return QStringLiteral("数值 %1 不正确").arg(n);
                // Leading zeros do not count as significant: "0012.5" has three digits and "0.005"
                // has one.
                QString digits = n;
                digits.remove(u'.');
                while (digits.startsWith(u'0') && digits.size() > 1) digits.remove(0, 1);
                if (digits.size() > kMaxDigits) return QStringLiteral("数值 %1 位数过多").arg(n);
                // The integer part is checked by itself: "123456789" has few enough digits in
                // total but nine before the point, one more than an amount can hold.
                QString whole = n.left(n.indexOf(u'.') < 0 ? n.size() : n.indexOf(u'.'));
                while (whole.startsWith(u'0')) whole.remove(0, 1);
                if (whole.size() > kPayIntegerDigits)
                    return QStringLiteral("数值 %1 超出工资金额的范围").arg(n);
                // ".5" becomes "0.5", "5." becomes "5.0" and "5" becomes "5.0".
                if (n.startsWith(u'.')) n.prepend(u'0');
                if (n.endsWith(u'.')) n += u'0';
                if (!n.contains(u'.')) n += QStringLiteral(".0");  // never an integer division
                m_tokens.push_back({Token::Number, n});
                i = j;
            } else if ((c == u'g' || c == u'G') && i + 2 < s.size() && isDigit(s[i + 1]) &&
                       isDigit(s[i + 2]) && (i + 3 >= s.size() || !s[i + 3].isLetterOrNumber()) &&
                       !(s[i + 1] == u'0' && s[i + 2] == u'0')) {
                // "G05" is stored as "g05". "g00" and "g123" do not pass the test above and are
                // refused as unknown text.
                m_tokens.push_back({Token::Column, QStringLiteral("g") + s.mid(i + 1, 2)});
                i += 3;
            } else if (QStringLiteral("+-*/()").contains(c)) {
                m_tokens.push_back({Token::Op, QString(c)});
                ++i;
            } else {
                // Reads on to the next blank or operator so that the message names the whole word,
                // "abc" in "abc+1".
                qsizetype j = i + 1;
                while (j < s.size() && !s[j].isSpace() && !QStringLiteral("+-*/()").contains(s[j])) ++j;
                return QStringLiteral("不能识别 \"%1\"，公式只能含工资项目、数值、+ - * / 和括号")
                    .arg(s.mid(i, j - i));
            }
        }
        m_tokens.push_back({Token::End, QString()});
        return QString();
    }

    const Token& peek() const { return m_tokens[m_at]; }
    // The position stops at the End token, so peek() stays within the list however often this is
    // called.
    Token next() { return m_tokens[m_at < m_tokens.size() - 1 ? m_at++ : m_at]; }
    bool isOp(const char* ops) const {
        return peek().kind == Token::Op && QString::fromLatin1(ops).contains(peek().text);
    }
    Piece fail(const Token& t) {
        // An earlier reason is kept, as later ones only follow from it. Running into End means
        // that the formula stops too soon, as "1 +" does.
        if (m_why.isEmpty())
            m_why = t.kind == Token::End ? QStringLiteral("公式不完整")
                                         : QStringLiteral("\"%1\" 的位置不对").arg(t.text);
        return {};
    }

    // Both sides' SQL joined by `op`; the value too when both sides have one.
    Piece combine(QChar op, const Piece& a, const Piece& b) {
        Piece out{m_d.decimalOp(op, a.sql, b.sql), std::nullopt};
        if (!m_why.isEmpty()) return out;
        // A divisor known now, as in "5 / (2 - 2)", is refused at once; one that reads a column
        // can only be tested row by row.
        if (op == u'/' && b.value && b.value->isZero()) {
            m_why = QStringLiteral("除数为零");
            return out;
        }
        // One side that reads a column is enough to leave the result without a value.
        if (!a.value || !b.value) return out;
        try {
            out.value = op == u'+'   ? *a.value + *b.value
                        : op == u'-' ? *a.value - *b.value
                        : op == u'*' ? *a.value * *b.value
                                     : *a.value / *b.value;
        } catch (const RuntimeError&) {
            // Arithmetic on constants that Decimal cannot carry out becomes a refusal and not an
            // exception for the caller.
            m_why = QStringLiteral("计算结果超出工资金额的范围");
        }
        return out;
    }

    Piece expression() {
        Piece left = term();
        while (m_why.isEmpty() && isOp("+-")) {
            const QChar op = next().text[0];
            // The result so far becomes the left side, so 10 - 3 - 2 is (10 - 3) - 2 = 5.
            left = combine(op, left, term());
        }
        return left;
    }
    Piece term() {
        Piece left = factor();
        while (m_why.isEmpty() && isOp("*/")) {
            const QChar op = next().text[0];
            const Piece right = factor();
            // Collects the zero test of a divisor that reads a column. In "100 / (8 / g05)" the
            // inner factor is parsed first, so the test of g05 stands before that of the whole
            // bracket.
            if (op == u'/' && !right.value) m_zero << m_d.decimalIsZero(right.sql);
            left = combine(op, left, right);
        }
        return left;
    }
    Piece factor() {
        if (!m_why.isEmpty()) return {};
        // Signs count as levels just as brackets do, since each calls factor() again. The early
        // return leaves the count raised, which does no harm because m_why has already ended the
        // parse.
        if (++m_depth > kMaxDepth) {
            m_why = QStringLiteral("括号层次过多");
            return {};
        }
        Piece out;
        const Token t = next();
        if (t.kind == Token::Number) {
            out = {t.text, Decimal::parse(t.text)};
        } else if (t.kind == Token::Column) {
            out.sql = t.text;
        } else if (t.kind == Token::Op && t.text == u"-") {
            // A leading minus is written as 0.0 minus the next factor. It binds tighter than * and
            // /, so "-2 * 3" is (0.0 - 2.0) * 3.0, and "2 * -3" works too.
            out = combine(u'-', {QStringLiteral("0.0"), Decimal(0)}, factor());
        } else if (t.kind == Token::Op && t.text == u"+") {
            out = factor();
        } else if (t.kind == Token::Op && t.text == u"(") {
            out = expression();
            if (m_why.isEmpty()) {
                // For "(1 + 2" the next token is End, so the message says that the formula is
                // incomplete.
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
    QString m_why;
    QStringList m_zero;
};

}  // namespace

// The column number is the third and fourth character of the code: "0105" gives "g05". Shorter
// codes, non-digits and "00" give an empty text, which callers must treat as no column.
QString itemColumn(const QString& code) {
    const QString nn = code.mid(2, 2);
    if (nn.size() != 2 || !isDigits(nn) || nn == u"00") return QString();
    return QStringLiteral("g") + nn;
}

// "[0105] / 3" becomes " g05  / 3", then the tokens g05, / and 3.0, and at last a rounded
// division. `ok` is set only after each check has passed.
FormulaSql translateFormula(const QString& jsgs, const QList<FormulaItem>& rows, const Dialect& dialect) {
    FormulaSql out;
    auto refuse = [&out](const QString& why) {
        out.why = why;
        out.error = refused(why);
        return out;
    };
    QString why;
    const QString text = substitute(jsgs, rows, why);
    // The reason decides here and not the text, because an empty formula also comes back empty;
    // the parser refuses that one.
    if (!why.isEmpty()) return refuse(why);
    Parser p(text, dialect);
    Piece whole;
    if (!p.parse(whole)) return refuse(p.why());
    // A formula of numbers alone gives every staff member the same amount: it must fit the pay column.
    if (whole.value && whole.value->rounded(2).abs() > kPayLimit)
        return refuse(
            QStringLiteral("计算结果 %1 超出工资金额的范围").arg(whole.value->rounded(2).toString()));
    out.ok = true;
    // Rounding to two decimals is added once around the whole expression, so intermediate results
    // are not rounded by it.
    out.value = dialect.decimalRound(whole.sql, 2);
    // Stays empty when no divisor reads a column, and formulaAssignment() then writes a plain
    // assignment.
    out.zeroDivisor = p.zeroDivisors().join(QStringLiteral(" OR "));
    return out;
}

// True when the formula is nothing but the item itself: " [0105] " for code 0105, but not "[0105]
// + 0". The empty checks keep "[]" from matching an item without code or name.
bool isOwnItemFormula(const QString& jsgs, const QString& xmbh, const QString& xmmc) {
    const QString text = jsgs.trimmed();
    return (!xmbh.isEmpty() && text == u'[' + xmbh + u']') || (!xmmc.isEmpty() && text == u'[' + xmmc + u']');
}

QString formulaAssignment(const QString& column, const FormulaSql& f) {
    if (f.zeroDivisor.isEmpty()) return QStringLiteral("%1 = %2").arg(column, f.value);
    // If a divisor is zero in a row, the column is set to itself and keeps its amount; other rows
    // get the new value.
    return QStringLiteral("%1 = CASE WHEN %2 THEN %1 ELSE %3 END").arg(column, f.zeroDivisor, f.value);
}

}  // namespace pelmo::venka
