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
        if (auto t = reader(); t && t->isValid()) return *t;
    }
    return QDateTime::currentDateTime();
}

namespace datetext {

QString date(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }
QString time(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }
QString today() { return date(Clock::instance().now().date()); }
QString nowTime() { return time(Clock::instance().now().time()); }

QDate toDate(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{4})[.\\-/]?(\\d{2})[.\\-/]?(\\d{2})$"));
    auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QTime toTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return QTime();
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
