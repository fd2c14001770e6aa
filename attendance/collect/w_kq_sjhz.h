#pragma once

#include "attendance/collect/punch_collect.h"
#include "base/lists/list_window.h"
#include "base/lists/ticked_staff.h"

#include <memory>

namespace pelmo {

class Button;
class DataView;
class EditMask;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
class Transaction;
class TreeView;

namespace clockdb {
struct ClockAction;
}

/// The punch collection window: the organisation tree beside either the punch list of a date range
/// ("记录") or the ticked staff list ("职员"). Punches come in from the time clock's database, from a
/// punch text file and by hand for the ticked staff; they leave one by one (double-click) or as a
/// marked range (F2, F7, F8, F9, F4 in the punch list). On the fixed tables (w_kq_sjhz1) it lists the
/// fixed punch table kq_kqkjl alone, narrowed by a name or a staff condition, downloads into it, uploads
/// the organisation and staff and imports staff; it enters, imports from files and deletes no punch.
class w_kq_sjhz : public ListWindow {
    Q_OBJECT
public:
    explicit w_kq_sjhz(Session& session, QWidget* parent = nullptr)
        : w_kq_sjhz(session, TableSet::Yearly, parent) {}
    w_kq_sjhz(Session& session, TableSet tables, QWidget* parent = nullptr);
    ~w_kq_sjhz() override;

    StaticText* st_2 = nullptr;
    EditMask* em_ksrq = nullptr;
    EditMask* em_jsrq = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    GroupBox* gb_1 = nullptr;
    Button* cb_f = nullptr;
    Button* cb_d = nullptr;
    Button* cb_i = nullptr;
    Button* cb_k = nullptr;
    Button* cb_quit = nullptr;
    Button* cb_u = nullptr;  // hidden and disabled
    Button* cb_r = nullptr;  // hidden and disabled
    RadioButton* rb_1 = nullptr;
    RadioButton* rb_2 = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_keys = nullptr;  // the punch list's key legend
    TreeView* tv_bm = nullptr;
    DataView* dw_7 = nullptr;  // the punch list
    DataView* dw_6 = nullptr;  // the ticked staff list
    DataView* dw_1 = nullptr;  // the tree's sources: companies .. staff
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_0 = nullptr;   // the staff view handed to the query dialog
    DataView* dw_12 = nullptr;  // the records of the punch file last imported
    DataView* dw_9 = nullptr;   // the time clocks

    std::unique_ptr<kqstaff::TickedStaff> list;  // the staff condition, the node variables, ib_flag
    // The base's `is_where` is the punch list's condition, kept until the next query; the range
    // `is_ksrq`, `is_jsrq` and `ii_action` are the base's too.
    QString is_kqj, is_ip, is_data;  // the time clock's kind, server and database
    int ii_level = 0;
    long il_start = 0, il_end = 0, il_cnt = 0;  // the marked range of the punch list (positions)
    std::unique_ptr<Transaction> kq_sql;        // the second connection of the exchange actions
    QString is_card, is_klx, is_kbh, is_kbz;
    long il_size = 0, il_count = 0;

    void wf_dw_skjl();
    void wf_dw_find() override;
    /// Stores the records of the file read (held in dw_12) and tells how many punches were added.
    void wf_dw_file_xk(const QList<collect::FileRecord>& records);

    /// The name box reads the staff list, whichever list is shown.
    void sle_xm_modified() override;
    void cb_d_clicked();
    void cb_u_clicked();
    void cb_r_clicked();
    void cb_i_clicked();
    void cb_k_clicked();
    /// The punch list's key event: F2, F4, F7, F8, F9 mark and delete; Enter moves on as Tab does.
    long dw_7_key(int vk, int keyflags = 0);
    void dw_7_doubleclicked();
    void dw_7_clicked(const QString& object);

    // The collection card's functions: a card reader this system does not read.
    void wf_card_make();
    int wf_getpos(const QString& p_str) const;
    int wf_card_read() { return 0; }
    int wf_card_write() { return 0; }
    int wf_card_wkbz() { return 0; }
    void wf_kq_sjhz(const QString&, const QString&) {}

protected:
    void open() override;
    /// Each list keeps its own condition: a punch condition never reaches the staff query.
    Condition& conditionTarget() override;
    void nodeChosen(const org::UnitChoice& chosen) override { ii_level = chosen.level; }

private:
    /// The time clock's kind, server and database as the settings hold them now (read at opening and
    /// again by each button that uses them, so a changed setting needs no reopening).
    void readClockSettings();
    clockdb::ClockAction clockAction();
    /// Whether the time-clock type allows the action; else tells why and where the type is set.
    bool clockTypeAllows(collect::ClockUse use);
    void markColour();
    void markRange(const QString& mark);
    bool fixedTables() const { return m_tables == TableSet::Fixed; }

    TableSet m_tables;
};

}  // namespace pelmo
