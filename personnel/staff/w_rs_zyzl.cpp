/*
 * Runs the staff window: a searchable list, the detail form with the pay items beneath it, and the
 * grid pages that share its space. Two numbers steer the handlers: ii_table tells what is shown (1
 * the list, 2 the form, 3 to 10 a grid page) and ii_action whether an edit is pending (0 none, 1
 * add, 2 modify). is_rylsh names the staff member the detail views are read for, so it is set
 * before they are retrieved. An edit starts in startEdit, opens in enterEdit and ends in
 * backToList once saved or cancelled; page changes are refused until then.
 */
#include "personnel/staff/w_rs_zyzl.h"

#include "base/clockdb/connection.h"
#include "base/clockdb/staff_import.h"
#include "base/clockdb/upload_command.h"
#include "base/dialogs/date_entry.h"
#include "base/functions/f_resize.h"
#include "base/lists/list_editor.h"
#include "base/lists/list_count.h"
#include "base/org/org_units.h"
#include "base/query/w_query.h"
#include "base/settings/system_settings.h"
#include "personnel/staff/rules/bed_list.h"
#include "personnel/staff/rules/lookups.h"
#include "personnel/staff/rules/staff_rules.h"
#include "personnel/staff/rules/staff_save.h"
#include "personnel/staff/rules/sub_records.h"
#include "personnel/staff/staff_cards.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

using namespace staffrec;

namespace {

const QString kTitle = QStringLiteral("系统信息");
const QString kSaveFailed = QStringLiteral("数据保存失败，输入数据无效!!!");
const QString kDeleteFailed = QStringLiteral("删除失败，原记录保持不变!!!");

void info(const QString& text) { messageBox(kTitle, text, Icon::Information, Buttons::OK); }

// A lookup while typing that the database could not answer is told by its reason; the caller keeps what
// was typed.
bool lookupFailed(const Transaction& tr) {
    // Only code -1 is a failure. A text that matched nothing is an ordinary result, so it returns
    // false with no message.
    return tr.sqlcode == -1 && tellReadFailure(tr, QStringLiteral("数据读取失败!!!"));
}
bool ask(const QString& question) {
    return messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 2) == 1;
}

/// Enter on the button does nothing (the card and data-exchange buttons take no Enter).
long ignoreEnter(int vk, int) { return vk == vk::Enter ? 1 : 0; }

}  // namespace

// Creates, lays out and wires the controls. The views get their transaction in open(), so nothing
// can be retrieved here.
w_rs_zyzl::w_rs_zyzl(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("职员资料"));
    dw_16 = create<DataView>(QStringLiteral("dw_16"), QStringLiteral("d_rs_zyzl_tr"));
    em_rq = create<EditMask>(QStringLiteral("em_rq"), QStringLiteral("yyyy.mm.dd"));
    st_rq = create<StaticText>(QStringLiteral("st_rq"), QStringLiteral("最新资料日期:"));
    cb_l = create<Button>(QStringLiteral("cb_l"), QStringLiteral("发员工卡"));
    dw_15 = create<DataView>(QStringLiteral("dw_15"), QStringLiteral("d_gz_gzxm_in"));
    dw_14 = create<DataView>(QStringLiteral("dw_14"), QStringLiteral("d_rs_bzmc_l"));
    dw_13 = create<DataView>(QStringLiteral("dw_13"), QStringLiteral("d_rs_ksmc_l"));
    dw_12 = create<DataView>(QStringLiteral("dw_12"), QStringLiteral("d_rs_bmmc_l"));
    dw_11 = create<DataView>(QStringLiteral("dw_11"), QStringLiteral("d_rs_gsmc"));
    cb_r = create<Button>(QStringLiteral("cb_r"), QStringLiteral("上传资料"));
    st_xx = create<StaticText>(QStringLiteral("st_xx"));
    cb_p = create<Button>(QStringLiteral("cb_p"), QStringLiteral("&P 工资"));
    dw_10 = create<DataView>(QStringLiteral("dw_10"), QStringLiteral("d_rs_gzxm"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    cb_s = create<Button>(QStringLiteral("cb_s"), QStringLiteral("&S 查询"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("工号、姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    cb_m = create<Button>(QStringLiteral("cb_m"), QStringLiteral("&M 资料"));
    cb_n = create<Button>(QStringLiteral("cb_n"), QStringLiteral("&N 家庭"));
    cb_k = create<Button>(QStringLiteral("cb_k"), QStringLiteral("&K 奖惩"));
    cb_h = create<Button>(QStringLiteral("cb_h"), QStringLiteral("&H 合同"));
    cb_g = create<Button>(QStringLiteral("cb_g"), QStringLiteral("&G 岗位"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 培训"));
    cb_e = create<Button>(QStringLiteral("cb_e"), QStringLiteral("&E 职称"));
    cb_d = create<Button>(QStringLiteral("cb_d"), QStringLiteral("&D 简历"));
    cb_no = create<Button>(QStringLiteral("cb_no"), QStringLiteral("&C 取消"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    cb_yes = create<Button>(QStringLiteral("cb_yes"), QStringLiteral("&O 确认"));
    cb_x = create<Button>(QStringLiteral("cb_x"), QStringLiteral("&X 删除"));
    cb_b = create<Button>(QStringLiteral("cb_b"), QStringLiteral("&B 修改"));
    cb_a = create<Button>(QStringLiteral("cb_a"), QStringLiteral("&A 增加"));
    gb_5 = create<GroupBox>(QStringLiteral("gb_5"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("d_rs_ldht"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_rs_gwgz"));
    dw_5 = create<DataView>(QStringLiteral("dw_5"), QStringLiteral("d_rs_pxjl"));
    dw_4 = create<DataView>(QStringLiteral("dw_4"), QStringLiteral("d_rs_jszc"));
    dw_3 = create<DataView>(QStringLiteral("dw_3"), QStringLiteral("d_rs_gzjl"));
    dw_8 = create<DataView>(QStringLiteral("dw_8"), QStringLiteral("d_rs_jcqk"));
    dw_9 = create<DataView>(QStringLiteral("dw_9"), QStringLiteral("d_rs_jtqk"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_rs_zyzl_l"));
    dw_1->dataStore()->setKeepsShownRows(true);  // a failed read of what it shows keeps it
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_rs_zyzl"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    ole_tp = create<Picture>(QStringLiteral("ole_tp"));

    st_xx->setTextColor(Qt::red);
    st_xx->setTextSize(18);
    for (StaticText* s : {st_xm, st_rq, st_1}) s->setTextColor(Qt::darkBlue);
    st_sl->setTextColor(Qt::red);
    st_sl->setBackColor(Qt::white);
    st_sl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ole_tp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ole_tp->setFixedSize(132, 160);
    buildLayout();

    // The audit stamps are the save's to write.
    for (const char* c : {"czrq", "czsj", "czy"}) dw_2->setProtected(QString::fromLatin1(c), true);
    // gzbh is written by the lookup on gzmc together with the name; typed by hand, the two could
    // come to disagree.
    dw_10->setProtected(QStringLiteral("gzbh"), true);
    // Alternate rows of the list in white and light yellow.
    for (const QString& c : dw_1->shownColumns())
        dw_1->setColumnBackground(c, [](long row) -> std::optional<QColor> {
            if (row % 2 == 0) return QColor(255, 255, 200);
            return std::nullopt;
        });

    cb_a->onClicked([this] { cb_a_clicked(); });
    cb_b->onClicked([this] { cb_b_clicked(); });
    cb_x->onClicked([this] { cb_x_clicked(); });
    cb_yes->onClicked([this] { cb_yes_clicked(); });
    cb_no->onClicked([this] { cb_no_clicked(); });
    cb_s->onClicked([this] { cb_s_clicked(); });
    cb_l->onClicked([this] { cb_l_clicked(); });
    cb_r->onClicked([this] { cb_r_clicked(); });
    cb_l->onKey(ignoreEnter);
    cb_r->onKey(ignoreEnter);
    cb_quit->onClicked([this] { close(); });
    cb_m->onClicked([this] { cb_m_clicked(); });
    // The grid pages share one set of handlers that differ only in the page number. It is copied
    // into n because the lambdas outlive the loop.
    for (const SubRecordPage& p : subRecordPages()) {
        const int n = p.number;
        pageButton(n)->onClicked([this, n] { page_clicked(n); });
        DataView* g = grid(n);
        g->onKey([this, n](int vk, int) -> long { return grid_key(n, vk); });
        g->onItemChanged([this, n](long row, const QString& column, const QString& data) -> long {
            return grid_itemchanged(n, row, column, data);
        });
        // An emptied grid has no row to highlight, hence the test.
        g->onRowFocusChanged([g](long row) {
            if (g->rowCount() > 0) g->highlightRow(row);
        });
    }
    sle_xm->onModified([this] { sle_xm_modified(); });
    dw_1->onRowFocusChanged([this](long row) {
        if (dw_1->rowCount() > 0) dw_1->highlightRow(row);
    });
    dw_1->onClicked([this](long row, const QString& object) { dw_1_clicked(row, object); });
    dw_1->onDoubleClicked([this](long, const QString&) { dw_1_doubleclicked(); });
    dw_1->onKey([this](int vk, int) -> long { return dw_1_key(vk); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
    dw_2->onKey([this](int vk, int) -> long { return dw_2_key(vk); });
}

w_rs_zyzl::~w_rs_zyzl() = default;

QSize w_rs_zyzl::sizeHint() const { return Window::sizeHint().expandedTo(QSize(1070, 640)); }

// The list, the form and the grids stand in one column. A layout gives no space to hidden widgets,
// so showing one page is a matter of hiding the others.
void w_rs_zyzl::buildLayout() {
    auto* strip = new QHBoxLayout;
    strip->addWidget(st_xm);
    strip->addWidget(sle_xm, 1);
    strip->addSpacing(12);
    strip->addWidget(st_xx, 3);
    strip->addWidget(st_rq);
    strip->addWidget(em_rq, 1);
    strip->addWidget(st_1);
    strip->addWidget(st_sl, 1);

    auto* formRow = new QHBoxLayout;
    formRow->addWidget(dw_2, 1);
    formRow->addWidget(ole_tp, 0, Qt::AlignTop);

    auto* work = new QVBoxLayout(gb_2);
    work->addLayout(strip);
    work->addWidget(dw_1, 3);
    work->addLayout(formRow, 0);
    for (DataView* g : {dw_3, dw_4, dw_5, dw_6, dw_7, dw_8, dw_9, dw_10}) work->addWidget(g, 1);

    auto* pages = new QVBoxLayout(gb_5);
    for (Button* b : {cb_m, cb_p, cb_d, cb_e, cb_f, cb_g, cb_h, cb_k, cb_n}) pages->addWidget(b);
    auto* actions = new QVBoxLayout(gb_4);
    for (Button* b : {cb_a, cb_b, cb_s, cb_x}) actions->addWidget(b);
    actions->addSpacing(8);
    for (Button* b : {cb_yes, cb_no}) actions->addWidget(b);
    actions->addSpacing(8);
    actions->addWidget(cb_quit);

    auto* right = new QVBoxLayout;
    right->addWidget(gb_5);
    right->addWidget(cb_l);
    right->addWidget(cb_r);
    right->addWidget(gb_4);
    right->addStretch(1);

    auto* all = new QHBoxLayout(this);
    all->addWidget(gb_2, 1);
    all->addLayout(right);
    // These views have no place in the layout and stay hidden. dw_15 among them is read for the
    // pay items a new record starts with.
    for (DataView* hidden : {dw_11, dw_12, dw_13, dw_14, dw_15, dw_16}) hidden->setVisible(false);
}

// Gives nullptr for the list and the form, which openRow relies on to fall back to the pay items.
DataView* w_rs_zyzl::grid(int page) const {
    switch (page) {
        case 3:
            return dw_3;
        case 4:
            return dw_4;
        case 5:
            return dw_5;
        case 6:
            return dw_6;
        case 7:
            return dw_7;
        case 8:
            return dw_8;
        case 9:
            return dw_9;
        case 10:
            return dw_10;
        default:
            return nullptr;
    }
}

// Has to agree with the button names in the page entries. The numbers do not follow the order on
// screen: cb_p stands second in the column but is page 10.
Button* w_rs_zyzl::pageButton(int page) const {
    switch (page) {
        case 2:
            return cb_m;
        case 3:
            return cb_d;
        case 4:
            return cb_e;
        case 5:
            return cb_f;
        case 6:
            return cb_g;
        case 7:
            return cb_h;
        case 8:
            return cb_k;
        case 9:
            return cb_n;
        case 10:
            return cb_p;
        default:
            return nullptr;
    }
}

void w_rs_zyzl::open() {
    Transaction& sqlca = session().sqlca;
    f_resize(*this);
    is_fwq = systemSetting(sqlca, QStringLiteral("RS_FWQ"));
    is_ip = systemSetting(sqlca, QStringLiteral("RS_IP"));
    is_zp = systemSetting(sqlca, QStringLiteral("RS_ZP"));
    is_kqj = systemSetting(sqlca, QStringLiteral("RS_KQJ"));
    is_data = systemSetting(sqlca, QStringLiteral("RS_DATA"));
    is_wjj = photoShare(is_ip, is_fwq, is_zp);
    // Photos are read from the photo folder of the settings, as this workstation reaches it.
    is_drivername = photoFolder(is_zp, session().gs_workdir);
    // Tested once, on opening. With the folder out of reach ii_photo is 0 and showPhoto looks for
    // no picture.
    ii_photo = !is_drivername.isEmpty() && QDir(is_drivername).exists() ? 1 : 0;

    // The views start read-only; enterEdit is the one place that lifts this, for the view being
    // edited.
    for (DataView* dw : {dw_1, dw_2, dw_3, dw_4, dw_5, dw_6, dw_7, dw_8, dw_9, dw_10, dw_11, dw_12, dw_13,
                         dw_14, dw_15, dw_16}) {
        dw->setTransObject(&sqlca);
        dw->reset();
        dw->setReadOnly(true);
    }
    dw_1->setVisible(true);
    showForm(false);
    hideGrids();

    // The import's starting day is offered as three days back: opened on 10 March it shows 7
    // March.
    em_rq->setText(Clock::instance().now().date().addDays(-3).toString(QStringLiteral("yyyy.MM.dd")));
    // One button serves two jobs, import for a privileged department and upload for the others.
    // The date is only used by the import, so it is hidden otherwise.
    const bool importer = privileged();
    cb_r->setText(importer ? QStringLiteral("导入资料") : QStringLiteral("上传资料"));
    em_rq->setVisible(importer);
    st_rq->setVisible(importer);

    wf_cb_enable();
    ii_action = 0;
    ii_table = 1;
    wf_dw_find();
    sle_xm->setFocus();
}

// The count is plain text beside the list, so it must be set again when the list's rows are read
// anew outside wf_dw_find.
void w_rs_zyzl::rowsReadAgain(const QList<DataStore*>& stores) {
    if (stores.contains(dw_1->dataStore())) st_sl->setText(countText(*dw_1));
}

// The import ends its own connection, but the one handed to the upload is not ended there, so it
// is dropped here at the latest.
void w_rs_zyzl::onClose() {
    kq_sql.disconnect();
    db_sql.disconnect();
}

// Asked anew on each call. The answer picks import or upload, bars the card issue and is passed on
// to the save and the delete test.
bool w_rs_zyzl::privileged() { return org::isPrivilegedDepartment(session().sqlca, session().gs_pbmbh); }

void w_rs_zyzl::wf_cb_enable() { setBrowsing(true); }

void w_rs_zyzl::wf_cb_disable() { setBrowsing(false); }

// Confirm and cancel are enabled exactly when the other buttons are not. Quit is among those
// others, so a pending edit has to be confirmed or cancelled before that button works.
void w_rs_zyzl::setBrowsing(bool on) {
    for (Button* b :
         {cb_a, cb_b, cb_s, cb_x, cb_m, cb_p, cb_d, cb_e, cb_f, cb_g, cb_h, cb_k, cb_n, cb_l, cb_r})
        b->setEnabled(on);
    cb_yes->setEnabled(!on);
    cb_no->setEnabled(!on);
    cb_quit->setEnabled(on);
}

void w_rs_zyzl::showForm(bool on) {
    dw_2->setVisible(on);
    ole_tp->setVisible(on);
}

// The grid passed as keep is only left alone, not shown; the caller makes it visible.
void w_rs_zyzl::hideGrids(DataView* keep) {
    for (DataView* g : {dw_3, dw_4, dw_5, dw_6, dw_7, dw_8, dw_9, dw_10})
        if (g != keep) g->setVisible(false);
}

// --- The list ------------------------------------------------------------------------------------

void w_rs_zyzl::wf_dw_find() {
    // toSql fills the values while it builds the condition, so both go into the list query
    // together.
    Values binds;
    const QString condition = is_where.toSql(binds, session().sqlca.dialect());
    const ListQuery q = staffListQuery(session().sqlca.dialect(), sle_xm->text(), condition, binds,
                                       is_where.mentions(QStringLiteral("lgbz")));
    // Statement and values must come from the same ListQuery, since the values are matched to the
    // statement's marks by order.
    dw_1->setSqlSelect(q.sql);
    dw_1->retrieve(q.binds);
    st_sl->setText(countText(*dw_1));
    dw_10->setVisible(false);
    showForm(false);
    dw_1->setVisible(true);
    dw_1->setFocus();
}

void w_rs_zyzl::sle_xm_modified() { wf_dw_find(); }

void w_rs_zyzl::cb_s_clicked() {
    // Cancelled, the dialog leaves no condition.
    is_where = w_query::ask(*this, QStringLiteral("d_rs_zyzl_l")).value_or(Condition());
    wf_dw_find();
}

// A heading is named after its column with "_t" added: a click on ygbh_t sorts by ygbh. A click on
// anything else fails the test and changes nothing.
void w_rs_zyzl::dw_1_clicked(long, const QString& object) {
    const QString name = object.section(u'\t', 0, 0);
    if (name.size() < 3 || name.right(2).toLower() != u"_t") return;
    // The direction flips with each heading click, whichever column it is on: ascending by one
    // column is followed by descending by the next one clicked.
    dw_1->setSort(name.left(name.size() - 2) + (ib_flag ? QStringLiteral(" A") : QStringLiteral(" D")));
    ib_flag = !ib_flag;
    dw_1->sort();
}

void w_rs_zyzl::dw_1_doubleclicked() { openRow(false); }

// A result of 1 means the key was dealt with here; 0 leaves it to the view.
long w_rs_zyzl::dw_1_key(int vk) {
    if (vk == vk::F1) {
        sle_xm->setFocus();
        return 1;
    }
    if (vk == vk::Enter) {
        openRow(true);
        return 1;
    }
    return 0;
}

// The record may be missing from the list, for instance when the search does not cover it. With
// orFirst the first row is taken instead; without it the list stays where it is.
void w_rs_zyzl::positionList(bool orFirst) {
    if (is_rylsh.isEmpty()) return;
    const QString key = is_rylsh;
    long row = dw_1->find([&key](const RowRef& r) { return r.str(QStringLiteral("rylsh")) == key; }, 1,
                          dw_1->rowCount());
    if (row < 1 && orFirst && dw_1->rowCount() > 0) row = 1;
    if (row > 0) {
        dw_1->scrollToRow(row);
        dw_1->highlightRow(row);
    }
}

void w_rs_zyzl::setCaption(const QString& ygbh, const QString& ygxm, const QString& suffix) {
    st_xx->setText(u'[' + ygbh.trimmed() + u']' + ygxm.trimmed() + suffix);
}

// is_rylsh is one of the values the file names are built from, so it must already name the staff
// member shown.
void w_rs_zyzl::showPhoto(const QString& lgbz, const QString& ygbh, const QString& ygxm) {
    if (ii_photo != 1) return;
    const QString file = findPhoto(is_drivername, photoNames(lgbz, ygbh, ygxm, is_rylsh));
    // No usable picture: none is shown rather than the last staff member's.
    if (file.isEmpty() || !ole_tp->setPictureName(file)) ole_tp->clearPicture();
}

void w_rs_zyzl::retrieveForm(const QString& lgbz, const QString& ygbh, const QString& ygxm) {
    dw_2->retrieve({is_rylsh});
    showPhoto(lgbz, ygbh, ygxm);
}

// Also sets is_rylsh, which the retrieves that follow depend on. With no current row it returns
// false and leaves is_rylsh and the three texts as they were.
bool w_rs_zyzl::takeCurrentRow(QString& ygbh, QString& ygxm, QString& lgbz) {
    const long row = dw_1->getRow();
    if (row < 1) return false;
    is_rylsh = dw_1->getItemString(row, QStringLiteral("rylsh"));
    ygbh = dw_1->getItemString(row, QStringLiteral("ygbh"));
    ygxm = dw_1->getItemString(row, QStringLiteral("ygxm"));
    lgbz = dw_1->getItemString(row, QStringLiteral("lgbz"));
    return true;
}

// Records the page in ii_table, which later decides what add, modify and delete work on. The form
// is shown by passing dw_10 with page 2, because the pay items stand beneath it.
void w_rs_zyzl::showPage(DataView* shown, int page) {
    dw_1->setVisible(false);
    hideGrids(shown);
    shown->setVisible(true);
    showForm(true);
    wf_sr_disable();
    ii_table = page;
}

// Serves double click and Enter on the list. Only the double click sets the heading; Enter moves
// the focus on to the refreshed grid.
void w_rs_zyzl::openRow(bool byEnter) {
    QString ygbh, ygxm, lgbz;
    if (!takeCurrentRow(ygbh, ygxm, lgbz)) return;
    dw_2->retrieve({is_rylsh});
    dw_2->setFocus();
    if (!byEnter) setCaption(ygbh, ygxm, QStringLiteral(": 基本资料"));
    // The page grid of the page last shown is refreshed too; the pay items always are, as they show
    // under the form.
    DataView* refreshed = grid(ii_table) && ii_table != 10 ? grid(ii_table) : dw_10;
    // When ii_table is 1, as it is after Escape or a finished edit, there is no page grid to
    // refresh and this reads dw_10.
    refreshed->retrieve({is_rylsh});
    // Keeps the pay items from being read twice when they were the grid just refreshed.
    if (refreshed != dw_10) dw_10->retrieve({is_rylsh});
    if (byEnter || refreshed == dw_10) refreshed->setFocus();
    // Sets ii_table to 2, so it must come after the choice of the refreshed grid, which reads the
    // old value.
    showPage(dw_10, 2);
    showPhoto(lgbz, ygbh, ygxm);
}

// --- Pages ------------------------------------------------------------------------------------------

void w_rs_zyzl::cb_m_clicked() {
    // The retrieves below would overwrite entries not yet saved, so the click is ignored during an
    // edit.
    if (ii_action != 0) return;
    QString ygbh, ygxm, lgbz;
    if (!takeCurrentRow(ygbh, ygxm, lgbz)) return;
    retrieveForm(lgbz, ygbh, ygxm);
    // The pay items under the form are the staff member's own.
    dw_10->retrieve({is_rylsh});
    dw_2->setFocus();
    dw_1->setReadOnly(true);
    dw_2->setReadOnly(true);
    setCaption(ygbh, ygxm, QStringLiteral(": 基本资料"));
    showPage(dw_10, 2);
}

// Serves the buttons of pages 3 to 10. The staff member comes from the list's current row, even
// when another page is in front.
void w_rs_zyzl::page_clicked(int page) {
    const SubRecordPage* p = subRecordPage(page);
    if (!p || ii_action != 0) return;
    QString ygbh, ygxm, lgbz;
    if (!takeCurrentRow(ygbh, ygxm, lgbz)) return;
    DataView* g = grid(page);
    // The form above the page shows the same staff member.
    retrieveForm(lgbz, ygbh, ygxm);
    g->retrieve({is_rylsh});
    g->setFocus();
    for (DataView* dw : {g, dw_1, dw_2}) dw->setReadOnly(true);
    setCaption(ygbh, ygxm, p->caption);
    showPage(g, page);
}

long w_rs_zyzl::grid_key(int page, int vk) {
    const SubRecordPage* p = subRecordPage(page);
    DataView* g = grid(page);
    if (!p || !g) return 0;
    if (vk == vk::Escape) {
        // While an edit is pending the page stays until it is confirmed or cancelled.
        if (ii_action != 0) return 1;
        escapeToList(g);
        return 1;
    }
    if (vk != vk::Enter) return 0;
    if (g->getColumnName() != p->appendColumn) return 0;  // Enter moves on as Tab
    const long row = g->getRow();
    // Enter is swallowed without a new row unless the grid is open for entry, the cursor is in the
    // last row and the required column has a value. On page 3, Enter in zmr of the last row with
    // gzdw filled adds a row and puts the cursor in its qssj.
    if (g->isReadOnly() || row < 1 || row != g->rowCount() || g->getItem(row, p->requiredColumn).isNull())
        return 1;
    // What is still being typed must reach the store before the cursor leaves for the new row.
    g->acceptText();
    const long added =
        appendStampedRow(*g->dataStore(), is_rylsh, Clock::instance().now(), session().gs_pname);
    if (added < 1) return 1;
    g->scrollToRow(added);
    g->highlightRow(added);
    g->setColumn(p->focusColumn);
    g->setFocus();
    return 1;
}

// Columns without a lookup return 0 and take the text as typed. A looked-up column returns 2, so
// that the raw text does not replace what was set here.
long w_rs_zyzl::grid_itemchanged(int page, long row, const QString& column, const QString& data) {
    const SubRecordPage* p = subRecordPage(page);
    DataView* g = grid(page);
    const PageLookup* l = p ? pageLookup(*p, column.trimmed()) : nullptr;
    if (!l) return 0;
    const QString text = data.trimmed();
    if (!text.isEmpty()) {
        Transaction& sqlca = session().sqlca;
        const QList<std::pair<QString, QString>> writes = lookupWrites(sqlca, *l, text);
        // Checked right after the lookup, before another statement can change the code. A failed
        // read keeps the typed text, whereas a text without a match writes empty values.
        if (lookupFailed(sqlca))
            g->setItem(row, l->column, text);
        else
            for (const auto& [c, v] : writes) g->setItem(row, c, v);
    }
    g->setColumn(l->column);
    g->setFocus();
    return 2;
}

// --- The detail form --------------------------------------------------------------------------------

long w_rs_zyzl::dw_2_itemchanged(long row, const QString& columnName, const QString& data) {
    Transaction& sqlca = session().sqlca;
    const QString column = columnName.trimmed();
    const QString text = data.trimmed();
    // Closes a branch that has set the item itself: the cursor goes back to the column, and 2
    // keeps the typed text from being stored over the value.
    auto end = [&](const QString& current) {
        dw_2->setColumn(current);
        dw_2->setFocus();
        return 2L;
    };
    // While modifying, the staff member's own row must not count as a repeat; an add has no stored
    // row to leave out.
    const QString self = ii_action == 2 ? is_rylsh : QString();
    if (column == u"ygbh") {
        if (ii_action != 1 && ii_action != 2) return 0;
        // Padded before the test, so that a short entry is compared in the form in which numbers
        // are stored.
        const QString number = padCode(text, kStaffNumberWidth);
        // An early warning only, made without a lock. The number is set even when it is taken, and
        // the save tests again under the lock and refuses it.
        const std::optional<long long> holders = inServiceHolders(sqlca, column, number, self);
        if (!holders)
            lookupFailed(sqlca);
        else if (*holders > 0)
            info(QStringLiteral("在职人员库中已有此工号记录，工号不能重复!!!"));
        dw_2->setItem(row, column, number);
        return end(column);
    }
    if (column == u"sfzh") {
        if (text.isEmpty()) return end(column);
        const Identity id = deriveFromIdentity(text);
        // An invalid number returns 1 instead of 2, so the entry is rejected and the cursor is
        // held in the field.
        if (!id.valid) {
            info(QStringLiteral("身份证号码应为15位或18位!!!"));
            return 1;
        }
        const std::optional<long long> holders = inServiceHolders(sqlca, column, text, self);
        // Without an answer a repeat cannot be ruled out, so the number is kept as typed and xb
        // and csrq stay as they were.
        if (!holders && lookupFailed(sqlca)) {
            dw_2->setItem(row, QStringLiteral("sfzh"), text);
        } else if (holders.value_or(0) > 0) {
            // The number is cleared together with the two values that are derived from it, so
            // nothing of the rejected entry remains.
            info(QStringLiteral("在职人员库中已有此身份证记录，身份证不能重复!!!"));
            for (const char* c : {"xb", "csrq", "sfzh"})
                dw_2->setItem(row, QString::fromLatin1(c), QString());
        } else {
            dw_2->setItem(row, QStringLiteral("xb"), id.xb);
            dw_2->setItem(row, QStringLiteral("csrq"), id.csrq);
            dw_2->setItem(row, QStringLiteral("sfzh"), text);
        }
        return end(column);
    }
    if (column == u"bzbh" || column == u"ksbh" || column == u"bmbh") {
        if (text.isEmpty()) return end(column);
        // A unit brings the units above it: a team fills bzbh, ksbh, bmbh and gsbh, a department
        // only bmbh and gsbh. Codes below the level entered are not touched.
        const int level = org::levelOfColumn(column);
        const QString code = padCode(text, org::codeWidth(level));
        QList<std::pair<QString, QString>> writes;
        if (level == org::Team) {
            const TeamLineage t = lookupTeam(sqlca, code);
            writes = {{"bzbh", t.bzbh}, {"ksbh", t.ksbh}, {"bmbh", t.bmbh}, {"gsbh", t.gsbh}};
        } else if (level == org::Section) {
            const org::Lineage l = org::lookupSection(sqlca, code);
            writes = {{"ksbh", l.ksbh}, {"bmbh", l.bmbh}, {"gsbh", l.gsbh}};
        } else {
            const org::Lineage l = org::lookupDepartment(sqlca, code);
            writes = {{"bmbh", l.bmbh}, {"gsbh", l.gsbh}};
        }
        // After a failed read the lineage found cannot be relied on, so only the padded code goes
        // in and the units above keep their values.
        if (lookupFailed(sqlca)) writes = {{column, code}};
        for (const auto& [c, v] : writes) dw_2->setItem(row, c, v);
        return end(column);
    }
    if (column == u"bcbh") {
        // The shift brings its swipes per day, which the clerk may still change.
        if (const std::optional<long long> swipes = shiftSwipes(sqlca, text))
            dw_2->setItem(row, QStringLiteral("dkcs"), *swipes);
        else if (!text.isEmpty())
            lookupFailed(sqlca);
        // Here 0 is right: the typed shift itself is accepted, and only dkcs was set by code.
        return 0;
    }
    // The remaining code columns are described by formCodeMember. A width above 0 means the code
    // is padded to it first; otherwise it is looked up as typed.
    if (const FormCodeMember* m = formCodeMember(column)) {
        if (text.isEmpty()) return end(column);
        const QString typed = m->width > 0 ? padCode(text, m->width) : text;
        const QString code = lookup(sqlca, m->source, typed, m->list).code;
        // A text without a match stores whatever code the lookup gave, while a failed read stores
        // the entry, so a lost connection does not wipe it.
        dw_2->setItem(row, column, lookupFailed(sqlca) ? typed : code);
        return end(column);
    }
    return 0;
}

long w_rs_zyzl::dw_2_key(int vk) {
    if (vk != vk::Escape) return 0;  // Enter moves on as Tab, as the form does
    // Escape is swallowed during an edit, so leaving the form takes a confirm or a cancel.
    if (ii_action != 0) return 1;
    escapeToList(dw_10);
    return 1;
}

// The way back from a page that was only viewed. Setting ii_table to 1 makes add, modify and
// delete work on the whole staff record again.
void w_rs_zyzl::escapeToList(DataView* page) {
    positionList(true);
    dw_1->setFocus();
    page->setReadOnly(true);
    page->setVisible(false);
    showForm(false);
    dw_1->setVisible(true);
    wf_sr_enable();
    ii_table = 1;
}

// --- Add and modify ----------------------------------------------------------------------------------

bool w_rs_zyzl::startEdit(Button* button, int action) {
    if (ii_action != 0) {
        button->setFocus();
        return false;
    }
    // On a grid page the edit is opened right here, and false tells the caller that nothing is
    // left to do. True is returned only for the list and the form, where the caller prepares the
    // form itself.
    if (const SubRecordPage* p = subRecordPage(ii_table)) {
        openPageForEntry(*p, action);
        return false;
    }
    return ii_table == 1 || ii_table == 2;
}

// For page 2 the pay items stay visible beneath the form; for a grid page the edited grid is the
// one kept. ii_action and ii_table are set together because cb_yes_clicked picks the save from the
// pair.
void w_rs_zyzl::enterEdit(DataView* edited, const QString& column, int action, int page) {
    edited->setColumn(column);
    edited->setFocus();
    edited->setReadOnly(false);
    dw_1->setVisible(false);
    hideGrids(page == 2 ? dw_10 : edited);
    (page == 2 ? dw_10 : edited)->setVisible(true);
    if (page == 2) showForm(true);
    wf_cb_disable();
    wf_sr_disable();
    ii_action = action;
    ii_table = page;
}

void w_rs_zyzl::cb_a_clicked() {
    if (!startEdit(cb_a, 1)) return;
    Transaction& sqlca = session().sqlca;
    const QDateTime now = Clock::instance().now();
    // These numbers are provisional. The save assigns the serial anew and replaces the staff
    // number if it is still the one offered, which is_ygbh_offered is kept to detect.
    const OfferedNumbers offered = offerNumbers(sqlca);
    is_rylsh = offered.rylsh;
    is_ygbh_offered = offered.ygbh;

    dw_2->reset();
    const long row = dw_2->insertRow(0);
    if (row > 0) {
        dw_2->setRow(row);
        // The general defaults go in first, so the record's own values below prevail where both
        // name a column.
        for (const auto& [c, v] : newStaffValues(sqlca)) dw_2->setItem(row, c, v);
        // The joining date the save would give a new card holder, shown so the clerk can correct it.
        const std::pair<const char*, Value> own[] = {{"ygbh", offered.ygbh},
                                                     {"rylsh", is_rylsh},
                                                     {"jbdwsj", datetext::date(now.date())},
                                                     {"czrq", datetext::date(now.date())},
                                                     {"czsj", datetext::time(now.time())},
                                                     {"czy", session().gs_pname}};
        for (const auto& [c, v] : own) dw_2->setItem(row, QString::fromLatin1(c), v);
    }
    dw_10->reset();
    // One pay row is made for each entry read: four entries give rows with xh 1 to 4, each with
    // amount 0 until the clerk fills it in.
    dw_15->retrieve();
    for (long i = 1; i <= dw_15->rowCount(); ++i) {
        const long r = appendStampedRow(*dw_10->dataStore(), is_rylsh, now, session().gs_pname);
        if (r < 1) continue;
        dw_10->setItem(r, QStringLiteral("gzbh"), dw_15->getItem(i, QStringLiteral("jybh")));
        dw_10->setItem(r, QStringLiteral("gzmc"), dw_15->getItem(i, QStringLiteral("jymc")));
        dw_10->setItem(r, QStringLiteral("gzje"), 0);
        dw_10->setItem(r, QStringLiteral("jsfs"), QStringLiteral("按固定数值"));
    }
    ole_tp->clearPicture();
    // Kept so that cancelling the addition can bring back the heading that stood here.
    m_captionBeforeAdd = st_xx->text();
    st_xx->setText(QStringLiteral("[新增]: 基本资料"));
    enterEdit(dw_2, QStringLiteral("ygbh"), 1, 2);
}

void w_rs_zyzl::cb_b_clicked() {
    if (!startEdit(cb_b, 2)) return;
    QString ygbh, ygxm, lgbz;
    // The record is taken from the list's current row also when the form is in front. Without a
    // serial there is no stored record to modify, so no edit is opened.
    if (!takeCurrentRow(ygbh, ygxm, lgbz) || is_rylsh.trimmed().isEmpty()) return;
    retrieveForm(lgbz, ygbh, ygxm);
    // The pay items saved with the form are the staff member's own.
    dw_10->retrieve({is_rylsh});
    setCaption(ygbh, ygxm, QStringLiteral(": 基本资料"));
    enterEdit(dw_2, QStringLiteral("ygbh"), 2, 2);
}

// Add and modify open a grid page in the same way; the action is only recorded for the confirm and
// cancel that follow.
void w_rs_zyzl::openPageForEntry(const SubRecordPage& page, int action) {
    if (is_rylsh.isEmpty()) return;
    DataView* g = grid(page.number);
    const long rows = g->retrieve({is_rylsh});
    // An empty page gets a first row so that there is something to type in. It needs no clean-up:
    // left blank, it is dropped by prepareSave.
    if (rows == 0) {
        const long r =
            appendStampedRow(*g->dataStore(), is_rylsh, Clock::instance().now(), session().gs_pname);
        if (r > 0) g->setRow(r);
    }
    enterEdit(g, page.entryColumn, action, page.number);
}

// --- Confirm and cancel ------------------------------------------------------------------------------

void w_rs_zyzl::cb_yes_clicked() {
    // The form and its pay items are saved together, a grid page on its own, as ii_table tells.
    if (ii_action != 1 && ii_action != 2) return;
    if (ii_table == 2)
        saveRecordPage();
    else if (const SubRecordPage* p = subRecordPage(ii_table))
        savePage(*p);
}

void w_rs_zyzl::saveRecordPage() {
    // Text still in an entry field reaches the store only through acceptText. An entry rejected in
    // either view ends the confirm before anything is written.
    if (dw_2->acceptText() != 1 || dw_10->acceptText() != 1) return;
    StaffSaveRequest req;
    req.adding = ii_action == 1;
    req.offeredNumber = is_ygbh_offered;
    req.now = Clock::instance().now();
    req.czy = session().gs_pname;
    req.privileged = privileged();
    const StaffSaveResult r = saveStaffRecord(session().sqlca, *dw_2->dataStore(), *dw_10->dataStore(), req);
    using Outcome = StaffSaveResult::Outcome;
    // The refusals and the failure return with the edit still open. Only Saved and NoRow go on to
    // backToList.
    switch (r.outcome) {
        case Outcome::NumberTaken:
            info(QStringLiteral("工号重复不能录入!!!"));
            dw_2->setColumn(QStringLiteral("ygbh"));
            dw_2->setFocus();
            return;
        case Outcome::NameMissing:
            info(QStringLiteral("职员姓名不能为空!!!"));
            dw_2->setColumn(QStringLiteral("ygxm"));
            dw_2->setFocus();
            return;
        case Outcome::Failed:
            // Rolled back: everything typed is still in the form, so a second confirm saves it.
            saveFailureBox(session().sqlca, kSaveFailed);
            return;
        case Outcome::NoRow:
            if (req.adding) st_xx->setText(m_captionBeforeAdd);
            break;
        case Outcome::Saved:
            // The heading names the staff member saved, no longer an addition.
            if (dw_2->rowCount() > 0)
                setCaption(dw_2->getItemString(1, QStringLiteral("ygbh")),
                           dw_2->getItemString(1, QStringLiteral("ygxm")), QStringLiteral(": 基本资料"));
            // Must precede the search for the row: an added record may have been given another
            // serial than the offered one, and positionList looks for is_rylsh in the list just
            // read.
            is_rylsh = r.rylsh;
            is_ygbh_offered.clear();
            wf_dw_find();
            positionList(true);
            break;
    }
    backToList();
}

void w_rs_zyzl::savePage(const SubRecordPage& page) {
    DataView* g = grid(page.number);
    if (g->acceptText() != 1) return;
    // No serial is passed, because these rows have carried the staff member's serial since they
    // were read or appended.
    prepareSave(*g->dataStore(), page.mainColumn, datetext::nowTime(), session().gs_pname);
    // A failure leaves before the grid is made read-only, so the edit stays open for another
    // confirm.
    if (!saveStep(session().sqlca, {g->dataStore()})) {
        saveFailureBox(session().sqlca, kSaveFailed);
        return;
    }
    g->setReadOnly(true);
    backToList();
}

// The common end of an edit, saved or cancelled: the views are locked and hidden, the list
// returns, and both state numbers go back to browsing.
void w_rs_zyzl::backToList() {
    dw_1->setFocus();
    dw_2->setReadOnly(true);
    for (DataView* g : {dw_3, dw_4, dw_5, dw_6, dw_7, dw_8, dw_9, dw_10}) g->setReadOnly(true);
    showForm(false);
    hideGrids();
    dw_1->setVisible(true);
    dw_1->setFocus();
    wf_cb_enable();
    wf_sr_enable();
    ii_action = 0;
    ii_table = 1;
}

void w_rs_zyzl::cb_no_clicked() {
    // An addition given up: the heading of what was shown before it.
    if (ii_action == 1 && ii_table == 2) st_xx->setText(m_captionBeforeAdd);
    // The list was not read again, so a modified record is still found. After a cancelled add
    // is_rylsh holds the offered serial, which the list does not contain, and false then leaves
    // the list where it was.
    positionList(false);
    // What was not confirmed is dropped: every view is read afresh when it is shown again.
    dw_2->reset();
    for (DataView* g : {dw_3, dw_4, dw_5, dw_6, dw_7, dw_8, dw_9, dw_10}) g->reset();
    is_ygbh_offered.clear();
    backToList();
}

// --- Delete ------------------------------------------------------------------------------------------

void w_rs_zyzl::cb_x_clicked() {
    if (ii_action != 0) {
        cb_x->setFocus();
        return;
    }
    // From the list or the form the whole staff member is deleted, from a grid page only its
    // current row.
    if (ii_table == 1 || ii_table == 2)
        deleteStaff();
    else if (const SubRecordPage* p = subRecordPage(ii_table))
        deleteRow(*p);
}

void w_rs_zyzl::deleteStaff() {
    // The serial and the date tested below come from the view in front, so the record deleted is
    // the one the operator sees.
    DataView* v = ii_table == 1 ? dw_1 : dw_2;
    const long row = v->getRow();
    if (row < 1) return;
    is_rylsh = v->getItemString(row, QStringLiteral("rylsh"));
    if (is_rylsh.trimmed().isEmpty()) return;
    if (!ask(QStringLiteral("确实要删除当前职员的所有资料吗？"))) return;
    Transaction& sqlca = session().sqlca;
    // Decided from the record's czrq, today's date and the department, before a transaction step
    // is begun.
    if (!mayDeleteStaff(v->getItem(row, QStringLiteral("czrq")), datetext::today(), privileged())) {
        info(QStringLiteral("原始资料不能删除!!!"));
        return;
    }
    const QString rylsh = is_rylsh;
    const SaveOutcome done = saveStep(sqlca, [&]() -> bool {
        // The bed the stored record holds is released, with the record, or neither.
        Values bed;
        // Read before the delete, as the row that names the bed is gone afterwards. Only -1 stops
        // here; a missing row is left to deleteStaffRows, which insists on exactly one.
        if (sqlca.selectInto(QStringLiteral("SELECT ssbh, cwbh FROM rs_ygzl WHERE rylsh = ?"), {rylsh},
                             bed) == -1)
            return false;
        return deleteStaffRows(sqlca, rylsh) &&
               beds::wf_dw_sscw(sqlca, bed.value(0).toString(), bed.value(1).toString(), QString());
    });
    if (!done) {
        saveFailureBox(sqlca, kDeleteFailed, kDeleteFailed);
        return;
    }
    // The form and pay items would otherwise still hold the deleted record when they are next
    // shown.
    dw_2->reset();
    dw_10->reset();
    wf_dw_find();
    ii_table = 1;
    info(QStringLiteral("当前职员所有资料已经删除!!!"));
}

void w_rs_zyzl::deleteRow(const SubRecordPage& page) {
    DataView* g = grid(page.number);
    const long p = g->getRow();
    if (p < 1) return;
    if (!ask(QStringLiteral("确实要删除当前记录吗？"))) return;
    // Counted before the row joins the deleted ones. Both recovery calls need this count and the
    // row's place to restore the record after a failure.
    const long deletedBefore = g->dataStore()->deletedCount();
    g->deleteRow(p);
    // The rows left keep their numbers: with xh 2 of three deleted, 1 and 3 remain until the page
    // is next saved and renumbered.
    if (saveStep(session().sqlca, {g->dataStore()})) {
        g->retrieve({is_rylsh});
    } else {
        // The record stays on the page, behind the message too.
        putBackAfterFailedDelete(*g, p, deletedBefore);
        saveFailureBox(session().sqlca, kDeleteFailed, kDeleteFailed);
        keepAfterFailedDelete(*g, p, deletedBefore, {is_rylsh});
    }
    // When the last row was deleted, p lies past the end: of three rows with p at 3 only two
    // remain, and none is highlighted here.
    if (g->rowCount() >= p) g->highlightRow(p);
    g->setFocus();
}

// --- Staff cards and data exchange -------------------------------------------------------------------

void w_rs_zyzl::cb_l_clicked() {
    // The test runs the other way from the import below: here the privileged department is the one
    // turned away. issue() does not test this itself.
    if (privileged()) {
        info(QStringLiteral("权限受限,不能发卡!!!"));
        return;
    }
    staffcards::issue(*this, *dw_1);
}

void w_rs_zyzl::cb_r_clicked() {
    Transaction& sqlca = session().sqlca;
    // Progress borrows the field of the record count, which comes back when the list is next read.
    const auto progress = [this](const QString& p) { st_sl->setText(p); };
    if (privileged()) {
        const std::optional<QString> since = dateentry::checkDay(*em_rq, QStringLiteral("日期"));
        if (!since) return;
        if (!ask(QStringLiteral("确实需要导入最新的员工资料吗？"))) return;
        if (db_sql.connect(
                clockdb::personnelParams(session().configPath(), clockdb::PersonnelSection::Netdb)) != 0) {
            info(QStringLiteral("未能连接到数据库，导入失败!!!"));
            return;
        }
        const auto imported = clockdb::importCentralStaff(sqlca, db_sql, *since, progress);
        // Ended whatever the import's result, and before the message, so the connection is not
        // held while the operator reads it.
        db_sql.disconnect();
        info(clockdb::importMessage(imported));
        return;
    }
    // The type of the attendance machine is a setting read on opening. It is tested before the
    // question, as an upload cannot start without it.
    if (is_kqj.trimmed().isEmpty()) {
        info(QStringLiteral("未设置考勤机类型,不能上传员工资料!!!"));
        return;
    }
    is_kqj = is_kqj.toUpper();
    if (!ask(QStringLiteral("确实需要上传员工资料吗？"))) return;
    // The command holds pointers to the two connections, which belong to the session and this
    // window and so outlive the call.
    clockdb::UploadCommand upload{&sqlca, &kq_sql, session().configPath(), is_kqj, is_ip, is_data,
                                  {},     progress};
    // Only the rows now in the list are sent, so the current search decides whose data is
    // uploaded.
    for (long row = 1; row <= dw_1->rowCount(); ++row)
        upload.serials << dw_1->getItemString(row, QStringLiteral("rylsh"));
    clockdb::connectAndUpload(upload);
}

}  // namespace pelmo
