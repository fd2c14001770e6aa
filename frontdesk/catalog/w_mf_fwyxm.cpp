/*
 * Shows the staff rows of one venue in a single grid and lets them be sorted, filtered and edited
 * there. Opening the window settles the venue code is_ctbm, fills the choice lists and reads the
 * rows; the selection handlers then sort, re-read or filter that same grid. Adding, modifying,
 * deleting and ending an edit go through the list editor, while the save completes the rows here
 * first and then stores them. The venue code is the retrieval argument, the value stamped on each
 * saved row and the prefix of fwybm, so it has to be settled before rows are added or saved.
 */
#include "frontdesk/catalog/w_mf_fwyxm.h"
#include "base/codes/code_lists.h"
#include "base/settings/system_settings.h"

#include "base/functions/f_resize.h"
#include "base/settings/workstation.h"
#include "frontdesk/catalog/staff_rules.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");

void info(const QString& text) { messageBox(kTitle, text, Icon::Information, Buttons::OK); }

}  // namespace

w_mf_fwyxm::w_mf_fwyxm(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("员工资料"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    st_22 = create<StaticText>(QStringLiteral("st_22"), QStringLiteral("排序:"));
    st_11 = create<StaticText>(QStringLiteral("st_11"), QStringLiteral("消费地点:"));
    st_title = create<StaticText>(QStringLiteral("st_title"), QString());
    ddlb_ct = create<DropDownListBox>(QStringLiteral("ddlb_ct"));
    createEditorButtons(*this, *this);
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    ddlb_ry = create<DropDownListBox>(QStringLiteral("ddlb_ry"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("人员:"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_mf_fwyxm"));

    // These texts double as keys: ddlb_px_selectionchanged compares the chosen text literally, so
    // a caption changed here must be changed there too or its choice stops sorting.
    for (const char* item : {"序号", "工牌号", "员工姓名", "工种岗位", "入职时间", "在职状态"})
        ddlb_px->addItem(QString::fromUtf8(item));
    // Chosen before the selection handler is connected below, so this first choice cannot start a
    // sort while the grid has no rows yet.
    ddlb_px->selectItem(0);
    ddlb_ct->setSorted(true);
    st_title->setTextColor(Qt::red);
    buildLayout();

    connectEditorButtons(*this);
    ddlb_px->onSelectionChanged([this](int) { ddlb_px_selectionchanged(); });
    ddlb_ct->onSelectionChanged([this](int) { ddlb_ct_selectionchanged(); });
    ddlb_ry->onSelectionChanged([this](int) { ddlb_ry_selectionchanged(); });
    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_1_itemchanged(row, column, data);
    });
    editor.attach(dw_1);
    editor.setButtons({cb_add, cb_modi, cb_dele, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    editor.setCodeColumn(QStringLiteral("fwyh"));
    // Reads the member at the moment of the call instead of keeping a copy, so the editor follows
    // a venue chosen later in ddlb_ct.
    editor.setArguments([this] { return Values{is_ctbm}; });
    // A new row carries its venue from the start, although the save stamps it again.
    editor.onNewRow([this](long row, bool) {
        dw_1->setItem(row, QStringLiteral("ctbm"), is_ctbm);
        return true;
    });
}

w_mf_fwyxm::~w_mf_fwyxm() = default;

// Passing gb_1, gb_2 and the window to the layout constructors installs those layouts. The inner
// rows start without a parent and get one when they are added to the outer layout; Qt then also
// moves the title and the buttons under their group boxes.
void w_mf_fwyxm::buildLayout() {
    auto* title = new QHBoxLayout(gb_1);
    title->addWidget(st_title);
    st_title->setTextSize(16, true);
    auto* buttons = new QHBoxLayout(gb_2);
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_quit}) buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(gb_1);
    top->addWidget(gb_2, 1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(st_11);
    choices->addWidget(ddlb_ct, 2);
    choices->addWidget(st_1);
    choices->addWidget(ddlb_ry, 1);
    choices->addWidget(st_22);
    choices->addWidget(ddlb_px, 1);
    choices->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(choices);
    all->addWidget(dw_1, 1);
}

void w_mf_fwyxm::open() {
    Transaction& sqlca = session().sqlca;
    st_title->setText(QStringLiteral("  员工资料  "));
    f_resize(*this);

    // Comes first because both the venue list and the retrieval below use this code.
    is_ctbm = workstationVenue(session());

    is_bbgs = systemSetting(sqlca, QStringLiteral("XT_BBGS"));

    fillVenueList(*ddlb_ct, sqlca, is_ctbm);

    ddlb_ry->reset();
    // The blank entry means no restriction: choosing it clears the filter in
    // ddlb_ry_selectionchanged.
    ddlb_ry->addItem(QString());
    // Only the second column, mc, is shown. DISTINCT works on the pair, so one mc stored under two
    // bm values appears twice.
    for (const Values& r :
         sqlca.selectAll(QStringLiteral("SELECT DISTINCT bm, mc FROM xt_dmb WHERE xm = ? ORDER BY bm"),
                         {QStringLiteral("职位名称")}))
        ddlb_ry->addItem(r.value(1).toString());

    dw_1->setTransObject(&sqlca);
    dw_1->retrieve({is_ctbm});
    // Browsing offers rows for change only through add, modify and delete.
    dw_1->setReadOnly(true);

    // The setting changes just these two column captions; the columns underneath stay the same.
    const bool second = is_bbgs == u"第二套表";
    dw_1->setText(QStringLiteral("t_xm"),
                  second ? QStringLiteral("熟客提成(%)") : QStringLiteral("项目提成(%)"));
    dw_1->setText(QStringLiteral("t_cp"),
                  second ? QStringLiteral("生客提成(%)") : QStringLiteral("产品提成(%)"));

    wf_cb_enable();
    ii_action = 0;
}

void w_mf_fwyxm::wf_cb_enable() { editor.enableBrowse(); }

void w_mf_fwyxm::wf_cb_disable() { editor.enableEdit(); }

// The longer key lists end in fwyh, which settles ties between rows with equal leading keys. A
// text that matches no choice leaves the present order alone.
void w_mf_fwyxm::ddlb_px_selectionchanged() {
    const QString choice = ddlb_px->text();
    QString keys;
    if (choice == u"序号")
        keys = QStringLiteral("fwyh A");
    else if (choice == u"工牌号")
        keys = QStringLiteral("fwkh A, fwyxm A, fwyh A");
    else if (choice == u"员工姓名")
        keys = QStringLiteral("fwyxm A, fwkh A, fwyh A");
    else if (choice == u"工种岗位")
        keys = QStringLiteral("rylb A, fwkh A, fwyxm A, fwyh A");
    else if (choice == u"入职时间")
        keys = QStringLiteral("czrq A, fwkh A, fwyxm A, fwyh A");
    else if (choice == u"在职状态")
        keys = QStringLiteral("bz A, fwkh A, fwyxm A, fwyh A");
    else
        return;
    dw_1->setSort(keys);
    dw_1->sort();
}

void w_mf_fwyxm::ddlb_ct_selectionchanged() {
    const QString text = ddlb_ct->text().trimmed();
    // Skips one leading character and takes the next two, so an entry such as "[01]Name" gives 01.
    // The entries must keep a two-character code in that position.
    is_ctbm = text.isEmpty() ? QString() : text.mid(1, 2);
    dw_1->retrieve({is_ctbm});
}

void w_mf_fwyxm::ddlb_ry_selectionchanged() {
    const QString role = ddlb_ry->text().trimmed();
    dw_1->retrieve({is_ctbm});
    // The chosen text is compared with rylb as it stands, except that 助理 also lets 大工 rows
    // through. The role is captured by value because the predicate outlives this call.
    if (role.isEmpty()) {
        dw_1->setFilter(DataStore::Predicate());
    } else if (role == u"助理") {
        dw_1->setFilter([](const RowRef& r) {
            const QString v = r.str(QStringLiteral("rylb"));
            return v == u"助理" || v == u"大工";
        });
    } else {
        dw_1->setFilter([role](const RowRef& r) { return r.str(QStringLiteral("rylb")) == role; });
    }
    dw_1->filter();
}

// Returns 0 to leave the typed text to the grid, and 2 once this method has dealt with the value
// itself by storing a padded number or refusing it.
int w_mf_fwyxm::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    const QString c = column.trimmed();
    if (row < 1) return 0;
    if (c == u"fwyh") {
        const QString v = staff::padNumber(Value(data), staff::kStaffNumberWidth).toString();
        if (v.isEmpty()) return 0;
        // Repeats are looked for with the padded number, so a short entry is compared in the form
        // in which it would be stored. A refused one is not written to the row.
        if (!editor.refuseRepeat(row, c, v)) dw_1->setItem(row, c, v);
        return 2;
    }
    if (c == u"fwkh") {
        const QString v = staff::padNumber(Value(data), staff::kBadgeWidth).toString();
        if (v.isEmpty()) return 0;
        // Unlike fwyh, a repeated badge number only brings a warning: it is stored all the same,
        // and the focus goes back to the field so that it can be changed.
        const bool repeated = editor.heldByAnotherRow(row, c, v);
        dw_1->scrollToRow(row);
        if (repeated) info(QStringLiteral("员工卡号重复,请注意!!!"));
        dw_1->setItem(row, c, v);
        dw_1->setColumn(c);
        dw_1->setFocus();
        return 2;
    }
    return 0;
}

int w_mf_fwyxm::dw_1_key(int key) { return editor.key(key); }

void w_mf_fwyxm::dw_1_rowfocuschanged(long currentrow) { editor.rowFocusChanged(currentrow); }

void w_mf_fwyxm::cb_add_clicked() {
    // Without a venue the new row would get an empty ctbm, and fwybm would lack its prefix at the
    // save.
    if (is_ctbm.isEmpty()) {
        info(QStringLiteral("请先选择消费地点!!!"));
        return;
    }
    editor.add();
}

void w_mf_fwyxm::cb_modi_clicked() {
    if (!editor.modify()) cb_modi->setFocus();
}

void w_mf_fwyxm::cb_dele_clicked() {
    // The deletion is saved within the callback, so it does not wait for the OK button; the
    // returned flag tells the editor whether the save succeeded.
    editor.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this](long row) {
            dw_1->deleteRow(row);
            return saveStep(session().sqlca, {dw_1->dataStore()}).ok;
        },
        cb_dele);
}

void w_mf_fwyxm::cb_ok_clicked() {
    Transaction& sqlca = session().sqlca;
    // Brings text still being typed in the current cell into the row before the loop reads it.
    dw_1->acceptText();

    // Completion of the shown rows: rows without a staff number go, numbers get their zeros.
    for (long r = 1; r <= dw_1->rowCount();) {
        const staff::Completion c = staff::completeRow(dw_1->getItem(r, QStringLiteral("fwyh")),
                                                       dw_1->getItem(r, QStringLiteral("fwkh")),
                                                       dw_1->getItem(r, QStringLiteral("bz")));
        // The index stays put after a deletion because the following rows move up: with row 2 of 3
        // removed, the former row 3 is read next as row 2.
        if (c.remove) {
            dw_1->deleteRow(r);
            continue;
        }
        dw_1->setItem(r, QStringLiteral("fwyh"), c.fwyh);
        dw_1->setItem(r, QStringLiteral("fwkh"), c.fwkh);
        dw_1->setItem(r, QStringLiteral("ctbm"), is_ctbm);
        // Built from the completed number, not the typed one, so the zeros added above are part of
        // it.
        dw_1->setItem(r, QStringLiteral("fwybm"), is_ctbm + c.fwyh);
        dw_1->setItem(r, QStringLiteral("bz"), c.bz);
        const Value czrq = dw_1->getItem(r, QStringLiteral("czrq"));
        const Value date = staff::entryDate(czrq);
        // Written only when the text differs, so a date that already reads the same is not set
        // again.
        if (date.toString() != czrq.toString()) dw_1->setItem(r, QStringLiteral("czrq"), date);
        ++r;
    }

    // The staff rows and their copies in the staff master are stored together or not at all.
    staff::MirrorResult mirrored;
    // The callback's result decides whether the step succeeds. Its details are kept in mirrored,
    // outside the callback, because the clash handling below needs them.
    const SaveOutcome saved = saveStep(sqlca, {dw_1->dataStore()}, [&] {
        QList<staff::MirrorRow> rows;
        // The rows are handed over in grid order, which lets a clash be traced back: its index
        // counts from 0 and the grid from 1, so clash row 0 is grid row 1.
        for (long r = 1; r <= dw_1->rowCount(); ++r) {
            auto item = [&](const char* column) { return dw_1->getItem(r, QString::fromLatin1(column)); };
            rows << staff::MirrorRow{
                item("fwyh"),  item("fwyxm"),
                item("fwkh"),  item("zwjb"),
                item("rzsj"),  item("lzsj"),
                item("zzbz"),  item("ctbm"),
                item("rylsh"), dw_1->dataStore()->getItem(r, QStringLiteral("fwkh"), Buffer::Primary, true)};
        }
        mirrored = staff::mirrorIntoStaffMaster(sqlca, rows, session().gs_pname, Clock::instance().now());
        return mirrored.ok;
    });
    if (!saved && mirrored.clash.row >= 0) {
        // A number another staff member holds: said with whose it is, the typing kept at the number.
        const long row = mirrored.clash.row + 1;
        info(staff::clashMessage(mirrored.clash));
        dw_1->scrollToRow(row);
        dw_1->setColumn(QStringLiteral("fwyh"));
        dw_1->setFocus();
        return;
    }
    // The causes are tried in turn: a row changed elsewhere, then a database error, and last a
    // refused value, which is shown in the grid.
    if (!saved) {
        // A row another workstation changed meanwhile is not written over: the list is read again.
        if (tellRowChanged(*dw_1->dataStore())) return editor.endEdit(dw_1->getRow());
        // Nothing is kept; what was typed stays in the grid, still being edited, to be corrected.
        if (tellSaveFailure(sqlca)) return;
        dw_1->showRefusedItem();
        info(QStringLiteral("数据保存失败，输入数据无效!!!"));
        return;
    }
    editor.endEdit();
}

// Ends the edit as a successful save does, but with no save step before it, so typing not yet
// saved is not stored.
void w_mf_fwyxm::cb_cancel_clicked() { editor.endEdit(); }

}  // namespace pelmo
