#include "runtime/app/programlog.h"

#include "runtime/core/clock.h"

#include <QDir>
#include <QFile>

namespace pelmo::programlog {

QString path(const QString& folder) { return QDir(folder).filePath(QStringLiteral("pelmo.log")); }

bool append(const QString& folder, const QString& text) {
    QString line = text;
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    line =
        Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + line + QLatin1Char('\n');
    QFile f(path(folder));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = line.toUtf8();
    return f.write(bytes) == bytes.size();
}

}  // namespace pelmo::programlog
