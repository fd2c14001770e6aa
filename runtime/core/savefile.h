#pragma once

#include <QByteArray>
#include <QString>

namespace pelmo {

/// The one way the program writes a file of its own (exports, PDF files, workbooks, the files of the
/// working folder). Each write is checked to its close: a full disk or a refused write is told with the
/// system's reason ("No space left on device"), never taken for a saved file. Any thread.

/// Writes `bytes` as the whole of the file `path`: into a new file beside it, synced, then renamed in its
/// place, so a failed write leaves an existing file as it was and no part of a file where none was. A
/// link is followed to the file it names, which keeps its permissions. A path that names no regular file
/// (a device) is written directly. False with the system's reason in `reason`; a file the process keeps
/// under its database's locks is never opened.
bool saveFile(const QString& path, const QByteArray& bytes, QString* reason);

/// Appends `bytes` to the file `path` (made when missing) in one write; a write that fails takes back what
/// it wrote of them, so a file of lines never ends in half a line. False with the system's reason.
bool appendFile(const QString& path, const QByteArray& bytes, QString* reason);

/// The system's message of a file not written: "文件 <path> 无法写入：<reason>!!!".
QString notWrittenMessage(const QString& path, const QString& reason);

}  // namespace pelmo
