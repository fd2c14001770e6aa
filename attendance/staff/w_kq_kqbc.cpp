/*
 * Lets the user tick staff beside an organisation tree, then either gives the ticked staff one
 * attendance rule or copies their records to a second database. `list` holds the filter and the
 * ticks, so both actions take their rows from it and turn each row into a staff serial. The rule
 * comes from a dialog that answers through the session's `gs_find`; the export writes through
 * `kq_sql`, which is connected just for the run. Each action counts the records that succeeded and
 * reports that number.
 */
#include "attendance/staff/w_kq_kqbc.h"

#include "attendance/staff/staff_export.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/staff/attendance_rules.h"
#include "runtime/app/session.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kNotice = QStringLiteral("系统提示");
const QString kInfo = QStringLiteral("系统信息");
}  // namespace

w_kq_kqbc::w_kq_kqbc(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("班次设置"), parent) {
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    cb_s = create<Button>(QStringLiteral("cb_s"), QStringLiteral("&S 设置"));
    cb_t = create<Button>(QStringLiteral("cb_t"), QStringLiteral("&T 导出"));
    cb_quit1 = create<Button>(QStringLiteral("cb_quit1"), QStringLiteral("&Q 退 出"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_rs_zyzl_kq"));
    // All six are plain DataView pointers, so the compiler would not notice a changed order: the
    // tree's five sources come first, the view for the query dialog last.
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    st_sl->setTextColor(Qt::red);

    auto* search = new QHBoxLayout(gb_2);
    search->addWidget(st_xm);
    search->addWidget(sle_xm, 1);
    search->addWidget(st_sl);
    rowIn(gb_4, {cb_f, cb_s, cb_t, cb_quit1});
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_4);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(besideTree(tv_bm, {dw_6}, 3), 1);

    // Made after the controls it is attached to and before setFilter(), which dereferences it.
    list = kqstaff::attachList(*this, dw_6, sle_xm, st_sl, nullptr, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setFilter(*list);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0);
    cb_s->onClicked([this] { cb_s_clicked(); });
    cb_t->onClicked([this] { cb_t_clicked(); });
    cb_quit1->onClicked([this] { close(); });
}

// Defined here because `kq_sql` owns a Transaction that the header only declares, and unique_ptr
// needs the complete type to delete it.
w_kq_kqbc::~w_kq_kqbc() = default;

void w_kq_kqbc::open() {
    f_resize(*this);
    list->clearNode();
    kq_sql = std::make_unique<Transaction>(QStringLiteral("kq_sql"));
    bindViews({dw_6});
    openTree();
}

void w_kq_kqbc::onClose() {
    // The pointer is null until open() has run, hence the check before asking for the connection.
    if (kq_sql && kq_sql->isConnected()) kq_sql->disconnect();
    kq_sql.reset();
}

void w_kq_kqbc::wf_dw_find() { list->wf_dw_find(); }

void w_kq_kqbc::cb_s_clicked() {
    if (list->tickedRows().isEmpty()) {
        messageBox(kNotice, QStringLiteral("请先选择需要设置考勤班次的员工!!!"));
        return;
    }
    str_data& gs_find = session().gs_find;
    // `gs_find` is shared through the session, so an answer left by an earlier dialog could
    // otherwise be taken for this one's.
    kqdialog::clearAnswer(gs_find);
    openWindow(QStringLiteral("w_kq_kqgz"));
    const auto rule = kqrules::ruleOfAnswer(gs_find);
    // Without a rule nothing is written and no message appears.
    if (!rule) return;
    Transaction& sqlca = session().sqlca;
    const QString name = kqrules::shiftName(sqlca, rule->bcbh);
    long set = 0;
    for (long row : list->tickedRows()) {
        list->progress(row);
        // Counts successes, not ticks: with 5 rows ticked and 2 for which applyRule() returns
        // false, the message says 3.
        if (kqrules::applyRule(sqlca, list->rylsh(row), *rule)) ++set;
    }
    if (set > 0) {
        wf_dw_find();
        messageBox(kNotice,
                   QStringLiteral("共有%1个员工的班次 [%2] 已经设置完毕!!!").arg(set).arg(name.trimmed()));
    } else {
        messageBox(kNotice, QStringLiteral("没有选定可以设置班次的员工!!!"));
    }
}

void w_kq_kqbc::cb_t_clicked() {
    if (list->tickedRows().isEmpty()) {
        messageBox(kNotice, QStringLiteral("请先选择需要导出的员工!!!"));
        return;
    }
    if (!kq_sql) kq_sql = std::make_unique<Transaction>(QStringLiteral("kq_sql"));
    // Connecting comes before the question, so nobody confirms an export that cannot run. From
    // here on each way out has to disconnect.
    if (kq_sql->connect(kqexport::settings(session().configPath())) != 0) {
        messageBox(kInfo, QStringLiteral("未能连接到数据库，不能导出资料!!!"));
        return;
    }
    // Answer 1 is Yes; with any other answer nothing is exported.
    if (messageBox(kInfo, QStringLiteral("确实需要导导出员工资料吗？"), Icon::Question, Buttons::YesNo, 2) !=
        1) {
        kq_sql->disconnect();
        return;
    }
    Transaction& sqlca = session().sqlca;
    long exported = 0;
    for (long row : list->tickedRows()) {
        list->progress(row);
        if (kqexport::exportOne(sqlca, *kq_sql, list->rylsh(row)) == kqexport::Outcome::Exported) ++exported;
    }
    if (exported > 0)
        messageBox(kNotice, QStringLiteral("共有%1个员工的资料已经导出完毕!!!").arg(exported));
    else
        messageBox(kNotice, QStringLiteral("没有选定可以导出资料的员工!!!"));
    kq_sql->disconnect();
}

}  // namespace pelmo
