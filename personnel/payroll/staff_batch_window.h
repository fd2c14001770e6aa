#pragma once

#include "base/lists/list_window.h"
#include "base/lists/ticked_staff.h"
#include "personnel/payroll/staff_batch.h"

#include <memory>

class QLayout;

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
class TreeView;

/// What the two staff batch windows (pay adjustment, attendance rules) share: the organisation tree beside
/// the ticked staff list ("职员", `rb_1`) or a history list in its place ("记录", `rb_2`), the name box and
/// the query dialog narrowing whichever list is chosen, the count label, quit and print buttons. Each
/// window adds its period or its own buttons, the history's reading and its batch actions.
class StaffBatchWindow : public ListWindow {
    Q_OBJECT
public:
    ~StaffBatchWindow() override;

    RadioButton* rb_2 = nullptr;
    RadioButton* rb_1 = nullptr;
    StaticText* st_sl = nullptr;
    Button* cb_quit1 = nullptr;
    Button* cb_print = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    TreeView* tv_bm = nullptr;
    DataView* dw_1 = nullptr;  // the tree's sources: companies .. staff
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_0 = nullptr;  // the staff columns offered by the query dialog
    GroupBox* gb_3 = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_6 = nullptr;  // the ticked staff list
    DataView* dw_7 = nullptr;  // the history

    std::unique_ptr<kqstaff::TickedStaff> list;  // is_where, the node variables, ib_flag, the ticks

    /// The ticked staff list with the filters in force, in front.
    void wf_dw_find() override;

protected:
    /// Builds the shared controls: the staff list on `staffView`, the history on `historyView`. The window
    /// adds its own controls, then calls layOut() and wire().
    StaffBatchWindow(Session& session, const QString& title, const QString& staffView,
                     const QString& historyView, QWidget* parent);
    /// The top band (the filters in `gb_2`, the modes in `gb_3`, the buttons in `gb_4`, each frame laid
    /// out by `filters` and `buttons`) above the tree beside the two lists.
    void layOut(QLayout* filters, QLayout* buttons);
    /// The list, tree, name box and query button wired; ticks live in the window only.
    void wire(kqstaff::ListOptions options);
    /// Opening: the node and the name box emptied, the tree built, both lists bound and empty.
    void openLists();

    /// The history with the filters in force (wf_dw_tzjl, wf_dw_kqjl).
    virtual void readHistory() = 0;
    /// The history's columns as the query dialog offers them.
    virtual DataView* historyColumns() const { return dw_7; }
    /// After the history was read: it takes the list's place and the focus; the condition was used.
    void showHistory();
    /// The ticked staff of the staff list, or none after "请先选择…" (`refusal`) when the history is chosen
    /// or nothing is ticked.
    QList<venka::BatchMember> tickedOrRefuse(const QString& refusal);
    /// The batch's stamp: the workstation's clock and the operator.
    venka::BatchStamp stamp() const;

    void queryList() override;
    DataView* queryView() const override;
};

}  // namespace pelmo
