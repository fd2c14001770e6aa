#pragma once

#include <QString>
#include <optional>

namespace pelmo {

/// A request for a file name: the dialog's title, the folder (or file) it starts in, and the filter in
/// Qt's form ("文本文件 (*.txt);;所有文件 (*.*)").
struct FileRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    QString start;
    QString filter;
};

/// What the user chose: the path as picked or typed, and the filter that was chosen with it ("" when the
/// request offered none).
struct FileChoice {
    QString path;
    QString filter;
};

/// Where the file-open and file-save dialogs go. The program uses the real dialogs; tests install a
/// scripted service. Window thread only.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    /// The chosen path and filter, or nullopt when the user cancelled.
    virtual std::optional<FileChoice> ask(const FileRequest& request) = 0;

    static FileDialogService& current();
    /// Installs a service (not owned; nullptr restores the dialogs). Returns the previous one.
    static FileDialogService* install(FileDialogService* service);
};

/// The path of an existing file the user chose; nullopt when cancelled.
std::optional<QString> getFileOpenName(const QString& title, const QString& start = QString(),
                                       const QString& filter = QString());
/// The path to save to that the user chose (asked to confirm overwriting); nullopt when cancelled. A
/// name typed without an extension of the offered filters gets the chosen filter's first extension.
std::optional<QString> getFileSaveName(const QString& title, const QString& start = QString(),
                                       const QString& filter = QString());

/// `path` with the first extension of the `chosen` filter ("PDF文件 (*.pdf)" gives ".pdf") appended,
/// unless it already ends in an extension (in any case) of one of the `offered` filters (";;" between
/// them; "" the chosen one alone) or the chosen filter names none ("*.*").
QString withFilterSuffix(const QString& path, const QString& chosen, const QString& offered = QString());

}  // namespace pelmo
