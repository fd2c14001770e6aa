/*
 * Tells the time from one process-wide clock and converts dates and times to and from their texts.
 * today() and nowTime() read the clock and format through date() and time(). toDate() and toTime()
 * go the other way and report bad text as an invalid value, which isDate(), isTime() and display()
 * test.
 */
#include "runtime/core/clock.h"

#include <QRegularExpression>

namespace pelmo {

Clock& Clock::instance() {
    static Clock c;
    return c;
}

QDateTime Clock::now() const { return m_fixed ? *m_fixed : QDateTime::currentDateTime(); }

QDateTime Clock::serverNow(const std::function<std::optional<QDateTime>()>& reader) const {
    if (m_fixed) return *m_fixed;
    if (reader) {
        // An empty optional and an invalid time both fall through to the workstation's time.
        if (auto t = reader(); t && t->isValid()) return *t;
    }
    return QDateTime::currentDateTime();
}

namespace datetext {

namespace {
// `n` as `width` digits, zeros in front, written from `out` on.
void putDigits(char16_t* out, int n, int width) {
    // Filled from the last digit back: 7 in width 2 gives "07"; digits beyond the width are lost.
    for (int i = width - 1; i >= 0; --i, n /= 10) out[i] = char16_t(u'0' + n % 10);
}
}  // namespace

QString date(const QDate& d) {
    if (!d.isValid()) return QString();
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Other years do not fill exactly four digits, so they cannot use the fixed layout below.
    if (y < 1000 || y > 9999) return d.toString(QStringLiteral("yyyyMMdd"));
    char16_t text[8];
    putDigits(text, y, 4);
    putDigits(text + 4, m, 2);
    putDigits(text + 6, day, 2);
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

QString time(const QTime& t) {
    if (!t.isValid()) return QString();
    char16_t text[8] = {0, 0, u':', 0, 0, u':', 0, 0};
    putDigits(text, t.hour(), 2);
    putDigits(text + 3, t.minute(), 2);
    putDigits(text + 6, t.second(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 8);
}
QString today() { return date(Clock::instance().now().date()); }
QString nowTime() { return time(Clock::instance().now().time()); }

QDate toDate(const QString& text) {
    // Eight digits, the form days are stored in, are read without the pattern.
    if (text.size() == 8) {
        int v[8];
        int i = 0;
        for (; i < 8; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') break;
            v[i] = c - u'0';
        }
        // QDate checks the calendar: "20230230" comes back invalid. "2024.1.5" also has eight
        // characters but stops at the point and goes on to the pattern, which refuses its
        // one-digit month.
        if (i == 8)
            return QDate(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
    }
    static const QRegularExpression re(QStringLiteral("^(\\d{4})[.\\-/]?(\\d{2})[.\\-/]?(\\d{2})$"));
    auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QTime toTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return QTime();
    // The pattern checks only the shape; "25:00" matches, and QTime makes it invalid.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(),
                 m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
}

bool isDate(const QString& text) { return toDate(text).isValid(); }
bool isTime(const QString& text) { return toTime(text).isValid(); }

QString display(const QString& yyyymmdd) {
    QDate d = toDate(yyyymmdd);
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : yyyymmdd;
}

QString ofDisplay(const QString& shown) { return shown.mid(0, 4) + shown.mid(5, 2) + shown.mid(8, 2); }

}  // namespace datetext

}  // namespace pelmo
