#include "runtime/ui/filedialog.h"

#include "runtime/ui/eventguard.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace pelmo {

namespace {

class DialogFileService : public FileDialogService {
public:
    std::optional<FileChoice> ask(const FileRequest& r) override {
        NestedEventLoop loop;
        QWidget* parent = QApplication::activeWindow();
        FileChoice choice;
        choice.path = r.kind == FileRequest::Open
                          ? QFileDialog::getOpenFileName(parent, r.title, r.start, r.filter, &choice.filter)
                          : QFileDialog::getSaveFileName(parent, r.title, r.start, r.filter, &choice.filter);
        if (choice.path.isEmpty()) return std::nullopt;
        return choice;
    }
};

DialogFileService& dialogService() {
    static DialogFileService s;
    return s;
}

FileDialogService* g_installed = nullptr;

/// The extensions a filter names, ".pdf" for "PDF文件 (*.pdf)"; none for "*.*" or a filter without
/// patterns. The patterns stand in the last parentheses: "Excel文件 (*.xlsx *.xls)".
QStringList filterSuffixes(const QString& filter) {
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = patterns.match(filter);
    QStringList suffixes;
    if (!m.hasMatch()) return suffixes;
    for (const QString& p : m.captured(1).split(u' ', Qt::SkipEmptyParts))
        if (p.startsWith(QStringLiteral("*.")) && p.size() > 2 && !p.mid(2).contains(u'*'))
            suffixes << p.mid(1);
    return suffixes;
}

std::optional<FileChoice> ask(FileRequest::Kind kind, const QString& title, const QString& start,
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
    const auto choice = ask(FileRequest::Open, title, start, filter);
    if (!choice) return std::nullopt;
    return choice->path;
}

std::optional<QString> getFileSaveName(const QString& title, const QString& start, const QString& filter) {
    const auto choice = ask(FileRequest::Save, title, start, filter);
    if (!choice) return std::nullopt;
    // The dialog offers the first filter when none was chosen.
    return withFilterSuffix(
        choice->path, choice->filter.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0) : choice->filter,
        filter);
}

QString withFilterSuffix(const QString& path, const QString& chosen, const QString& offered) {
    const QStringList own = filterSuffixes(chosen);
    if (own.isEmpty()) return path;
    for (const QString& filter : (offered.isEmpty() ? chosen : offered).split(QStringLiteral(";;")))
        for (const QString& suffix : filterSuffixes(filter))
            if (path.endsWith(suffix, Qt::CaseInsensitive)) return path;
    return path + own.first();
}

}  // namespace pelmo
