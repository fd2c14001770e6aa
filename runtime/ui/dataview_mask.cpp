/*
 * Turns a mask into one Place per character and uses that list in both directions. The constructor
 * settles what each position takes, whether the whole is a date, a time or plain, and in which
 * form text is stored. inputMask(), display() and parse() then walk the same list without changing
 * it, so they may be called in any order. display() leads from stored to shown text, parse() back
 * again with range checks on the way.
 */
#include "runtime/ui/dataview_mask.h"

#include <QDate>
#include <QHash>

namespace pelmo {

namespace {

bool isDatePart(QChar c) { return c == u'y' || c == u'M' || c == u'd'; }
bool isTimePart(QChar c) { return c == u'h' || c == u'm' || c == u's'; }

}  // namespace

ColumnMask::ColumnMask(const QString& mask, int columnLength) : m_mask(mask) {
    // Runs of one letter among y m d h s are date and time parts; "mm" next to hours or seconds is
    // minutes, otherwise months.
    struct Run {
        QChar letter;
        int start;
        int length;
    };
    QList<Run> runs;
    // Date and time letters are looked for in this lower-case copy, so "YYYY" works like "yyyy";
    // the placeholders a and x are compared in the mask itself and count in lower case alone.
    const QString lower = mask.toLower();
    for (int i = 0; i < lower.size();) {
        const QChar c = lower[i];
        if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's') {
            int j = i;
            while (j < lower.size() && lower[j] == c) ++j;
            runs.append({c, i, j - i});
            i = j;
        } else {
            ++i;
        }
    }
    QList<QChar> kindAt(mask.size(), QChar());
    for (int r = 0; r < runs.size(); ++r) {
        QChar k = runs[r].letter;
        if (k == u'm') {
            // The neighbouring runs decide, whatever literals lie between. In "dd.mm hh:mm" the
            // first m run stands between d and h and becomes M, the second follows h and stays m;
            // in "mm:ss" the s run after it is enough.
            const bool afterHour = r > 0 && runs[r - 1].letter == u'h';
            const bool beforeSecond = r + 1 < runs.size() && runs[r + 1].letter == u's';
            k = (afterHour || beforeSecond) ? QChar(u'm') : QChar(u'M');
        }
        for (int i = runs[r].start; i < runs[r].start + runs[r].length; ++i) kindAt[i] = k;
    }

    bool hasDate = false, hasTime = false;
    for (int i = 0; i < mask.size(); ++i) {
        Place p;
        if (!kindAt[i].isNull()) {
            p.kind = kindAt[i];
            hasDate = hasDate || isDatePart(p.kind);
            hasTime = hasTime || isTimePart(p.kind);
        } else if (mask[i] == u'#' || mask[i] == u'a' || mask[i] == u'x' || mask[i] == u'!' ||
                   mask[i] == u'^') {
            p.kind = mask[i] == u'^' ? QChar(u'x') : mask[i];
        } else {
            p.isLiteral = true;
            p.literal = mask[i];
        }
        if (!p.isLiteral) ++m_places;
        m_parts.append(p);
    }
    m_kind = hasDate ? Date : hasTime ? Time : Plain;
    // Matters for plain masks only. "####.##.##" has 8 places, so a column of 8 stores the typed
    // characters alone; "##:##" has 4, so a column of 5 stores the colon too. A length of 0 keeps
    // the literals.
    m_keepLiterals = !(columnLength > 0 && columnLength == m_places);
    m_digitCount = m_kind == Plain && m_places > 0 && m_places == m_parts.size();
    for (const Place& p : m_parts) m_digitCount = m_digitCount && p.kind == u'#';
}

QString ColumnMask::inputMask() const {
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString out;
    for (const Place& p : m_parts) {
        if (p.isLiteral) {
            if (meta.contains(p.literal)) out += u'\\';
            out += p.literal;
        } else if (p.kind == u'a') {
            out += u'n';
        } else if (p.kind == u'x') {
            out += u'x';
        } else if (p.kind == u'!') {
            // The upper-case switch is turned off again after its one place, so it does not spill
            // over to what follows.
            out += QStringLiteral(">x!");
        } else {
            out += m_digitCount ? u'9' : u'0';  // a digit of '#' or of a date or time part
        }
    }
    return out + QStringLiteral(";_");
}

QString ColumnMask::display(const QString& stored) const {
    if (stored.isEmpty()) return QString();
    if (m_kind == Plain) {
        if (stored.size() != m_places) return stored;  // stored with the mask's own characters
        QString out;
        int k = 0;
        for (const Place& p : m_parts) out += p.isLiteral ? p.literal : stored[k++];
        return out;
    }
    // Stored date and time digits come in the order year, month, day, hours, minutes, seconds,
    // whatever order the mask shows them in.
    QString digits;
    for (QChar c : stored)
        if (c.isDigit()) digits += c;
    if (digits.size() != m_places) return stored;
    QHash<QChar, QString> part;
    int at = 0;
    // Cuts the digits in stored order, each part as long as its places in the mask. For
    // "dd.mm.yyyy", 20240105 gives y 2024, M 01 and d 05, which the last loop shows as 05.01.2024.
    for (QChar kind : {u'y', u'M', u'd', u'h', u'm', u's'}) {
        int n = 0;
        for (const Place& p : m_parts)
            if (!p.isLiteral && p.kind == kind) ++n;
        part[kind] = digits.mid(at, n);
        at += n;
    }
    QHash<QChar, int> used;
    QString out;
    for (const Place& p : m_parts) out += p.isLiteral ? p.literal : part[p.kind][used[p.kind]++];
    return out;
}

std::optional<QString> ColumnMask::parse(const QString& shown) const {
    QString placesText;
    QString withLiterals;
    int filled = 0;
    for (int i = 0; i < m_parts.size(); ++i) {
        const Place& p = m_parts[i];
        const QChar c = i < shown.size() ? shown[i] : QChar(u'_');
        if (p.isLiteral) {
            withLiterals += p.literal;
            continue;
        }
        // A space counts as not typed, as '_' does, even in an 'x' place.
        if (c == u'_' || c == u' ') {
            placesText += u' ';
            withLiterals += u' ';
            continue;
        }
        ++filled;
        QChar v = c;
        if (p.kind == u'a' && !c.isLetterOrNumber()) return std::nullopt;
        if (p.kind == u'!') v = c.toUpper();
        if (p.kind != u'a' && p.kind != u'x' && p.kind != u'!' && !c.isDigit()) return std::nullopt;
        placesText += v;
        withLiterals += v;
    }
    // An empty string is a success, nullopt a refusal. This must come before the count check
    // below, which would refuse a cleared field.
    if (filled == 0) return QString();
    if (m_digitCount) return QString(placesText).remove(u' ');
    if (filled != m_places) return std::nullopt;

    if (m_kind == Plain) return m_keepLiterals ? withLiterals : placesText;

    // Date and time parts, checked for a real date and time.
    QString y, mo, d, h, mi, s;
    int k = 0;
    for (const Place& p : m_parts) {
        if (p.isLiteral) continue;
        const QChar c = placesText[k++];
        switch (p.kind.unicode()) {
            case u'y':
                y += c;
                break;
            case u'M':
                mo += c;
                break;
            case u'd':
                d += c;
                break;
            case u'h':
                h += c;
                break;
            case u'm':
                mi += c;
                break;
            case u's':
                s += c;
                break;
            default:
                break;
        }
    }
    if (!mo.isEmpty() && (mo.toInt() < 1 || mo.toInt() > 12)) return std::nullopt;
    if (!d.isEmpty()) {
        // Without a year 2000 is taken, a leap year, so "mm.dd" accepts 02.29; without a month,
        // January with its 31 days. A two-digit 24 becomes 2024 for this check only, the stored
        // text keeps two digits. Year 0000 gives an invalid QDate whose month has 0 days, so every
        // day is refused.
        int year = y.isEmpty() ? 2000 : y.toInt();
        if (y.size() == 2) year += 2000;
        const int month = mo.isEmpty() ? 1 : mo.toInt();
        if (d.toInt() < 1 || d.toInt() > QDate(year, month, 1).daysInMonth()) return std::nullopt;
    }
    if (!h.isEmpty() && h.toInt() > 23) return std::nullopt;
    if (!mi.isEmpty() && mi.toInt() > 59) return std::nullopt;
    if (!s.isEmpty() && s.toInt() > 59) return std::nullopt;

    const QString datePart = y + mo + d;  // the system's date text, whatever order the mask shows
    QStringList timeParts;
    if (!h.isEmpty()) timeParts << h;
    if (!mi.isEmpty()) timeParts << mi;
    if (!s.isEmpty()) timeParts << s;
    const QString timePart = timeParts.join(u':');
    if (datePart.isEmpty()) return timePart;
    if (timePart.isEmpty()) return datePart;
    return datePart + u' ' + timePart;
}

}  // namespace pelmo
