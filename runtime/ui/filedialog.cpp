#include "runtime/ui/filedialog.h"

#include "runtime/ui/eventguard.h"

#include <QApplication>
#include <QFileDialog>

namespace pelmo {

namespace {

class DialogFileService : public FileDialogService {
public:
    std::optional<QString> ask(const FileRequest& r) override {
        NestedEventLoop loop;
        QWidget* parent = QApplication::activeWindow();
        const QString path = r.kind == FileRequest::Open
                                 ? QFileDialog::getOpenFileName(parent, r.title, r.start, r.filter)
                                 : QFileDialog::getSaveFileName(parent, r.title, r.start, r.filter);
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

DialogFileService& dialogService() {
    static DialogFileService s;
    return s;
}

FileDialogService* g_installed = nullptr;

std::optional<QString> ask(FileRequest::Kind kind, const QString& title, const QString& start,
                           const QString& filter) {
    FileRequest r;
    r.kind = kind;
    r.title = title;
    r.start = start;
    r.filter = filter;
    return FileDialogService::current().ask(r);
}

}  // namespace

FileDialogService& FileDialogService::current() { return g_installed ? *g_installed : dialogService(); }

FileDialogService* FileDialogService::install(FileDialogService* service) {
    FileDialogService* previous = g_installed;
    g_installed = service;
    return previous;
}

std::optional<QString> getFileOpenName(const QString& title, const QString& start, const QString& filter) {
    return ask(FileRequest::Open, title, start, filter);
}

std::optional<QString> getFileSaveName(const QString& title, const QString& start, const QString& filter) {
    return ask(FileRequest::Save, title, start, filter);
}

}  // namespace pelmo
