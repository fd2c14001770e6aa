#pragma once

#include "base/list_editor.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// A code list of the attendance setup edited in place in one grid: browse, add, modify, confirm,
/// cancel, delete and quit through the shared list editor, with the code of the first column checked
/// for repeats as it is typed. The holidays, attendance items, attendance parameters and time clocks
/// are such lists; each says what differs.
class KqCodeListWindow : public Window {
    Q_OBJECT
public:
    StaticText* st_title = nullptr;
    Button* cb_prn = nullptr;  // the list's own action; nullptr when it has none
    Button* cb_cancel = nullptr;
    Button* cb_quit = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_add = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_1 = nullptr;

    int ii_action = 0;

    void wf_cb_enable() { editor.enableBrowse(); }
    void wf_cb_disable() { editor.enableEdit(); }

    void cb_add_clicked() { editor.add(); }
    void cb_modi_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked() { editor.endEdit(); }
    void cb_dele_clicked();
    int dw_1_itemchanged(long row, const QString& column, const QString& data);

protected:
    struct ListDef {
        QString title;          // the title line
        QString view;           // the list's data view
        QString code;           // its code column, the first
        QString codeName;       // the code's heading, in messages
        QString repeatMessage;  // told when a typed code repeats another row's
        QString action;         // caption of the list's own button ("" none)
    };
    KqCodeListWindow(Session& session, const ListDef& def, QWidget* parent);

    void open() override;
    void key(int vk, int keyflags) override;

    /// The code as it is stored, from the typed text trimmed of blanks; the default keeps it.
    virtual QString storedCode(const QString& typed) const { return typed; }
    /// Fills a row that Enter appends after the last (a row of "增加" starts empty).
    virtual void fillAppendedRow(long) {}
    /// The list's own button.
    virtual void cb_prn_clicked() {}
    /// Saves the list; true when committed.
    virtual bool save();
    /// Asks the question (Yes/No, No first) and, on Yes, runs the statements and commits: the list's
    /// reset and seeding buttons. Only while browsing. A failure is told and nothing is kept.
    void runWhileBrowsing(const QString& question, const std::function<bool()>& statements);

    ListEditor editor{ii_action};
    ListDef m_def;
};

}  // namespace pelmo
