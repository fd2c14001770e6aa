#include "frontdesk/frame/menu_click.h"

#include "runtime/app/files.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace pelmo {

QString manualPath(const QString& currentDirectory) {
    QString dir = currentDirectory;
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir + QStringLiteral("Merolan操作手册.chm");
}

bool mayLeave(WindowRegistry& registry) {
    QStringList held;
    // The frame is what is left; the windows in it are asked.
    for (Window* w : registry.openWindows())
        if (w->kind() != WindowKind::Main && !w->isClosed() && w->hasUnsavedChanges())
            held << w->windowTitle();
    if (held.isEmpty()) return true;
    return messageBox(
               QStringLiteral("系统信息"),
               QStringLiteral("以下窗口的数据还没有保存：\n%1\n确实要退出系统吗？").arg(held.join(u'\n')),
               Icon::Question, Buttons::YesNo, 2) == 1;
}

int clickMenuItem(const MenuItem& item, Session& s) {
    const MenuAction& a = item.action;
    if (!a.acts()) return 0;
    applyMenuWrites(a, s);
    WindowRegistry* reg = s.windows;
    switch (a.kind) {
        case MenuAction::Kind::None:
            return 0;
        case MenuAction::Kind::Open:
            return reg ? reg->openWindow(a.window) : -1;
        case MenuAction::Kind::Reopen:
            if (!reg || reg->closeWindow(a.window) != 1) return -1;
            return reg->openWindow(a.window);
        case MenuAction::Kind::Exit:
            if (!reg) return -1;
            if (!mayLeave(*reg)) return 0;
            return reg->closeWindow(a.window);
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
