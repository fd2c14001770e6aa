/*
 * Carries out a click on a menu entry: the entry's globals are stored in the session first, then a
 * single step runs through the session's window registry or, for the manual, through the desktop's
 * file handler. Window steps answer -1 when the session has no registry, while the manual needs
 * none.
 */
#include "frontdesk/frame/menu_click.h"

#include "runtime/app/files.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/ui/messagebox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace pelmo {

QString manualPath(const QString& currentDirectory) {
    QString dir = currentDirectory;
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir + QStringLiteral("Merolan操作手册.chm");
}

int clickMenuItem(const MenuItem& item, Session& s) {
    const MenuAction& a = item.action;
    if (!a.acts()) return 0;
    // The writes go first so that a window opened below can already read them; they stay in the
    // session even when the step fails.
    applyMenuWrites(a, s);
    WindowRegistry* reg = s.windows;
    switch (a.kind) {
        case MenuAction::Kind::None:
            return 0;
        case MenuAction::Kind::Open:
            return reg ? reg->openWindow(a.window) : -1;
        case MenuAction::Kind::Reopen:
            // Only a close that returned 1 leads to the new window; otherwise the old one stays
            // and the click reports -1.
            if (!reg || reg->closeWindow(a.window) != 1) return -1;
            return reg->openWindow(a.window);
        case MenuAction::Kind::Exit:
            return reg ? reg->closeWindow(a.window) : -1;
        case MenuAction::Kind::Help: {
            const QString file = manualPath(files::currentDirectory());
            if (!QFileInfo(file).isFile()) {
                messageBox(QStringLiteral("系统信息"), QStringLiteral("没有找到用户手册：%1!!!").arg(file),
                           Icon::Information);
                return 0;
            }
            if (QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return 1;
            messageBox(QStringLiteral("系统信息"),
                       QStringLiteral("用户手册无法打开，本机没有查看帮助文件的程序!!!"), Icon::Information);
            return -1;
        }
    }
    return 0;
}

}  // namespace pelmo
