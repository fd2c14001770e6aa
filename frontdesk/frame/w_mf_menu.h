#pragma once

#include "frontdesk/frame/menu_rights.h"
#include "runtime/ui/window.h"

namespace pelmo {

/// The rights writer: a window that is never shown. Opened with the permission level's code in
/// `gs_find.scode`, it writes that level's rights rows from a fresh instance of the full menu (when the
/// level has none of the business type) and closes itself before the opener's next step.
class w_mf_menu : public Window {
    Q_OBJECT
public:
    explicit w_mf_menu(Session& session);

    /// What the last run did (tests and the opener may look).
    const MenuRightsWrite& lastRun() const { return m_last; }

    void wf_write_menu();

protected:
    void open() override;

private:
    MenuRightsWrite m_last;
};

}  // namespace pelmo
