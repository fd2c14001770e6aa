#include "runtime/ui/filedialog.h"

#include "runtime/core/heldfiles.h"
#include "runtime/ui/eventguard.h"
#include "runtime/ui/messagebox.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>
#include <QTreeView>

namespace pelmo {

namespace {

QString chosenName(const QString& path, FileRequest::Kind kind, const QString& chosen,
                   const QString& offered);

void refuseHeld(const QString& path) {
    messageBox(
        QStringLiteral("系统信息"),
        QStringLiteral("%1 是本系统正在使用的数据库文件，不能选用!").arg(QDir::toNativeSeparators(path)),
        Icon::Exclamation);
}

/// Icons and type names from a file's name alone. Qt's own provider reads a file whose name says nothing
/// of its type (the database's log and shared memory) to find one, and closing what it opened ends the
/// database engine's locks on that file. The type names are the program's own words, whatever the
/// workstation's language: "文件夹", "TXT 文件".
class NameOnlyIcons : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("驱动器");
        if (!info.isFile()) return QStringLiteral("文件夹");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
    }
};

/// The folder's list with its sizes and dates written in Chinese: Qt's model writes them in the
/// workstation's language. Only the list's texts change; a global default locale would also change how
/// every number and date of the data views reads.
class ChineseListing : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        QVariant shown = QIdentityProxyModel::data(index, role);
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        // An entry whose details are still being read shows nothing yet.
        if (role != Qt::DisplayRole || !files || shown.toString().isEmpty()) return shown;
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
            case 1:
                return m_chinese.formattedDataSize(files->size(source), 0,
                                                   QLocale::DataSizeTraditionalFormat);
            case 3:
                return m_chinese.toString(files->lastModified(source), QStringLiteral("yyyy/MM/dd HH:mm"));
            default:
                return shown;
        }
    }

private:
    QLocale m_chinese{QLocale::Chinese, QLocale::China};
};

/// Qt's file dialog, never the desktop's (which reads the files it shows), with icons and types from the
/// names, refusing the files the database engine holds.
class FileDialog : public QFileDialog {
public:
    /// `icons` outlives the dialog.
    FileDialog(QWidget* parent, const FileRequest& r, QAbstractFileIconProvider* icons)
        : QFileDialog(parent, r.title, r.start, r.filter), m_kind(r.kind), m_filter(r.filter) {
        setOption(DontUseNativeDialog);
        // Set before the event loop runs: the folder's entries get their icons and types as their
        // listing comes in through it.
        setIconProvider(icons);
        setProxyModel(new ChineseListing(this));
        // The size, type and date show whole; the name takes the rest of the width.
        if (auto* list = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = list->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int c = 1; c < header->count(); ++c)
                header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
        if (r.kind == FileRequest::Save) {
            setAcceptMode(AcceptSave);
            setFileMode(AnyFile);
        } else {
            setAcceptMode(AcceptOpen);
            setFileMode(ExistingFile);
        }
    }

protected:
    void accept() override {
        const QString path = selectedFiles().value(0);
        if (!path.isEmpty() && heldfiles::isHeld(chosenName(path, m_kind, selectedNameFilter(), m_filter))) {
            refuseHeld(path);
            return;  // the dialog stays for another choice
        }
        QFileDialog::accept();
    }

private:
    FileRequest::Kind m_kind;
    QString m_filter;
};

class DialogFileService : public FileDialogService {
public:
    std::optional<FileChoice> ask(const FileRequest& r) override {
        NestedEventLoop loop;
        NameOnlyIcons icons;
        FileDialog dialog(QApplication::activeWindow(), r, &icons);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        FileChoice choice;
        choice.path = dialog.selectedFiles().value(0);
        if (choice.path.isEmpty()) return std::nullopt;
        if (!r.filter.isEmpty()) choice.filter = dialog.selectedNameFilter();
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

/// The name a choice stands for: for a save, with the extension the chosen type adds.
QString chosenName(const QString& path, FileRequest::Kind kind, const QString& chosen,
                   const QString& offered) {
    if (kind == FileRequest::Open) return path;
    return withFilterSuffix(path, chosen.isEmpty() ? offered.section(QStringLiteral(";;"), 0, 0) : chosen,
                            offered);
}

std::optional<FileChoice> ask(FileRequest::Kind kind, const QString& title, const QString& start,
                              const QString& filter) {
    FileRequest r;
    r.kind = kind;
    r.title = title;
    r.start = start;
    r.filter = filter;
    std::optional<FileChoice> choice = FileDialogService::current().ask(r);
    if (choice && heldfiles::isHeld(chosenName(choice->path, kind, choice->filter, filter))) {
        refuseHeld(choice->path);
        return std::nullopt;
    }
    return choice;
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
    return chosenName(choice->path, FileRequest::Save, choice->filter, filter);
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
