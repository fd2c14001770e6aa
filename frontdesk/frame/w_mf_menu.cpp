#include "frontdesk/frame/w_mf_menu.h"

#include "frontdesk/frame/menu_model.h"
#include "runtime/app/session.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/messagebox.h"

namespace pelmo {

w_mf_menu::w_mf_menu(Session& session) : Window(session, WindowKind::Popup) {
    setVisible(false);
    registerEvent(QStringLiteral("us_menu"), [this] {
        wf_write_menu();
        close();
    });
}

void w_mf_menu::open() {
    // The rows are written before the open returns, so the opener's next window (the rights window)
    // already finds them; the window closes in every case, so a later open runs again.
    if (session().gs_find.scode.isEmpty()) {
        close();
        return;
    }
    triggerEvent(QStringLiteral("us_menu"));
}

void w_mf_menu::wf_write_menu() {
    Session& s = session();
    if (s.gs_find.scode.isEmpty()) return;
    const std::optional<MenuItem> full = createMenu(QString::fromLatin1(kMenuFull));
    m_last = writeMenuRights(
        s.sqlca, s.gs_find.scode, s.gs_ywbh, *full,
        // A database that failed as a whole is told by its reason after the words.
        [&s](const QString&, const QString& text) { dbFailureBox(s.sqlca, text, QString()); });
}

}  // namespace pelmo
