#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DropDownListBox;
class EditMask;
class GroupBox;
class StaticText;

/// The printer dialog: a printer, a page range and a paper size for one print job. Answers through
/// `gs_find`: `scode` "1" (打印) or "2" (预览: the pages are shown first, printed from there), the printer
/// in `sname`, first and last page in `svalue` and `sfilter`, the
/// paper ("A4", "半刀", "全刀") in `wtitle`; `dwname` names the first printer of the list. The printer
/// is the job's: the workstation's default printer is shown first and never changed. Opened with the
/// parameter "printer" it asks for the printer alone (pages and paper hidden, answered empty).
class w_kq_dyxx : public Window {
    Q_OBJECT
public:
    explicit w_kq_dyxx(Session& session, QWidget* parent = nullptr);

    StaticText* st_2 = nullptr;
    GroupBox* gb_2 = nullptr;
    StaticText* st_1 = nullptr;
    DropDownListBox* ddlb_printer = nullptr;
    StaticText* st_21 = nullptr;
    EditMask* em_ks = nullptr;
    EditMask* em_js = nullptr;
    StaticText* st_22 = nullptr;
    DropDownListBox* ddlb_xm = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_2 = nullptr;  // 预览
    Button* cb_3 = nullptr;

    /// Fills the printer list with the installed printers; false when there is none.
    bool wf_get_printer();
    /// Whether it asks for the printer alone.
    bool printerOnly() const;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();

protected:
    void open() override;

private:
    /// Answers the choice with `scode` and closes.
    void answer(const QString& scode);
};

}  // namespace pelmo
