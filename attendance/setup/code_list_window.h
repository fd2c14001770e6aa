#pragma once

#include "base/codes/code_list_window.h"

#include <functional>

namespace pelmo {

/// A code list of the attendance setup: the shared code list window, one list without a chooser. The
/// holidays, attendance items, attendance parameters and time clocks are such lists; each says what
/// differs. Rows are saved as they stand and read again before a row is changed; a list may have a button
/// of its own (`cb_prn`), beside the browse buttons.
class KqCodeListWindow : public CodeListWindow {
    Q_OBJECT
public:
    Button* cb_prn = nullptr;  // the list's own action; nullptr when it has none

protected:
    /// `action` is the caption of the list's own button ("" none).
    KqCodeListWindow(Session& session, const ListDef& def, const QString& action, QWidget* parent);

    /// The list's own button.
    virtual void cb_prn_clicked() {}
    bool save() override;
    void beforeModify() override;
    /// Asks the question (Yes/No, No first) and, on Yes, runs the statements and commits: the list's
    /// reset and seeding buttons. Only while browsing. A failure is told and nothing is kept.
    void runWhileBrowsing(const QString& question, const std::function<bool()>& statements);
};

}  // namespace pelmo
