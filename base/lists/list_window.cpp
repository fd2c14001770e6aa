/*
 * Runs windows that show a list narrowed by an organisation tree, a name box, a query condition
 * and a period or month. The set functions hand over the controls and wire their events; the
 * handlers then write the filter or the period, and queryList() leads to the window's
 * wf_dw_find(), which comes back through readList() to retrieveList(). The list must be set before
 * the editor's buttons and before the layout, as both use it. `ii_action` is shared by the tree,
 * the editor and the form: 0 means browsing. The controls are only pointed to, while the list
 * editor is owned.
 */
#include "base/lists/list_window.h"

#include "base/dialogs/date_entry.h"
#include "base/functions/f_printing.h"
#include "base/lists/list_editor.h"
#include "base/query/w_query.h"
#include "runtime/dataview/viewdef.h"
#include "base/schema/yearly_tables.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QVBoxLayout>
#include <algorithm>

namespace pelmo {

org::UnitFilter ListFilter::node() const {
    org::UnitFilter f;
    nodeInto(f);
    return f;
}

// All five codes are overwritten, so no code of an earlier choice can stay beside the new one; an
// empty node clears the filter.
void ListFilter::setNode(const org::UnitFilter& node) {
    is_rylsh = node.rylsh;
    is_gsbh = node.gsbh;
    is_bmbh = node.bmbh;
    is_ksbh = node.ksbh;
    is_bzbh = node.bzbh;
}

QString columnList(const DataView& dw) {
    QStringList columns;
    for (const QString& c : dw.dataStore()->columnNames()) columns << Transaction::ident(c);
    return columns.join(QStringLiteral(", "));
}

long retrieveList(Transaction& tr, DataView& list, const ListQuery& query,
                  const std::function<void()>& prepare) {
    list.setTransObject(&tr);
    // The table is looked up only when there is a statement to run, so an empty query never
    // touches the catalogue and falls through to the reset below.
    if (!query.table.isEmpty() && !query.sql.isEmpty() && !tr.tableExists(query.table)) {
        // A catalogue that cannot be read is no missing table.
        if (tr.sqlcode == -1) {
            // Marked unread and not merely emptied: zero rows would read as a true answer, while
            // here nobody knows whether the table exists.
            list.dataStore()->markUnread();
            return -1;
        }
        list.reset();
        return 0;
    }
    // The test also installs the statement in the list, so it has to come before `prepare` and
    // retrieve().
    if (query.sql.isEmpty() || !list.setSqlSelect(query.sql)) {
        list.reset();
        return 0;
    }
    // Runs only on the way to a real read. The early returns above skip it, so a caller must not
    // put work here that is needed in every case.
    if (prepare) prepare();
    return list.retrieve(query.binds);
}

ListWindow::ListWindow(Session& session, const QString& title, QWidget* parent)
    : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(title);
}

// Defined here because the header only declares ListEditor, and the unique_ptr needs the complete
// type to destroy it.
ListWindow::~ListWindow() = default;

// --- building ------------------------------------------------------------------------------------

ListWindow::TreeSources ListWindow::makeTreeSources(const QString& staffView) {
    // The order matters: the grids are returned by position, and buildTree() gives the sources
    // their meaning by position too.
    const std::pair<const char*, const char*> grids[] = {{"dw_1", "d_rs_gsmc"},
                                                         {"dw_2", "d_rs_bmmc"},
                                                         {"dw_3", "d_rs_ksmc"},
                                                         {"dw_4", "d_rs_bzmc"},
                                                         {"dw_5", "d_rs_zyzl_l"}};
    QList<DataView*> made;
    for (const auto& [name, view] : grids)
        made << create<DataView>(QString::fromLatin1(name), QString::fromLatin1(view));
    made << create<DataView>(staffView, QStringLiteral("d_rs_zyzl_l"));
    for (DataView* grid : made) grid->setVisible(false);
    // The first five are the tree's sources; the sixth, on the same definition as dw_5, is the
    // view for the query dialog.
    return {made[0], made[1], made[2], made[3], made[4], made[5]};
}

void ListWindow::setList(DataView* list, StaticText* count) {
    m_list = list;
    m_count = count;
    list->dataStore()->setKeepsShownRows(true);
}

void ListWindow::setTree(TreeView* tree, QList<DataView*> sources) {
    m_tree = tree;
    m_sources = std::move(sources);
    org::setPictures(*tree);
    org::connectTree(*this, *tree, [this] { tv_bm_doubleclicked(); });
}

void ListWindow::setNameBox(SingleLineEdit* box, bool emptyQueries) {
    m_name = box;
    m_emptyQueries = emptyQueries;
    box->onModified([this] { sle_xm_modified(); });
}

void ListWindow::setQueryButton(Button* button, DataView* staffView, bool keepOnCancel) {
    m_queryView = staffView;
    m_keepOnCancel = keepOnCancel;
    button->onClicked([this] { cb_f_clicked(); });
}

void ListWindow::setPeriod(EditMask* from, EditMask* to) {
    m_from = from;
    m_to = to;
    from->onModified([this] { em_ksrq_modified(); });
    to->onModified([this] { em_jsrq_modified(); });
}

// The lambda keeps its own copy of the pairs, but these hold pointers, so the texts must outlive
// the window, as string literals do. An item with a null order is skipped and ends in the empty
// string, which leaves the list unsorted by that choice.
void ListWindow::setSortList(DropDownListBox* list, const SortOrders& orders) {
    QStringList items;
    for (const auto& [item, order] : orders) items << QString::fromUtf8(item);
    setSortList(list, items, [orders](const QString& chosen) {
        for (const auto& [item, order] : orders)
            if (order && chosen == QString::fromUtf8(item)) return QString::fromLatin1(order);
        return QString();
    });
}

void ListWindow::setSortList(DropDownListBox* list, const QStringList& items,
                             std::function<QString(const QString& item)> orderOf) {
    m_sort = list;
    m_orderOf = std::move(orderOf);
    // The items go in before the handler is connected, so filling the control cannot start a sort.
    for (const QString& item : items) list->addItem(item);
    list->onSelectionChanged([this](int) { ddlb_px_selectionchanged(); });
}

// setList() must have run, since the editor is attached to `m_list` here. The returned reference
// holds until the window goes or this is called again, which replaces the editor.
ListEditor& ListWindow::setButtons(QList<Button*> browse, QList<Button*> edit, Button* focusAfterEdit,
                                   const QString& codeColumn) {
    m_focusAfterEdit = focusAfterEdit;
    m_editor = std::make_unique<ListEditor>(ii_action);
    m_editor->attach(m_list);
    m_editor->setButtons(std::move(browse), std::move(edit), focusAfterEdit);
    m_editor->setCodeColumn(codeColumn);
    // Asked at the time of each re-read, so the editor gets the values of the latest readList()
    // and not those present when the buttons were set.
    m_editor->setArguments([this] { return m_listBinds; });
    return *m_editor;
}

// `readRecords` must hold a function, as it is called without a test. The radio buttons read their
// own list directly; other choices go through queryList(), which looks at which button is checked.
void ListWindow::setListChoice(RadioButton* staff, RadioButton* records, DataView* recordView,
                               std::function<void()> readRecords) {
    m_records = records;
    m_recordView = recordView;
    m_readRecords = std::move(readRecords);
    staff->onClicked([this] { wf_dw_find(); });
    records->onClicked([this] { m_readRecords(); });
}

void ListWindow::queryList() {
    if (m_records && m_records->isChecked())
        m_readRecords();
    else
        wf_dw_find();
}

DataView* ListWindow::queryView() const {
    if (m_records && m_records->isChecked() && m_recordView) return m_recordView;
    return m_queryView;
}

// --- events ----------------------------------------------------------------------------------------

void ListWindow::tv_bm_doubleclicked() {
    if (!m_tree) return;
    org::UnitFilter node;
    const bool chosen = org::chooseUnit(*m_tree, ii_action, node);
    // Written before `chosen` is tested, so a refused choice replaces the former node as well. The
    // rows shown stay as they are, and the next read takes the new filter.
    m_filter->setNode(node);
    if (!chosen) return;
    // Comes before the query so that a window can adjust what its wf_dw_find() is about to use.
    nodeChosen(org::currentUnit(*m_tree));
    queryList();
}

void ListWindow::sle_xm_modified() {
    // nameText() is trimmed, so a box holding only blanks counts as emptied and reads the list
    // only with `m_emptyQueries`.
    if (m_name && (m_emptyQueries || !nameText().isEmpty())) queryList();
}

void ListWindow::cb_f_clicked() {
    DataView* offered = queryView();
    if (!offered) return;
    const std::optional<Condition> chosen = w_query::ask(*this, offered->dataObject());
    if (chosen)
        conditionTarget() = *chosen;
    else if (!m_keepOnCancel)
        conditionTarget() = Condition();
    // Reached after a cancel too: the list is then read again, with the old condition or with
    // none.
    queryList();
}

void ListWindow::takeDate(EditMask* edit, QString& target, const QString& field) {
    if (edit) dateentry::takeDay(*edit, field, target);
}

void ListWindow::em_ksrq_modified() { takeDate(m_from, is_ksrq, QStringLiteral("开始日期")); }

void ListWindow::em_jsrq_modified() { takeDate(m_to, is_jsrq, QStringLiteral("结束日期")); }

void ListWindow::ddlb_px_selectionchanged() {
    if (!m_sort || !m_orderOf || !m_list) return;
    // The chosen text is trimmed before it is looked up, so an item listed with blanks at its ends
    // would never match in the pair form of setSortList().
    const QString order = m_orderOf(m_sort->text().trimmed());
    if (order.isEmpty()) return;
    m_list->setSort(order);
    m_list->sort();
}

void ListWindow::wf_cb_enable() {
    if (m_editor) m_editor->enableBrowse();
}

void ListWindow::wf_cb_disable() {
    if (m_editor) m_editor->enableEdit();
}

void ListWindow::wf_dw_init() {
    if (!m_tree) return;
    buildTree();
    // From here on rowsReadAgain() may rebuild the tree; a window that opened without building it
    // is left alone.
    m_treeBuilt = true;
    ii_action = 0;
}

void ListWindow::buildTree() {
    org::TreeStores stores;
    const DataStore** parts[] = {&stores.companies, &stores.departments, &stores.sections, &stores.teams,
                                 &stores.staff};
    // Fewer than five sources leave the remaining stores as TreeStores made them; a sixth or later
    // one is ignored.
    for (qsizetype i = 0; i < m_sources.size() && i < 5; ++i) *parts[i] = m_sources.at(i)->dataStore();
    org::wf_dw_init(*m_tree, stores);
}

void ListWindow::wf_db_check() { yearly::checkThisYear(session().sqlca); }

QString ListWindow::nameText() const { return m_name ? m_name->text().trimmed() : QString(); }

// --- layout --------------------------------------------------------------------------------------

void ListWindow::titleOverList(QWidget* title, std::initializer_list<QWidget*> bars) {
    // Both setList() and setForm() must have run. Only the shared place gets a stretch factor, so
    // spare height goes to the list or form and not to the title and bars.
    auto* all = new QVBoxLayout(this);
    all->addWidget(title, 0, Qt::AlignHCenter);
    for (QWidget* bar : bars) all->addWidget(bar);
    // One place for both: the one hidden takes no room, so the form shown fills what the list filled (a
    // stacked layout would size only its current page, leaving the form at its first small size).
    auto* place = new QVBoxLayout;
    place->addWidget(m_list, 1);
    place->addWidget(m_form, 1);
    all->addLayout(place, 1);
}

bool ListWindow::askPeriod(bool offerShown) {
    str_data& gs_find = session().gs_find;
    // The session's record carries the question and the answer. It is cleared first so that a "1"
    // left by an earlier use cannot pass for an answer.
    gs_find.scode.clear();
    gs_find.sname.clear();
    gs_find.svalue.clear();
    // The dialog opens on the days it is given.
    if (offerShown) {
        gs_find.sname = m_from->text().trimmed();
        gs_find.svalue = m_to->text().trimmed();
    }
    openWindow(QStringLiteral("w_kq_kqrq"));
    // Only "1" with both days filled counts; otherwise the edits and the period stay untouched.
    if (gs_find.scode != u"1" || gs_find.sname.isEmpty() || gs_find.svalue.isEmpty()) return false;
    is_ksrq = datetext::ofDisplay(gs_find.sname);
    is_jsrq = datetext::ofDisplay(gs_find.svalue);
    m_from->setText(gs_find.sname);
    m_to->setText(gs_find.svalue);
    return true;
}

// --- opening ---------------------------------------------------------------------------------------

void ListWindow::bindViews(const QList<DataView*>& views) {
    for (DataView* view : views) {
        view->setTransObject(&session().sqlca);
        view->reset();
    }
}

// The sources are read before the build because buildTree() runs no statement of its own and takes
// the rows they hold.
void ListWindow::openTree(bool build) {
    for (DataView* source : std::as_const(m_sources)) {
        source->setTransObject(&session().sqlca);
        source->retrieve();
    }
    if (build) wf_dw_init();
}

void ListWindow::openPeriod(const QDate& from, const QDate& to) {
    is_ksrq = datetext::date(from);
    is_jsrq = datetext::date(to);
    m_from->setDate(from);
    m_to->setDate(to);
}

void ListWindow::openMonth(EditMask* month, const QDate& day) {
    // 5 March 2024 gives "202403" here and "2024.03" in the edit. Once set, the month also takes
    // precedence over the period in reportName().
    is_ny = day.toString(QStringLiteral("yyyyMM"));
    month->setText(day.toString(QStringLiteral("yyyy.MM")));
}

// --- the list --------------------------------------------------------------------------------------

long ListWindow::readList(const ListQuery& query, const std::function<void()>& prepare) {
    // Kept before the read, so that a later re-read has these values even when this one fails.
    m_listBinds = query.binds;
    const bool read = retrieveList(session().sqlca, *m_list, query, prepare) >= 0;
    // Shown before the failure is told, so the label already fits the list when the message
    // appears.
    showCount();
    if (read) return m_list->rowCount();
    const QString error = session().sqlca.sqlerrtext;
    dbFailureBox(session().sqlca, QStringLiteral("数据读取失败!!!"),
                 error.isEmpty() ? m_list->dataStore()->lastError() : error);
    return -1;
}

void ListWindow::readFailed(const QString& error) {
    // No list statement ran, so `m_listBinds` still holds the values of the last one.
    m_list->dataStore()->markUnread();
    showCount();
    dbFailureBox(session().sqlca, QStringLiteral("数据读取失败!!!"), error);
}

// The tree is rebuilt through buildTree() and not wf_dw_init(), which would set `ii_action` to 0
// and turn an edit in progress into browsing.
void ListWindow::rowsReadAgain(const QList<DataStore*>& stores) {
    if (m_list && stores.contains(m_list->dataStore())) showCount();
    // A tree that could not be read shows the organisation once its sources have been read.
    if (m_tree && m_treeBuilt &&
        std::any_of(m_sources.cbegin(), m_sources.cend(),
                    [&stores](const DataView* source) { return stores.contains(source->dataStore()); }))
        buildTree();
}

void ListWindow::showCount() {
    if (m_count) m_count->setText(countText(*m_list));
}

void ListWindow::deleteCurrent(Button* fallbackFocus) {
    m_editor->removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this](long row) {
            // The save runs only if the row was deleted, and the editor hears of success only when
            // both steps worked.
            return m_list->deleteRow(row) && saveStep(session().sqlca, {m_list->dataStore()}).ok;
        },
        fallbackFocus);
    showCount();  // the list read again
}

ReportName ListWindow::reportName(const QString& title) const {
    return {title, is_ny.trimmed().isEmpty() ? f_period(is_ksrq, is_jsrq) : is_ny.trimmed()};
}

void ListWindow::printList(const QString& title, DataView* list) {
    DataView& printed = list ? *list : *m_list;
    const ViewDef* def = printed.definition();
    // The view's own title wins; the argument serves when there is no definition or its title is
    // blank.
    const ReportName name = reportName(def && !def->title.trimmed().isEmpty() ? def->title : title);
    if (f_printing(name, printed) < 0) messageBox(QStringLiteral("系统提示"), f_print_error());
    // Back to what is shown: the list printed, or the form in its place.
    if (printed.isVisibleTo(this))
        printed.setFocus();
    else if (m_form && m_form->isVisibleTo(this))
        m_form->setFocus();
}

// --- the form --------------------------------------------------------------------------------------

void ListWindow::showList() {
    m_form->setVisible(false);
    m_list->setVisible(true);
    // Only a tree that showForm() hid comes back; one the window had hidden itself stays hidden.
    if (m_treeGaveWay) m_tree->setVisible(true);
    m_treeGaveWay = false;
}

void ListWindow::showForm() {
    m_list->setVisible(false);
    // isHidden() asks whether the tree itself was hidden, so it also works while the window is not
    // yet on screen. On a second call in a row the tree is already hidden and the flag keeps its
    // value.
    if (m_formTakesTree && m_tree && !m_tree->isHidden()) {
        m_tree->setVisible(false);
        m_treeGaveWay = true;
    }
    m_form->setVisible(true);
}

void ListWindow::beginEdit(int action) {
    wf_cb_disable();
    ii_action = action;
}

void ListWindow::endEdit() {
    showList();
    if (m_focusAfterEdit) m_focusAfterEdit->setFocus();
    wf_cb_enable();
    ii_action = 0;
}

long ListWindow::newFormRow(Button* fallbackFocus) {
    m_form->reset();
    const long row = m_form->insertRow(0);
    // Rows count from 1, so anything lower means that no row was made, and callers can test the
    // result against 0.
    if (row < 1) {
        if (fallbackFocus) fallbackFocus->setFocus();
        return 0;
    }
    m_form->setRow(row);
    return row;
}

void ListWindow::backToList(const std::function<bool(const RowRef&)>& pick) {
    if (pick && m_list->rowCount() >= 1) {
        const long found = m_list->find(pick, 1, m_list->rowCount());
        // With the match in row 7, row 7 becomes current; when nothing matches, row 1 does. An
        // empty list or a null `pick` leaves the current row alone.
        m_list->setRow(found > 0 ? found : 1);
    }
    showList();
    m_list->setFocus();
}

void ListWindow::backToList(std::initializer_list<std::pair<const char*, QString>> key) {
    // Only the first value decides whether to search. Later values may be empty and are then
    // compared as they are.
    if (key.size() == 0 || key.begin()->second.isEmpty()) {
        // The type is spelled out to reach the overload taking a function; bare braces would
        // choose this one again without end.
        backToList(std::function<bool(const RowRef&)>());
        return;
    }
    const QList<std::pair<const char*, QString>> values(key);
    backToList([values](const RowRef& r) {
        for (const auto& [column, value] : values)
            if (r.str(QString::fromLatin1(column)) != value) return false;
        return true;
    });
}

void ListWindow::stampForm(long row, const QString& dateFormat, const QString& timeFormat) {
    // The clock is read once so that date and time belong to the same moment. Two readings around
    // midnight could pair the old day with a time just after 00:00.
    const QDateTime now = Clock::instance().now();
    m_form->setItem(row, QStringLiteral("czrq"), now.toString(dateFormat));
    m_form->setItem(row, QStringLiteral("czsj"), now.toString(timeFormat));
    m_form->setItem(row, QStringLiteral("czy"), session().gs_pname);
}

}  // namespace pelmo
