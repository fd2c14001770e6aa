#pragma once

#include "base/functions/f_printing.h"
#include "base/lists/list_count.h"
#include "base/lists/window_layout.h"
#include "base/org/org_tree.h"
#include "base/query/condition.h"
#include "runtime/core/value.h"
#include "runtime/ui/window.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

namespace pelmo {

class Button;
class DataStore;
class DataView;
class DropDownListBox;
class EditMask;
class ListEditor;
class RadioButton;
class RowRef;
class SingleLineEdit;
class StaticText;
class Transaction;
class TreeView;

/// What narrows a list besides its own filters: the query dialog's condition and the organisation node
/// chosen in the tree (at most one code set; all empty for the whole organisation).
struct ListFilter {
    Condition is_where;
    QString is_rylsh, is_gsbh, is_bmbh, is_ksbh, is_bzbh;

    org::UnitFilter node() const;
    void setNode(const org::UnitFilter& node);
    void clearNode() { setNode({}); }
    /// The node's codes into a list query's filter: any struct with the members rylsh, gsbh .. bzbh.
    template <class F>
    void nodeInto(F& f) const {
        f.rylsh = is_rylsh;
        f.gsbh = is_gsbh;
        f.bmbh = is_bmbh;
        f.ksbh = is_ksbh;
        f.bzbh = is_bzbh;
    }
};

/// A sort list's items, in order, with the order (a DataStore sort text) each gives the list.
using SortOrders = QList<std::pair<const char*, const char*>>;

/// A list's statement. An empty `sql` reads nothing; `table`, when set, must exist for the list to be
/// read (a year whose yearly table was never made has no rows).
struct ListQuery {
    QString sql;
    Values binds;
    QString table;
};

/// Reads `list` with the statement on `tr`: emptied when the statement is empty, its table is missing or
/// the list refuses it; otherwise `prepare` runs (the list holds the statement by then) and the rows are
/// read. Returns what DataView::retrieve() returns (0 when emptied; -1 also when whether the table exists
/// could not be read). A read that fails keeps the rows the list shows when they are those of the same
/// statement and values, unchanged (a list read again, DataStore::setKeepsShownRows()); otherwise the list
/// is left empty, its rows unread (DataStore::rowsUnread()).
long retrieveList(Transaction& tr, DataView& list, const ListQuery& query,
                  const std::function<void()>& prepare = {});

/// The columns of a view's definition, checked as identifiers and joined for a select list.
QString columnList(const DataView& dw);

/// The base of the list-over-organisation windows (the attendance, personnel and pay lists): a list
/// narrowed by the organisation tree, a name box, the query dialog's condition, a period or a month and
/// a sort list; the list's buttons and their states; a one-record form in the list's place; printing.
/// Written once here. A window keeps its controls (their names, captions, order and layout are its
/// own) and what only it does, and tells the base which of its controls play each part.
///
/// Contract for a window:
///   1. Constructor: build the controls (the organisation tree's hidden sources through
///      makeTreeSources(), the editor's buttons through createEditorButtons()), lay them out, then give
///      the base the parts the window has: setList() first, then setTree(), setNameBox(),
///      setQueryButton(), setPeriod(), setSortList(), setForm(), setButtons(). Each wires its control's
///      events to the handlers below; a part the window lacks is not set and its handler does nothing.
///   2. wf_dw_find(): the list's query, from the filter (ListFilter::nodeInto(), `is_where`),
///      nameText() and the period or month, read with readList(). queryList() is what a choice in the
///      tree, the name box or the query dialog runs: wf_dw_find() unless the window says otherwise.
///   3. open(): f_resize, then what the window's opening does, with bindViews(), openTree(),
///      openPeriod(), openMonth() and wf_cb_enable().
/// The state is the window's own (`ii_action`, the filter, `is_ksrq` ...), public under the names the
/// windows' descriptions give it. Every statement runs on the session's `sqlca`.
class ListWindow : public Window, public ListFilter {
    Q_OBJECT
public:
    ListWindow(Session& session, const QString& title, QWidget* parent = nullptr);
    ~ListWindow() override;

    int ii_action = 0;         // 0 browsing, 1 adding, 2 modifying; a window may have states of its own
    QString is_ksrq, is_jsrq;  // the period "yyyymmdd" (setPeriod)
    QString is_ny;             // the month "yyyymm" (openMonth)

    /// The list's query.
    virtual void wf_dw_find() = 0;

    // --- Events the base handles, named as the windows' descriptions name them ---------------------
    /// The tree's choice: the filter's node emptied; then, only while browsing (`ii_action` 0) and for a
    /// unit or a staff member, the chosen level's code set, nodeChosen() and queryList().
    void tv_bm_doubleclicked();
    /// The name box: queryList() for a text typed (also for an emptied box when setNameBox said so).
    virtual void sle_xm_modified();
    /// The query button: the query dialog over queryView()'s columns; its answer becomes the condition
    /// conditionTarget() (a cancelled dialog keeps it or drops it, as setQueryButton said); queryList().
    void cb_f_clicked();
    /// The period's edits: the shown date into `is_ksrq` / `is_jsrq` as "yyyymmdd"; an empty edit
    /// changes nothing; a text that is no day is refused naming the field, and the edit shows the period
    /// in force again (dateentry::takeDay). The list is not read.
    void em_ksrq_modified();
    void em_jsrq_modified();
    /// The sort list: the list sorted in the chosen item's order (an item without one does nothing).
    void ddlb_px_selectionchanged();
    /// The buttons of setButtons(): those of browsing on, confirm and cancel off; and the other way.
    void wf_cb_enable();
    void wf_cb_disable();
    /// The tree built from its sources as they were read (org::wf_dw_init), browsing.
    void wf_dw_init();
    /// This year's yearly tables, made when missing.
    void wf_db_check();

    /// The filter that the tree and the query button write: the window's own, or setFilter()'s.
    ListFilter& filter() const { return *m_filter; }
    /// The name box's text, trimmed ("" without a name box).
    QString nameText() const;
    /// The values of the list's last statement, for a plain re-read.
    const Values& listBinds() const { return m_listBinds; }

protected:
    // --- Building ----------------------------------------------------------------------------------
    /// The hidden grids the tree is built from, named dw_1 .. dw_5 (companies, departments, sections,
    /// teams, staff), then the hidden staff view whose columns the query dialog offers, `staffView`.
    using TreeSources = std::tuple<DataView*, DataView*, DataView*, DataView*, DataView*, DataView*>;
    TreeSources makeTreeSources(const QString& staffView = QStringLiteral("dw_0"));

    /// The list the base reads, sorts, edits and counts; `count` (or null) shows its number of rows
    /// (countText()), kept in step with every read, insert and delete of the list's rows. A read of the
    /// rows it shows again that fails keeps them (DataStore::setKeepsShownRows()).
    void setList(DataView* list, StaticText* count = nullptr);
    /// The label that shows the count (a window with two lists counts the one shown).
    void setCount(StaticText* count) { m_count = count; }
    /// The tree and its sources (companies .. staff): pictures; a click or double-click chooses.
    void setTree(TreeView* tree, QList<DataView*> sources);
    /// The filter that the tree and the query button write, when it is not the window's own (a list's).
    void setFilter(ListFilter& filter) { m_filter = &filter; }
    /// The name box; `emptyQueries`: an emptied box reads the list too.
    void setNameBox(SingleLineEdit* box, bool emptyQueries = false);
    /// The query button and the view whose columns the dialog offers; `keepOnCancel`: a cancelled dialog
    /// keeps the condition in force, else it drops it.
    void setQueryButton(Button* button, DataView* staffView, bool keepOnCancel = false);
    /// The period's edits.
    void setPeriod(EditMask* from, EditMask* to);
    /// The sort list, given its items in order with the order each gives the list (null: none).
    void setSortList(DropDownListBox* list, const SortOrders& orders);
    /// The sort list, given its items; `orderOf` gives an item's order ("": none).
    void setSortList(DropDownListBox* list, const QStringList& items,
                     std::function<QString(const QString& item)> orderOf);
    /// The list's editor: buttons enabled while browsing and while editing, the button that takes the
    /// focus when editing ends, the list's code column; re-reads take listBinds(). It takes the list's
    /// key and row-focus events (ListEditor::attach): a window that wants others sets them afterwards.
    ListEditor& setButtons(QList<Button*> browse, QList<Button*> edit, Button* focusAfterEdit,
                           const QString& codeColumn);
    ListEditor& editor() const { return *m_editor; }
    /// The form that takes the list's place.
    void setForm(DataView* form) { m_form = form; }
    /// Two lists in one place chosen by radio buttons: `staff` the window's list (wf_dw_find()), `records`
    /// the list `readRecords` reads. A choice in the tree, the name box or the query dialog reads the one
    /// chosen; while the records are chosen the query dialog offers `recordView`'s columns (when set).
    void setListChoice(RadioButton* staff, RadioButton* records, DataView* recordView,
                       std::function<void()> readRecords);

    // --- Hooks -------------------------------------------------------------------------------------
    /// The list read again after a reconnect: its count shown again; the tree's sources read again: the
    /// tree built again from them (one that could not be read shows the organisation now).
    void rowsReadAgain(const QList<DataStore*>& stores) override;
    /// What a choice in the tree, the name box or the query dialog reads: the list chosen.
    virtual void queryList();
    /// A unit or staff member was chosen in the tree (the filter holds it), before queryList().
    virtual void nodeChosen(const org::UnitChoice&) {}
    /// The view whose columns the query dialog offers, and the condition its answer replaces.
    virtual DataView* queryView() const;
    virtual Condition& conditionTarget() { return m_filter->is_where; }

    // --- Layout (with tabChain(), rowIn() and besideTree() of window_layout.h) ------------------------
    /// The window's layout: the title centred on top, the bars under it, then the list and the form
    /// (setList(), setForm()) taking turns in the place that is left.
    void titleOverList(QWidget* title, std::initializer_list<QWidget*> bars);
    /// Asks the date-range dialog (w_kq_kqrq) for a period; an answered one is taken into the period's
    /// edits, `is_ksrq` and `is_jsrq`. The dialog offers the period the edits show when `offerShown` and
    /// they hold days, else today. False when it was not answered.
    bool askPeriod(bool offerShown = false);

    // --- Opening -------------------------------------------------------------------------------------
    /// Each view bound to `sqlca` and emptied.
    void bindViews(const QList<DataView*>& views);
    /// The tree's sources bound and read; `build`: the tree built from them (wf_dw_init()).
    void openTree(bool build = true);
    /// The period from `from` to `to`: the edits show it, `is_ksrq` and `is_jsrq` hold it.
    void openPeriod(const QDate& from, const QDate& to);
    /// The month of `day`: the edit shows "yyyy.mm", `is_ny` holds "yyyymm".
    void openMonth(EditMask* month, const QDate& day);

    // --- The list ------------------------------------------------------------------------------------
    /// The list read with the statement (retrieveList()), its values kept for re-reads, the count shown.
    /// Returns the rows it holds; -1 when the read failed, which is told in plain words naming the
    /// database: the list then keeps the rows of the same statement and values it showed, or is empty and
    /// its count says that it could not be read.
    long readList(const ListQuery& query, const std::function<void()>& prepare = {});
    /// A read the list's statement needed that failed (`error` the database's reason): the list emptied,
    /// its count saying that it could not be read (DataStore::markUnread()), the failure told as readList()
    /// tells it.
    void readFailed(const QString& error);
    /// The list's count (countText()) into the count label.
    void showCount();
    /// "删除": the list's current record, after "确实要删除当前记录吗？", deleted and saved
    /// (ListEditor::removeCurrent, which reads the list again), and the count shown again.
    void deleteCurrent(Button* fallbackFocus);
    /// The list (or `dw`) printed as a job named by the printed view's title (`title` where it has none),
    /// its file named also by the window's month or period (reportName()); a failure is told
    /// ("打印出错!!!"). The focus then goes to the printed list when it is shown, else to the form shown in
    /// its place.
    void printList(const QString& title, DataView* dw = nullptr);
    /// A report of this window titled `title`: its period is the month `is_ny` where the window has one,
    /// else the period `is_ksrq` to `is_jsrq` (f_period()), else none.
    ReportName reportName(const QString& title) const;

    // --- The form ------------------------------------------------------------------------------------
    void showList();
    /// The form in the list's place; where the form takes the tree's place too, the tree gives way until
    /// the list shows again.
    void showForm();
    void setFormTakesTreePlace(bool on) { m_formTakesTree = on; }
    /// Editing (`action` 1 adding, 2 modifying): the edit buttons, `ii_action`.
    void beginEdit(int action);
    /// Back to browsing: the list in place, the focus on the button after editing, the browse buttons,
    /// `ii_action` 0.
    void endEdit();
    /// The form emptied with one new row, current; 0 (the focus on `fallbackFocus`) when none.
    long newFormRow(Button* fallbackFocus);
    /// Esc from a form that was looked at: the list's row `pick` chooses made current (row 1 when it is
    /// gone; none for a null `pick`), the list in place with the focus.
    void backToList(const std::function<bool(const RowRef&)>& pick);
    /// The same, the row picked by the values of its key columns (none when there are none or the first
    /// value is empty).
    void backToList(std::initializer_list<std::pair<const char*, QString>> key = {});
    /// The form row's audit stamps: `czrq` and `czsj` now in the formats given, `czy` the operator.
    void stampForm(long row, const QString& dateFormat, const QString& timeFormat);

private:
    void takeDate(EditMask* edit, QString& target, const QString& field);
    /// The tree from its sources as they stand (org::wf_dw_init).
    void buildTree();

    ListFilter* m_filter = this;
    std::unique_ptr<ListEditor> m_editor;
    Values m_listBinds;
    DataView* m_list = nullptr;        // not owned
    DataView* m_form = nullptr;        // not owned
    DataView* m_queryView = nullptr;   // not owned
    RadioButton* m_records = nullptr;  // not owned
    DataView* m_recordView = nullptr;  // not owned
    std::function<void()> m_readRecords;
    StaticText* m_count = nullptr;  // not owned
    TreeView* m_tree = nullptr;     // not owned
    bool m_formTakesTree = false;
    bool m_treeGaveWay = false;          // the tree hidden while the form shows
    bool m_treeBuilt = false;            // wf_dw_init() has built the tree: it is shown
    QList<DataView*> m_sources;          // not owned
    SingleLineEdit* m_name = nullptr;    // not owned
    EditMask* m_from = nullptr;          // not owned
    EditMask* m_to = nullptr;            // not owned
    DropDownListBox* m_sort = nullptr;   // not owned
    Button* m_focusAfterEdit = nullptr;  // not owned
    std::function<QString(const QString&)> m_orderOf;
    bool m_emptyQueries = false;
    bool m_keepOnCancel = false;
};

}  // namespace pelmo
