/*
 * Builds one log line from the clock and the cleaned text, appends it to the file in the given
 * folder, and reports a failed write once per file while still returning false each time.
 */
#include "runtime/app/programlog.h"

#include "runtime/core/clock.h"
#include "runtime/core/savefile.h"
#include "runtime/ui/messagebox.h"

#include <QDir>
#include <QSet>

namespace pelmo::programlog {

QString path(const QString& folder) { return QDir(folder).filePath(QStringLiteral("pelmo.log")); }

bool append(const QString& folder, const QString& text) {
    QString line = text;
    // Replaced one for one, so the length stays the same: "a\r\nb" becomes "a", two blanks and
    // "b".
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    line =
        Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + line + QLatin1Char('\n');
    const QString file = path(folder);
    QString reason;
    if (appendFile(file, line.toUtf8(), &reason)) return true;
    // Said the first time only: the operator is not stopped at every line the log misses.
    static QSet<QString> told;
    // Keyed by the full path, so a log in a second folder gets its own message.
    if (!told.contains(file)) {
        told.insert(file);
        messageBox(
            QStringLiteral("系统信息"),
            QStringLiteral("日志文件 %1 无法写入：%2，本次运行的日志记录不能保存!!!").arg(file, reason),
            Icon::Exclamation);
    }
    return false;
}

}  // namespace pelmo::programlog
