#pragma once

#include "base/lists/list_editor.h"
#include "personnel/org/editor_frame.h"
#include "runtime/ui/window.h"

#include <QStringList>

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class PictureListBox;
class StaticText;

/// The personnel code lists: the 28 lists of class "人事" on the left, the codes of the chosen list in
/// a grid on the right, edited in place. A code is unique within its list.
class w_rs_jbbm : public Window, public EditorButtons {
    Q_OBJECT
public:
    explicit w_rs_jbbm(Session& session, QWidget* parent = nullptr);

    // Controls (owned by the window as its children), in the order the window builds them.
    StaticText* st_title = nullptr;
    PictureListBox* plb_1 = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_21 = nullptr;
    GroupBox* gb_1 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_bmlb = nullptr;  // d_rs_jbbm

    QStringList isa_dmlb;  // class of each list, entries 1..28 at 0..27
    QStringList isa_dmmc;  // name of each list
    int ii_index = 0;      // the current list, 1..28
    int ii_action = 0;

    void wf_cb_enable();
    void wf_cb_disable();
    void wf_setup();
    /// Loads list `index` (1-based) into the grid.
    void wf_load(int index);

    void plb_1_selectionchanged(int index);
    void plb_1_losefocus();
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    long dw_bmlb_key(int vk);
    long dw_bmlb_itemchanged(long row, const QString& column, const QString& data);

protected:
    void open() override;

private:
    /// The values of a new row: the list's class and name, the stamps, 级数 "1".
    void fillNewRow(long row);
    /// The list back in focus on the current entry (an empty list, a row without class).
    void focusList();
    ListEditor m_editor{ii_action};
};

}  // namespace pelmo
