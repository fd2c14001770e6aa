/*
 * Makes a line edit follow a mask, with one Slot for each mask character. setMask() builds m_slots
 * and the Qt input mask together, so an index means the same position in m_slots and in
 * displayText(), and the other methods rest on that. Reading goes from displayText() through
 * text() or field() to data(), date(), time() and isValid(). Writing builds a full line, literals
 * included, gives it to QLineEdit::setText() and marks the edit unmodified.
 */
#include "runtime/ui/editmask.h"

namespace pelmo {

namespace {

bool isQtMaskChar(QChar c) {
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}");
    return meta.contains(c);
}

bool dateTimeLetter(QChar c) { return c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's'; }

bool stringLetter(QChar c) { return c == u'#' || c == u'a' || c == u'x' || c == u'!' || c == u'^'; }

QChar charAt(const QString& s, int i) { return i < s.size() ? s[i] : QChar(u' '); }

}  // namespace

EditMask::EditMask(const QString& mask, QWidget* parent) : SingleLineEdit(parent) { setMask(mask); }

void EditMask::setMask(const QString& mask) {
    m_mask = mask;
    m_slots.clear();
    bool hasDate = false;
    bool hasTime = false;
    for (QChar c : mask) {
        if (dateTimeLetter(c)) {
            // 'm' decides nothing by itself, as it may be month or minutes; in a mask with none of
            // y, d, h and s it is a literal.
            if (c == u'y' || c == u'd') hasDate = true;
            if (c == u'h' || c == u's') hasTime = true;
        }
    }
    const bool dateTime = hasDate || hasTime;
    // "mm" is the month in a date and the minutes after an hour.
    bool afterHour = false;
    QString qtMask;
    for (QChar c : mask) {
        Slot s;
        if (dateTime && dateTimeLetter(c)) {
            s.input = true;
            if (c == u'h') afterHour = true;
            if (c == u'y' || c == u'd') afterHour = false;
            // In "yyyy.mm.dd hh:mm" the first mm comes before any h and is M, the second follows h
            // and is m; a later y or d switches back to months. In "mm:ss" there is no date, so no
            // hour is needed.
            s.kind = c == u'm' ? (hasTime && (afterHour || !hasDate) ? QChar(u'm') : QChar(u'M')) : c;
            qtMask += u'0';
        } else if (!dateTime && stringLetter(c)) {
            s.input = true;
            s.kind = c;
            if (c == u'#')
                qtMask += u'0';
            else if (c == u'a')
                qtMask += u'n';
            else if (c == u'x')
                qtMask += u'x';
            else if (c == u'!')
                qtMask += QStringLiteral(">x!");
            else
                qtMask += QStringLiteral("<x!");
        } else {
            s.literal = c;
            if (isQtMaskChar(c)) qtMask += u'\\';
            qtMask += c;
        }
        m_slots.append(s);
    }
    m_type = hasDate && hasTime ? Type::DateTime : hasDate ? Type::Date : hasTime ? Type::Time : Type::String;
    // The blank is a space, so a place not typed reads as a space, which text(), field() and
    // isValid() test for.
    setInputMask(qtMask + QStringLiteral("; "));
}

QString EditMask::text() const {
    // QLineEdit::text() leaves out the blanks and would shift the characters against the slots.
    const QString shown = displayText();
    bool any = false;
    for (int i = 0; i < m_slots.size() && i < shown.size(); ++i) {
        if (m_slots[i].input && shown[i] != u' ') any = true;
    }
    return any ? shown : QString();
}

QString EditMask::data() const {
    const QString shown = text();
    if (shown.isEmpty()) return QString();
    QString out;
    for (int i = 0; i < m_slots.size() && i < shown.size(); ++i) {
        if (m_slots[i].input) out += shown[i];
    }
    return out;
}

QString EditMask::build(const QString& typed) const {
    QString out;
    int next = 0;
    // Missing characters become spaces and surplus ones are dropped.
    for (const Slot& s : m_slots) {
        if (s.input)
            out += next < typed.size() ? typed[next++] : QChar(u' ');
        else
            out += s.literal;
    }
    return out;
}

void EditMask::setText(const QString& value) {
    if (value.isEmpty()) {
        SingleLineEdit::clear();
        setModified(false);
        return;
    }
    // A value with the mask's length and literals is taken by position, blanks included. Any other
    // is reduced first: for a date or time to its digits, so "20240105" and "2024-01-05" both
    // become 2024.01.05; for a string mask by leaving out the characters the mask writes itself.
    bool shaped = value.size() == m_slots.size();
    for (int i = 0; shaped && i < m_slots.size(); ++i) {
        if (!m_slots[i].input && value[i] != m_slots[i].literal) shaped = false;
    }
    QString typed;
    if (shaped) {
        for (int i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].input) typed += value[i];
        }
    } else {
        QString literals;
        for (const Slot& s : m_slots) {
            if (!s.input) literals += s.literal;
        }
        for (QChar c : value) {
            if (m_type != Type::String ? c.isDigit() : !literals.contains(c)) typed += c;
        }
    }
    QLineEdit::setText(build(typed));
    setModified(false);
}

int EditMask::field(QChar kind, int* digits) const {
    const QString shown = displayText();
    QString part;
    for (int i = 0; i < m_slots.size() && i < shown.size(); ++i) {
        if (m_slots[i].input && m_slots[i].kind == kind) part += shown[i];
    }
    if (digits) *digits = static_cast<int>(part.size());
    // Kept apart from -1, a part left blank: callers give a missing day or seconds a default but
    // refuse a blank one.
    if (part.isEmpty()) return -2;  // not in the mask
    bool ok = false;
    const int v = part.toInt(&ok);
    // toInt() passes over spaces at the ends, so "1 " would read as 1; the space test makes a
    // half-typed part -1.
    return ok && !part.contains(u' ') ? v : -1;
}

QDate EditMask::date() const {
    if (m_type != Type::Date && m_type != Type::DateTime) return QDate();
    int yDigits = 0;
    int y = field(u'y', &yDigits);
    const int m = field(u'M', nullptr);
    int d = field(u'd', nullptr);
    if (y < 0 || m < 0) return QDate();
    // A mask such as "yyyy.mm" stands for the first of the month.
    if (d == -2) d = 1;
    if (d < 0) return QDate();
    // 49 becomes 2049 and 50 becomes 1950.
    if (yDigits == 2) y += y < 50 ? 2000 : 1900;
    return QDate(y, m, d);  // invalid for a day or month out of range
}

QTime EditMask::time() const {
    if (m_type != Type::Time && m_type != Type::DateTime) return QTime();
    const int h = field(u'h', nullptr);
    const int mi = field(u'm', nullptr);
    int s = field(u's', nullptr);
    if (h < 0 || mi < 0) return QTime();
    // 08:30 in "hh:mm" reads as 08:30:00.
    if (s == -2) s = 0;
    if (s < 0) return QTime();
    return QTime(h, mi, s);
}

void EditMask::setDate(const QDate& date) {
    if (!date.isValid()) {
        // Empties the whole edit, the time places of a combined mask included.
        setText(QString());
        return;
    }
    int yLen = 0;
    for (const Slot& s : m_slots) yLen += s.input && s.kind == u'y';
    // 2024 gives "24" for two y places; the padding makes the year 987 "0987" for four.
    const QString y = QString::number(date.year()).rightJustified(4, u'0').right(yLen);
    const QString mo = QString::number(date.month()).rightJustified(2, u'0');
    const QString d = QString::number(date.day()).rightJustified(2, u'0');
    // Carries over the places that are not part of the date, so setDate() and setTime() can fill a
    // combined mask one after the other, in either order.
    const QString shown = displayText();
    QString out;
    int iy = 0, im = 0, id = 0;
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot& s = m_slots[i];
        if (!s.input)
            out += s.literal;
        else if (s.kind == u'y')
            out += charAt(y, iy++);
        else if (s.kind == u'M')
            out += charAt(mo, im++);
        else if (s.kind == u'd')
            out += charAt(d, id++);
        else
            out += i < shown.size() ? shown[i] : QChar(u' ');
    }
    QLineEdit::setText(out);
    setModified(false);
}

void EditMask::setTime(const QTime& time) {
    if (!time.isValid()) {
        setText(QString());
        return;
    }
    const QString h = QString::number(time.hour()).rightJustified(2, u'0');
    const QString mi = QString::number(time.minute()).rightJustified(2, u'0');
    const QString s2 = QString::number(time.second()).rightJustified(2, u'0');
    // Here the date places are the ones carried over.
    const QString shown = displayText();
    QString out;
    int ih = 0, im = 0, is = 0;
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot& s = m_slots[i];
        if (!s.input)
            out += s.literal;
        else if (s.kind == u'h')
            out += charAt(h, ih++);
        else if (s.kind == u'm')
            out += charAt(mi, im++);
        else if (s.kind == u's')
            out += charAt(s2, is++);
        else
            out += i < shown.size() ? shown[i] : QChar(u' ');
    }
    QLineEdit::setText(out);
    setModified(false);
}

bool EditMask::isValid() const {
    const QString shown = text();
    // Nothing typed counts as valid; text() tells an empty edit from a filled one.
    if (shown.isEmpty()) return true;
    switch (m_type) {
        case Type::Date:
            return date().isValid();
        case Type::Time:
            return time().isValid();
        case Type::DateTime:
            return date().isValid() && time().isValid();
        case Type::String:
            break;
    }
    // A string mask must be full, and a space typed into an 'x' place counts as a gap.
    return !data().contains(u' ');
}

}  // namespace pelmo
