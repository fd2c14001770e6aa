#pragma once

#include "base/query/condition.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/window.h"

#include <QList>

namespace pelmo {

class Button;
class DataView;
class EditMask;
class GroupBox;
class Picture;
class SingleLineEdit;
class StaticText;

namespace staffrec {
struct SubRecordPage;
}

/// The staff record window: the list of staff with its search and query, one staff record in a form with
/// the staff photo, its eight sub-record pages (work history, titles, training, posts, contracts,
/// rewards and penalties, family, fixed pay items) as grids under the form, and the add, modify, confirm,
/// cancel and delete of records and rows. The rules that need no window are in rules/.
///
/// State: `ii_table` is the page on show (1 the list, 2 the record with its pay items, 3 to 10 a
/// sub-record page), `ii_action` the pending edit (0 browsing, 1 adding, 2 modifying) and `is_rylsh` the
/// serial of the staff member on show.
class w_rs_zyzl : public Window {
    Q_OBJECT
public:
    explicit w_rs_zyzl(Session& session, QWidget* parent = nullptr);
    ~w_rs_zyzl() override;

    // Controls (owned by the window as its children), in the order the window builds them.
    DataView* dw_16 = nullptr;  // every staff column, for the staff import (hidden)
    EditMask* em_rq = nullptr;
    StaticText* st_rq = nullptr;
    Button* cb_l = nullptr;
    DataView* dw_15 = nullptr;  // pay items entered per staff member (hidden)
    DataView* dw_14 = nullptr;  // teams (hidden)
    DataView* dw_13 = nullptr;  // sections (hidden)
    DataView* dw_12 = nullptr;  // departments (hidden)
    DataView* dw_11 = nullptr;  // companies (hidden)
    Button* cb_r = nullptr;
    StaticText* st_xx = nullptr;
    Button* cb_p = nullptr;
    DataView* dw_10 = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_1 = nullptr;
    Button* cb_s = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    Button* cb_m = nullptr;
    Button* cb_n = nullptr;
    Button* cb_k = nullptr;
    Button* cb_h = nullptr;
    Button* cb_g = nullptr;
    Button* cb_f = nullptr;
    Button* cb_e = nullptr;
    Button* cb_d = nullptr;
    Button* cb_no = nullptr;
    Button* cb_quit = nullptr;
    Button* cb_yes = nullptr;
    Button* cb_x = nullptr;
    Button* cb_b = nullptr;
    Button* cb_a = nullptr;
    GroupBox* gb_5 = nullptr;
    GroupBox* gb_4 = nullptr;
    DataView* dw_7 = nullptr;
    DataView* dw_6 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_8 = nullptr;
    DataView* dw_9 = nullptr;
    DataView* dw_1 = nullptr;
    DataView* dw_2 = nullptr;
    GroupBox* gb_2 = nullptr;
    Picture* ole_tp = nullptr;  // the staff photo beside the form

    // Instance variables.
    Condition is_where;  // the query dialog's condition for the list
    QString is_rylsh;
    QString is_fwq, is_ip, is_zp, is_kqj, is_data;
    QString is_wjj;         // the photo share the settings compose
    QString is_drivername;  // the photo folder photos are read from
    int ii_photo = 0;       // 1 when the photo folder can be read
    int ii_action = 0;
    int ii_table = 1;
    bool ib_flag = false;  // direction of the next heading sort: true ascending
    Transaction kq_sql{QStringLiteral("kq_sql")};
    Transaction db_sql{QStringLiteral("db_sql")};
    /// The staff number the add offered (numbered again by the save when it is kept).
    QString is_ygbh_offered;
    /// The heading shown before "&A 增加", shown again when the addition is given up.
    QString m_captionBeforeAdd;

    // Window functions.
    void wf_cb_enable();
    void wf_cb_disable();
    void wf_sr_enable() {}
    void wf_sr_disable() {}
    void wf_dw_find();

    /// The page grid of a page number 3..10 (nullptr for any other).
    DataView* grid(int page) const;
    /// The page button of a page number 2..10.
    Button* pageButton(int page) const;

    // Events of the controls (scripts and tests run them as the controls do).
    void cb_a_clicked();
    void cb_b_clicked();
    void cb_x_clicked();
    void cb_yes_clicked();
    void cb_no_clicked();
    void cb_s_clicked();
    void cb_l_clicked();
    void cb_r_clicked();
    void cb_m_clicked();
    /// The page buttons of pages 3 to 10.
    void page_clicked(int page);
    void sle_xm_modified();
    void dw_1_clicked(long row, const QString& object);
    void dw_1_doubleclicked();
    long dw_1_key(int vk);
    long dw_2_itemchanged(long row, const QString& column, const QString& data);
    long dw_2_key(int vk);
    long grid_key(int page, int vk);
    long grid_itemchanged(int page, long row, const QString& column, const QString& data);

    /// Wide enough for the record form's five columns of fields beside the photo (f_resize keeps it
    /// within the frame's area).
    QSize sizeHint() const override;

protected:
    void open() override;
    void onClose() override;
    /// The list read again after a reconnect: its count.
    void rowsReadAgain(const QList<DataStore*>& stores) override;

private:
    void buildLayout();
    /// The buttons of browsing (every one but confirm and cancel), or of editing (those two only).
    void setBrowsing(bool on);
    /// Shows or hides the form with the photo beside it.
    void showForm(bool on);
    /// Hides every page grid but `keep` (nullptr: all).
    void hideGrids(DataView* keep = nullptr);
    /// The staff member of the list's current row, who becomes `is_rylsh`: his number, name and leaving
    /// mark. False, and nothing taken, when the list has no current row.
    bool takeCurrentRow(QString& ygbh, QString& ygxm, QString& lgbz);
    /// `shown` (the pay items under the form, or a page grid) in the list's place below the form, the
    /// page buttons off; `page` becomes `ii_table`.
    void showPage(DataView* shown, int page);
    /// Opens the list's current row on the record page (Enter or a double click).
    void openRow(bool byEnter);
    /// The record of `is_rylsh` into the form, with its photo.
    void retrieveForm(const QString& lgbz, const QString& ygbh, const QString& ygxm);
    void showPhoto(const QString& lgbz, const QString& ygbh, const QString& ygxm);
    void setCaption(const QString& ygbh, const QString& ygxm, const QString& suffix);
    /// The start of 增加 and 修改: only while browsing (else the button keeps the focus); on a sub-record
    /// page that page is opened for entry. True when the edit is one of the record page.
    bool startEdit(Button* button, int action);
    /// `edited` (the form, or a page grid) open for entry at `column`, with its page shown and the
    /// buttons of editing; `page` becomes `ii_table`.
    void enterEdit(DataView* edited, const QString& column, int action, int page);
    /// A page (3..10) opened for entry: the add and the modify on a sub-record page.
    void openPageForEntry(const staffrec::SubRecordPage& page, int action);
    /// Esc while browsing a page: back to the list on the staff member in hand, `page` hidden.
    void escapeToList(DataView* page);
    /// After a save or a cancel: the list on show, browsing.
    void backToList();
    /// Makes the list row of `is_rylsh` current and highlighted; row 1 when `orFirst` and none is found.
    void positionList(bool orFirst);
    void saveRecordPage();
    void savePage(const staffrec::SubRecordPage& page);
    void deleteStaff();
    void deleteRow(const staffrec::SubRecordPage& page);
    bool privileged();
};

}  // namespace pelmo
