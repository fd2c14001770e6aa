#include "attendance/register/w_kq_kqjl.h"

#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_printing.h"
#include "base/functions/f_resize.h"
#include "base/staff/registrations.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kNotice = QStringLiteral("系统提示");
const QString kInfo = QStringLiteral("系统信息");

QString shownDate(const QString& yyyymmdd) {
    return yyyymmdd.mid(0, 4) + u'.' + yyyymmdd.mid(4, 2) + u'.' + yyyymmdd.mid(6, 2);
}
}  // namespace

w_kq_kqjl::w_kq_kqjl(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("考勤登记"), parent) {
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    rb_1 = create<RadioButton>(QStringLiteral("rb_1"), QStringLiteral("职员"));
    rb_2 = create<RadioButton>(QStringLiteral("rb_2"), QStringLiteral("记录"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    cb_r = create<Button>(QStringLiteral("cb_r"), QStringLiteral("&R 登记"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打印"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    cb_quit1 = create<Button>(QStringLiteral("cb_quit1"), QStringLiteral("&Q 退 出"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_rs_zyzl_kq"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("d_kq_kqjl"));
    dw_8 = create<DataView>(QStringLiteral("dw_8"), QStringLiteral("r_kq_kqjl"));
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_3 = create<GroupBox>(QStringLiteral("gb_3"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_8->setVisible(false);
    rb_1->setChecked(true);
    st_sl->setTextColor(Qt::red);

    auto* filters = new QHBoxLayout(gb_2);
    filters->addWidget(st_2);
    filters->addWidget(em_ksrq);
    filters->addWidget(em_jsrq);
    filters->addWidget(st_xm);
    filters->addWidget(sle_xm, 1);
    auto* modes = new QHBoxLayout(gb_3);
    modes->addWidget(rb_1);
    modes->addWidget(rb_2);
    rowIn(gb_4, {cb_r, cb_print, cb_f, cb_quit1});
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_3);
    top->addWidget(st_sl);
    top->addWidget(gb_4);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(besideTree(tv_bm, {dw_6, dw_7}, 3), 1);

    list = kqstaff::attachList(*this, dw_6, sle_xm, st_sl, dw_7, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setFilter(*list);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setNameBox(sle_xm, true);
    setQueryButton(cb_f, dw_0);
    setPeriod(em_ksrq, em_jsrq);
    dw_7->setReadOnly(true);
    dw_7->onDoubleClicked([this](long, const QString&) { dw_7_doubleclicked(); });
    setListChoice(rb_1, rb_2, dw_7, [this] { wf_dw_kqjl(); });
    cb_r->onClicked([this] { cb_r_clicked(); });
    cb_print->onClicked([this] { cb_print_clicked(); });
    cb_quit1->onClicked([this] { close(); });
}

w_kq_kqjl::~w_kq_kqjl() = default;

void w_kq_kqjl::open() {
    f_resize(*this);
    list->clearNode();
    const QDate today = Clock::instance().now().date();
    openPeriod(QDate(today.year(), today.month(), 1), today);
    sle_xm->clear();
    bindViews({dw_6, dw_7, dw_8});
    openTree();
    ii_action = 0;
}

void w_kq_kqjl::wf_dw_find() { list->wf_dw_find(); }

void w_kq_kqjl::wf_dw_kqjl() {
    Transaction& sqlca = session().sqlca;
    const kqstaff::Query q =
        kqregister::listQuery(sqlca, is_ksrq, is_jsrq, list->filter(), dw_7->dataStore()->columnNames());
    for (DataView* view : {dw_7, dw_8}) retrieveList(sqlca, *view, q);
    dw_8->setText(QStringLiteral("t_gsmc"), session().gs_gsmc);
    dw_8->setText(QStringLiteral("t_xfmc"), QStringLiteral("职员考勤记录表"));
    dw_8->setText(QStringLiteral("t_rq"), shownDate(is_ksrq) + QStringLiteral("---") + shownDate(is_jsrq));
    list->showSecond();
    rb_2->setChecked(true);  // the choice says what the list shows
    list->is_where = Condition();
}

void w_kq_kqjl::cb_r_clicked() {
    const QList<long> ticked = list->tickedRows();
    if (!rb_1->isChecked() || ticked.isEmpty()) {
        messageBox(kNotice, QStringLiteral("请先选择需要登记考勤事项的员工!!!"));
        return;
    }
    str_data& gs_find = session().gs_find;
    // The dialog opens on a day of the period the window shows: today when it lies in it, else the first.
    const QDate from = datetext::toDate(is_ksrq), to = datetext::toDate(is_jsrq);
    QDate day = Clock::instance().now().date();
    if (from.isValid() && (day < from || (to.isValid() && day > to))) day = from;
    kqdialog::offerDays(gs_find, day, day);
    openWindow(QStringLiteral("w_kq_kqxx"));
    if (gs_find.scode.isEmpty()) return;
    const kqregister::Range range{gs_find.sname, gs_find.sfilter, gs_find.svalue, gs_find.wtitle};
    const QString kqbm = gs_find.dwname;
    Transaction& sqlca = session().sqlca;
    const QString name = kqregister::itemName(sqlca, kqbm).trimmed();
    const QDateTime now = Clock::instance().now();
    const QString rq = now.toString(QStringLiteral("yyyyMMdd"));
    const QString sj = now.toString(QStringLiteral("HH:mm:ss"));
    long registered = 0;
    for (long row : ticked) {
        list->progress(row);
        if (gs_find.scode != u"1") continue;
        if (kqregister::registerItem(sqlca, list->rylsh(row), kqbm, range, rq, sj, session().gs_pname) ==
            kqregister::Outcome::Registered)
            ++registered;
    }
    if (registered > 0) {
        wf_dw_kqjl();
        messageBox(kNotice, QStringLiteral("共有%1个员工的%2记录已经登记成功!!!").arg(registered).arg(name));
    } else {
        wf_dw_find();
        messageBox(kNotice, QStringLiteral("没有选定可以登记%1信息的员工!!!").arg(name));
    }
}

void w_kq_kqjl::cb_print_clicked() {
    if (rb_2->isChecked() && dw_8->rowCount() > 0 &&
        messageBox(kInfo, QStringLiteral("需要打印考勤记录吗？"), Icon::Question, Buttons::YesNo, 2) == 1) {
        if (f_printing(reportName(QString()), *dw_8) < 0) {
            messageBox(kNotice, f_print_error());
            return;
        }
    }
    dw_7->setFocus();
}

void w_kq_kqjl::dw_7_doubleclicked() {
    const long row = dw_7->getRow();
    if (row < 1 || row > dw_7->rowCount()) return;
    const QString rylsh = dw_7->getItemString(row, QStringLiteral("rylsh"));
    const kqregister::Range range{
        dw_7->getItemString(row, QStringLiteral("qsrq")), dw_7->getItemString(row, QStringLiteral("qssj")),
        dw_7->getItemString(row, QStringLiteral("zzrq")), dw_7->getItemString(row, QStringLiteral("zzsj"))};
    // The row asked about is the one highlighted, and the question names whose items over which days:
    // every item of the range goes with it.
    dw_7->highlightRow(row);
    QStringList items = kqregister::itemsOfRange(session().sqlca, rylsh, range);
    if (items.isEmpty()) items << dw_7->getItemString(row, QStringLiteral("kqbm")).trimmed();
    const QString question =
        QStringLiteral("确实要删除%1(%2)的%3登记(%4 %5 至 %6 %7)吗？")
            .arg(dw_7->getItemString(row, QStringLiteral("ygxm")).trimmed(),
                 dw_7->getItemString(row, QStringLiteral("ygbh")).trimmed(), items.join(QStringLiteral("、")),
                 datetext::display(range.qsrq), range.qssj.trimmed(), datetext::display(range.zzrq),
                 range.zzsj.trimmed());
    if (messageBox(kInfo, question, Icon::Question, Buttons::YesNo, 2) != 1) return;
    if (kqregister::deleteRange(session().sqlca, rylsh, range) < 0) {
        const QString failed = QStringLiteral("删除失败，原记录保持不变!!!");
        saveFailureBox(session().sqlca, failed, failed);
        return;
    }
    // Out of the list without a new query (the count follows it); the printed list keeps what it showed.
    dw_7->dataStore()->rowsDiscard(row, row, Buffer::Primary);
    messageBox(kNotice, QStringLiteral("当前登记项目已经删除!!!"));
}

}  // namespace pelmo
