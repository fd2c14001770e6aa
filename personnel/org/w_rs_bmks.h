#pragma once

#include "base/lists/list_editor.h"
#include "personnel/org/editor_frame.h"
#include "runtime/ui/window.h"

#include <memory>

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;
class TreeView;

/// The organisation structure editor: companies, departments, sections and teams as one tree. Choosing
/// a company shows its departments for editing, a department its sections, a section its teams; every
/// choice narrows the staff list to the unit. Units are added, changed and deleted level by level; an
/// operator of the privileged department deletes a unit's staff with it.
class w_rs_bmks : public Window, public EditorButtons {
    Q_OBJECT
public:
    explicit w_rs_bmks(Session& session, QWidget* parent = nullptr);
    ~w_rs_bmks() override;

    // Controls (owned by the window as its children), in the order the window builds them.
    TreeView* tv_bm = nullptr;
    StaticText* st_title = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_5 = nullptr;  // staff, d_rs_zyzl_l
    DataView* dw_2 = nullptr;  // departments, d_rs_bmmc
    DataView* dw_1 = nullptr;  // companies, d_rs_gsmc
    DataView* dw_4 = nullptr;  // teams, d_rs_bzmc
    DataView* dw_3 = nullptr;  // sections, d_rs_ksmc

    int ii_action = 0;
    int ii_level = 0;  // 1 company, 2 department, 3 section chosen (their children are edited); else 0
    QString is_table;  // the view of the grid being edited
    QString is_gsbh;   // the codes new rows of that grid receive
    QString is_bmbh;
    QString is_ksbh;
    QString is_bzbh;

    void wf_dw_init();
    void wf_cb_enable();
    void wf_cb_disable();

    void tv_bm_doubleclicked();
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();

    /// The grid of the chosen level (the children of the chosen unit); nullptr when none is.
    DataView* activeGrid() const;

protected:
    void open() override;

private:
    ListEditor* activeEditor() const;
    /// Writes the codes of the chosen unit's lineage into a new row of the active grid.
    void fillParents(DataView& grid, long row) const;
    std::unique_ptr<ListEditor> m_editors[3];  // departments, sections, teams
};

}  // namespace pelmo
