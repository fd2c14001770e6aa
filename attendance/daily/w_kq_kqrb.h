#pragma once

#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/row_judgement.h"
#include "base/lists/editor_buttons.h"
#include "base/lists/list_window.h"
#include "runtime/core/decimal.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;
class TreeView;

namespace kqdaily {
struct ImportRule;
struct ListFilter;
struct Profile;

/// What makes a daily window the one it is. The standing daily window (`w_kq_kqrb`) and its second and
/// third variants (`w_kq_kqrb2`, `w_kq_kqrb3`) are one window class, each built with its own of these.
struct DailyWindow {
    const char* className;
    /// The list's views: with the daily report setting `RS_KQBB` "1", and with any other.
    const char* listViewOfSetting1;
    const char* listView;
    /// The judgement of a summary and of a row confirmed in the form: the one the daily report setting
    /// chooses (null), or always this one.
    const Profile* profile;
    const ImportRule* importRule;
    /// The department list above the list narrows it; the organisation tree shows beside it.
    bool departmentList;
    bool tree;
    /// Where a row is corrected: in the list (hours typed there checked against the full day), or in
    /// the row form in the list's place, viewed with Enter or a double click, added with "&A 增加",
    /// removed with "&D 删除", its punch times typed as hour, minute and second and the row judged
    /// again when it is confirmed.
    enum class Editing { InList, InForm } editing;
    /// Overtime hours typed in the list take their kind by the day and count against the attendance.
    bool overtimeInList;
    /// The name box is emptied after a summary.
    bool summaryEmptiesNameBox;
    const char* nameLabel;
    /// The tables the window works on: each year's, or the fixed tables that hold every year.
    TableSet tables = TableSet::Yearly;
    /// The punch slots typed in the row form (1 to this); the later ones keep the punches they hold.
    int formSlots = 6;
    /// A row confirmed in the form takes the staff member's Saturday and Sunday rules when no schedule
    /// gave its shift.
    bool formTakesStaffRules = true;
    /// A row confirmed in the form keeps the shift and the swipes per day that the operator left in it;
    /// its judgement still takes the day's shift from the schedule.
    bool formKeepsShift = false;
    /// A row read into the form, to look at or to modify, narrows the list and the next summary to its
    /// staff member, until the organisation tree chooses another node.
    bool formNarrowsToStaff = false;
    /// A summary imports and judges the staff of the filters (else every staff member of the period).
    bool summaryOfFilteredStaff = true;
    /// The sort list's items and orders; null: those of the standing window.
    const SortOrders* sortOrders = nullptr;
    /// The list's heading labels that sort it when clicked, with their orders; null: none.
    const SortOrders* headingOrders = nullptr;
    /// "&T 文本导入" imports a day from the month's punch text file into the fixed tables.
    bool textImport = false;
    /// The window's title, which says which of the daily windows it is, as its menu item does.
    const char* title = "考勤日报表维护";
    /// Said after a summary found no punch in the period: where the window's punches come from; null:
    /// nothing more.
    const char* punchSource = nullptr;
    /// The mark (`sgxg`) of a row changed by hand in the window, by which the question before a summary
    /// names the window the row was changed in; each window's own, "1" naming none.
    const char* handMark = "1";
    /// The closing message of a summary names the staff without a schedule row for a month others have
    /// one for (a month scheduled in 考勤排班), judged by their own shift.
    bool tellsUnscheduled = false;
};

namespace windows {
const DailyWindow& kqrb();
const DailyWindow& kqrb2();
const DailyWindow& kqrb3();
/// The daily window on the fixed tables (`w_kq_kqrb1`), its period import placing ten slots, judging in
/// minutes.
const DailyWindow& kqrb1();
}  // namespace windows
}  // namespace kqdaily

/// The daily attendance window and its variants: the daily results of a period in a list, narrowed by
/// result kind, staff number or name, a staff condition and the organisation tree (and the department
/// list); rows are corrected in the list or in the row form ("&M 修改", "&O 确认", "&C 取消") and a
/// period is summarised from its punches ("&P 汇总").
class w_kq_kqrb : public ListWindow, public EditorButtons {
    Q_OBJECT
public:
    explicit w_kq_kqrb(Session& session, const kqdaily::DailyWindow& kind = kqdaily::windows::kqrb(),
                       QWidget* parent = nullptr);
    ~w_kq_kqrb() override;

    const kqdaily::DailyWindow& kind() const { return m_kind; }

    // Controls, in the order the window builds them.
    StaticText* st_sl = nullptr;
    DropDownListBox* ddlb_xm = nullptr;
    StaticText* st_bm = nullptr;
    DropDownListBox* ddlb_px = nullptr;
    StaticText* st_px = nullptr;
    DataView* dw_1 = nullptr;  // companies, the tree's sources dw_1..dw_5
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_11 = nullptr;  // punch rows, work view of the import
    Button* cb_f = nullptr;
    DropDownListBox* ddlb_bm = nullptr;
    StaticText* st_lb = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    StaticText* st_xm = nullptr;
    EditMask* em_jsrq = nullptr;
    EditMask* em_ksrq = nullptr;
    StaticText* st_2 = nullptr;
    DataView* dw_0 = nullptr;  // the staff list handed to the query dialog
    Button* cb_prn = nullptr;
    Button* cb_t = nullptr;    // the text import, where the window has it
    DataView* dw_8 = nullptr;  // daily rows, work view of the judgements
    GroupBox* gb_4 = nullptr;
    StaticText* st_title = nullptr;
    DataView* dw_6 = nullptr;  // the daily result list
    TreeView* tv_bm = nullptr;
    DataView* dw_7 = nullptr;  // the row form of an added row
    GroupBox* gb_2 = nullptr;

    // State besides the base's filter and period.
    QString is_ygbh, is_czrq, is_czsj;
    QString is_drivername;   // the folder of the punch text files last chosen
    QString is_drrq;         // the day after the last text import, offered by the next ("" none yet)
    QString m_ksrqAtImport;  // the period's start when is_drrq was set: a day typed since wins
    QString is_rbb;          // daily report kind ("1" or anything else)

    // Window functions.
    /// Reads the list of the period with the filters in force.
    void wf_dw_find() override;
    /// The one-day import of the day "yyyymmdd" from the month's punch text file in the folder
    /// `is_drivername`, where the window has it: asked again for a day imported before, the outcome said,
    /// the list read again. False when nothing was imported.
    bool wf_kq_pbhz(const QString& p_hzrq);
    /// The punch import of a period for the staff of the filters and the judgement of the daily report
    /// setting, as one change. False when it did not run to its end (cancelled, or refused and rolled
    /// back: the period's rows stay as they were).
    bool wf_dw_drhz(const QString& p_ksrq, const QString& p_jsrq);
    /// The judgement of the daily report setting "1" of the period's rows of the staff of the filters. Rows
    /// changed by hand that it would overwrite are asked about first; No judges nothing (false).
    bool wf_dw_kqjg(const QString& p_ksrq, const QString& p_jsrq);
    /// The judgement of every other setting.
    bool wf_dw_kqjg_xk(const QString& p_ksrq, const QString& p_jsrq);

    // Events of the controls.
    void ddlb_xm_selectionchanged();
    void ddlb_bm_selectionchanged();
    void cb_prn_clicked();
    /// Asks for the day and the folder and imports the day from the text file.
    void cb_t_clicked();
    void cb_modi_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_dele_clicked();
    void cb_add_clicked();
    int dw_6_itemchanged(long row, const QString& column, const QString& data);
    long dw_6_key(int vk);
    void dw_6_doubleclicked();
    /// A click on a heading label of the list sorts it by the label's order.
    void dw_6_clicked(const QString& object);
    int dw_7_itemchanged(long row, const QString& column, const QString& data);
    long dw_7_key(int vk);

    /// Only a row that differs from what is stored: browsing holds nothing, and a row read into the form to
    /// be modified holds a change only when it differs from what was read.
    bool hasUnsavedChanges() override;

protected:
    void open() override;

private:
    void buildLayout();
    void fillCodeList(DropDownListBox* list, const QString& sql);
    /// Back to browsing after an edit of the list.
    void browse();
    /// The list's current row read into the form in the list's place; false when there is none.
    bool loadForm();
    /// Confirm of the form: its punch times from their fields, the row judged again, stamped and saved.
    void confirmForm();
    /// Whether the staff member of the form's new row has a row of its day already (told, naming him and the
    /// day, and where a stored row is changed).
    bool dayRowExists(long row);
    /// The punch times of the form's slots from their fields, the later ones emptied; false after naming a
    /// field that holds no time.
    bool formTimes(long row);
    /// Of the slots 1 to `count` of a row of `dw`, those whose time is not the one read; their words are
    /// emptied, as they were those of the time that stood there.
    kqdaily::ChangedSlots changedSlots(DataView* dw, long row, int count);
    /// A row of `dw` judged again as the summary judges it, through the same engine, and the judgement
    /// written into it; false after telling that it failed (the row stays as typed, nothing saved).
    bool judgeAgain(DataView* dw, long row, const kqdaily::ChangedSlots& changed);
    /// The judgement of a summary.
    const kqdaily::Profile& profile() const;
    /// Hours (minutes) typed into the list or the form `dw`: capped at the shift's full day, their count with
    /// them, and the attendance that remains.
    void checkHours(DataView* dw, long row, const QString& column, const Decimal& typed);
    void checkOvertime(DataView* dw, long row, const Decimal& typed);
    /// A figure of a kind typed into `dw` checked as above; false for a column that is none.
    bool typedFigure(DataView* dw, long row, const QString& column, const QString& data);
    /// The figures of the form's row the clerk changed since it was read (or added), with what he typed:
    /// they stand over the judgement of its confirm.
    QList<std::pair<QString, Value>> typedFigures(long row) const;
    /// The list's row of a staff member's day made current, where the list holds it.
    void makeCurrent(const QString& rylsh, const QString& kqrq);
    /// A punch time typed into a slot of the list: written as "hh:mm:ss" (and into the slot's hour, minute
    /// and second), or refused naming the slot, the typing kept.
    int typedSlot(long row, const QString& column, const QString& data);
    /// Refuses a negative figure typed into the list or the form, with a message naming the field.
    bool refusedNegative(DataView* dw, const QString& column, const QString& data);
    /// The filters in force: the period, staff number or name, query condition, organisation node.
    kqdaily::ListFilter listFilter() const;
    kqdaily::StaffFilter staffFilter() const;
    /// The staff a summary judges: those of the filters, or all.
    kqdaily::StaffFilter summaryFilter() const;
    bool judge(const kqdaily::Profile& profile, const QString& p_ksrq, const QString& p_jsrq);
    /// The period of a run from its days "yyyymmdd", made once here; none, after telling the run failed at
    /// `step`, when either is no real day.
    std::optional<Period> periodOf(const QString& p_ksrq, const QString& p_jsrq,
                                   kqdaily::DailyStore::Outcome::Step step);
    /// Asks before a run (`run`: "汇总", "判定") replaces rows changed by hand, naming how many, the window
    /// and the first of them, and that a punch entered by "补卡" is kept by every summary: Yes replaces them
    /// too, No runs over every other row and keeps them, Cancel runs nothing.
    kqdaily::DailyStore::HandAnswer replacesHandChanged(const QList<kqdaily::DailyStore::HandChanged>& rows,
                                                        const QString& run);
    /// The question's words before its answers: how many rows, the window they were changed in where
    /// they say one, and the first of them.
    QString handChangedText(const QList<kqdaily::DailyStore::HandChanged>& rows, const QString& run) const;
    void showProgress(kqdaily::DailyStore& store);
    /// Tells why a summary or a judgement kept the period's rows as they were.
    void failedRun(const kqdaily::DailyStore::Outcome& out);

    const kqdaily::DailyWindow& m_kind;
    std::pair<QString, QString> m_formRow;  // rylsh and kqrq of the row read into the form
    Values m_formRead;                      // the form's row as it was read to be modified
    QString m_rylshBeforeForm;              // the staff filter before 修改 read a row into the form
    QString m_summaryNote;                  // what the last summary adds to its closing message
    QString m_summaryWhom;                  // whom the last summary covered; "" everyone
};

}  // namespace pelmo
