#pragma once

#include "base/lists/list_window.h"

namespace pelmo {

class Button;
class DataView;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;
class TreeView;

/// The annual pay card: a staff member chosen in the organisation tree (or the staff a name matches), one
/// line per month of the chosen year from that year's pay table; export and print.
class w_gz_bb_gzk : public ListWindow {
    Q_OBJECT
public:
    explicit w_gz_bb_gzk(Session& session, QWidget* parent = nullptr);
    ~w_gz_bb_gzk() override;

    Button* cb_quit1 = nullptr;
    Button* cb_print = nullptr;
    Button* cb_save = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_5 = nullptr;
    EditMask* em_ny = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    TreeView* tv_bm = nullptr;
    DataView* dw_1 = nullptr;  // the tree's sources: companies .. staff
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_6 = nullptr;  // the pay card

    QString is_nf;  // the year "yyyy"; the staff member chosen is `is_rylsh`

    /// The year's months of the chosen staff member (or of the staff the name matches).
    void wf_dw_find() override;
    void cb_save_clicked();
    void cb_print_clicked();

protected:
    void open() override;
    /// A staff member chosen in the tree becomes the card's; a unit keeps him.
    void nodeChosen(const org::UnitChoice& choice) override;
    /// A staff member chosen shows his card; a unit empties it.
    void queryList() override;

private:
    ListFilter m_node;  // what the tree chose last
};

}  // namespace pelmo
