// A new salon's first month of attendance and pay on a workstation of 1366x768, from a database as the
// installation makes it: the organisation, two staff with their cards, a shift and its schedule, the
// attendance settings, a month of punches from a text file, the daily and monthly summaries, pay items,
// a category and its formula, the pay run and the pay sheet's figures. Every step is reached by its menu
// item, and whatever a step needs is offered by a window or named by a message. On both backends.
#include "attendance/collect/w_kq_sjhz.h"
#include "attendance/daily/w_kq_kqrb.h"
#include "attendance/monthly/w_kq_kqyb.h"
#include "attendance/punch/w_kq_kqrq.h"
#include "attendance/schedule/w_kq_kqpb.h"
#include "attendance/schedule/w_kq_pbxx.h"
#include "attendance/setup/w_kq_bcsj.h"
#include "attendance/setup/w_kq_jbcs.h"
#include "personnel/org/w_rs_bmks.h"
#include "personnel/org/w_rs_gszl.h"
#include "personnel/payroll/w_gz_bb_gzt.h"
#include "personnel/payroll/w_gz_gzjg.h"
#include "personnel/payroll/w_gz_gzjg1.h"
#include "personnel/payroll/w_gz_gzlb.h"
#include "personnel/payroll/w_gz_gzny.h"
#include "personnel/payroll/w_gz_gzxm.h"
#include "personnel/payroll/w_gz_jsgs.h"
#include "personnel/staff/w_rs_zyzl.h"
#include "runtime/core/gbk.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/report.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/program.h"
#include "support/frame_shots.h"

#include <functional>

#include <QDate>
#include <QDir>

using namespace pelmo;

namespace {

class FirstMonth : public test::LibrariesTest {
protected:
    /// Opens the window by its menu item, and checks that it lies inside the frame's work area.
    template <class W>
    W* open(const char* item, const char* className) {
        W* w = openFromMenu<W>(item, className);
        if (w) {
            EXPECT_TRUE(test::fitsWorkArea(*m_frame, *w));
        }
        return w;
    }
    void quit(const char* className) { closeWindow(className); }
    /// Whether a dialog fits the screen of 1366x768.
    static ::testing::AssertionResult fitsScreen(Window& d) {
        if (d.host()->width() <= 1366 && d.host()->height() <= 768) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << d.className().toStdString() << " " << d.host()->width() << "x" << d.host()->height();
    }

    /// The stored value of the entry the column's drop-down shows as `name`; "" when it offers none.
    static QString offered(DataView* dw, const QString& column, const QString& name) {
        const ViewColumn* c = dw->definition() ? dw->definition()->column(column) : nullptr;
        if (!c) return QString();
        for (const EditStyle::Item& i : c->edit.values)
            if (i.display == name) return i.stored.toString();
        if (DataStore* child = dw->getChild(column)) {
            child->retrieve({});
            for (long r = 1; r <= child->rowCount(); ++r)
                if (child->getItemString(r, c->edit.displayColumn) == name)
                    return child->getItemString(r, c->edit.dataColumn);
        }
        return QString();
    }
    /// Chooses the entry `name` in the column's drop-down, as the clerk does.
    static void pick(DataView* dw, long row, const char* column, const QString& name) {
        const QString code = offered(dw, QString::fromLatin1(column), name);
        ASSERT_FALSE(code.isEmpty()) << column << " offers no " << name.toStdString();
        // A list of values takes the entry as shown, a list of another view's rows its code.
        const bool values = !dw->definition()->column(QString::fromLatin1(column))->edit.values.isEmpty();
        type(dw, row, QString::fromLatin1(column), values ? name : code);
        ASSERT_EQ(dw->getItemString(row, QString::fromLatin1(column)), code) << column;
    }
    static void type(DataView* dw, long row, const QString& column, const QString& text) {
        dw->setRow(row);
        dw->setColumn(column);
        dw->setText(text);
        dw->acceptText();
    }
    QString text(const QString& sql, const Values& args = {}) { return committedValue(sql, args).toString(); }
    QString lastMessage() const { return messages->texts().value(messages->texts().size() - 1); }
    void answerDates(const QString& from, const QString& to) {
        whenOpened("w_kq_kqrq", [=](Window& d) {
            EXPECT_TRUE(fitsScreen(d));
            auto& dates = static_cast<w_kq_kqrq&>(d);
            dates.em_ks->setText(from);
            dates.em_js->setText(to);
            dates.cb_1->triggerClicked();
        });
    }
    void answerMonth(const QString& month) {
        whenOpened("w_gz_gzny", [month](Window& d) {
            EXPECT_TRUE(fitsScreen(d));
            auto& dialog = static_cast<w_gz_gzny&>(d);
            dialog.em_ny->setText(month);
            dialog.cb_1->triggerClicked();
        });
    }

    /// April 2024 from the time clock: 张三 every weekday 08:58 and 18:03, 李四 the same but absent on the
    /// 10th; the clock's text file, tab-separated.
    QString punchFile() {
        QString text;
        for (QDate d(2024, 4, 1); d.month() == 4; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5) continue;
            for (const char* card : {"1001", "1002"}) {
                if (QByteArray(card) == "1002" && d.day() == 10) continue;
                for (const char* time : {"085800", "180300"})
                    text += QStringLiteral("美发部\t%1\t%2%3\t01\t\t\t\t\r\n")
                                .arg(QString::fromLatin1(card), d.toString(QStringLiteral("yyyyMMdd")),
                                     QString::fromLatin1(time));
            }
        }
        const QString path = QDir(db->dir()).filePath(QStringLiteral("april.txt"));
        EXPECT_TRUE(writeTextFile(path, text, TextEncoding::Gbk));
        return path;
    }

    /// Every message shown since the last clear, one a line.
    QString told() const { return messages->texts().join(u'\n'); }

    /// [考勤班次]: a shift added in its form.
    void addShift(const QString& bcbh, const QString& bcmc, const QString& bcdm,
                  const QList<std::pair<const char*, const char*>>& more) {
        auto* w = open<w_kq_bcsj>("m_mf_k_5_6", "w_kq_bcsj");
        ASSERT_TRUE(w);
        w->cb_add_clicked();
        type(w->dw_2, 1, "bcbh", bcbh);
        type(w->dw_2, 1, "bcmc", bcmc);
        type(w->dw_2, 1, "bcdm", bcdm);
        for (const auto& [column, value] : more)
            type(w->dw_2, 1, QString::fromLatin1(column), QString::fromUtf8(value));
        w->cb_ok_clicked();
        EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        EXPECT_EQ(w->ii_action, 0);
        quit("w_kq_bcsj");
    }
    /// [考勤管理]-[考勤排班]: every staff member of the company ticked, April scheduled on their own shifts.
    void schedule() {
        auto* w = open<w_kq_kqpb>("m_mf_k_3", "w_kq_kqpb");
        ASSERT_TRUE(w);
        w->rb_1->setChecked(true);
        w->rb_1->triggerClicked();
        chooseNode(w->tv_bm, "美发店");
        w->tv_bm_doubleclicked();
        ASSERT_EQ(w->dw_6->rowCount(), 2);
        for (long r = 1; r <= w->dw_6->rowCount(); ++r) w->dw_6->setItem(r, "bz", "1");
        whenOpened("w_kq_pbxx", [](Window& d) {
            EXPECT_TRUE(fitsScreen(d));
            auto& dialog = static_cast<w_kq_pbxx&>(d);
            dialog.em_ksrq->setText("2024.04.01");
            dialog.em_jsrq->setText("2024.04.30");
            dialog.cb_1->triggerClicked();
        });
        w->cb_r_clicked();
        quit("w_kq_kqpb");
    }
    /// [职员资料]: every staff record modified in turn by `edit` and saved without a word.
    void modifyEachStaffRecord(const std::function<void(DataView*)>& edit) {
        auto* w = open<w_rs_zyzl>("m_mf_k_5_1", "w_rs_zyzl");
        ASSERT_TRUE(w);
        for (long r = 1; r <= w->dw_1->rowCount(); ++r) {
            w->dw_1->setRow(r);
            w->cb_b->triggerClicked();
            ASSERT_EQ(w->ii_action, 2);
            edit(w->dw_2);
            w->cb_yes->triggerClicked();
            EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        }
        quit("w_rs_zyzl");
    }
    /// [计算工资]: April computed, answering yes to the questions.
    void computeApril(w_gz_gzjg* w, bool again) {
        if (again) messages->answer(1, "的工资已经计算过, 需要重新计算工资吗？");
        answerMonth("2024.04");
        w->cb_cal->triggerClicked();
    }
    /// A row's columns as text, numbers with two places.
    QStringList row(const QString& sql, const Values& args) {
        Values r;
        session->sqlca.selectInto(sql, args, r);
        QStringList out;
        for (const Value& v : r) {
            const bool number = v.type() == Value::Type::Int || v.type() == Value::Type::Dec;
            out << (number ? v.toDecimal().toString(2) : v.toString());
        }
        return out;
    }
    /// A daily row: the two judgements, the hours attended and the hours absent.
    QStringList day(const char* kqrq, const char* name) {
        return row("SELECT kqjg1, kqjg2, cqsj, kgsj FROM kq_rr2024 WHERE kqrq = ? AND ygxm = ?",
                   {QString::fromLatin1(kqrq), QString::fromUtf8(name)});
    }
    /// April's monthly row: hours attended, days and hours of absence.
    QStringList month(const char* name) {
        return row("SELECT bycq, kg, kgsj FROM kq_yy2024 WHERE kqny = '202404' AND ygxm = ?",
                   {QString::fromUtf8(name)});
    }
    static void chooseNode(TreeView* tree, const QString& label) {
        const long item = tree->findItemByLabel(label);
        ASSERT_GT(item, 0) << label.toStdString();
        tree->selectItem(item);
    }

    w_mf_main* m_frame = nullptr;  // not owned
};

TEST_F(FirstMonth, FromAFreshInstallThroughAMonthOfPunchesToThePaySheet) {
    // Logging in on the fresh database; the frame at 1366x768.
    logIn(QStringLiteral("sa"));
    ASSERT_FALSE(HasFatalFailure());
    m_frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(m_frame);

    // [考勤管理]-[基础资料]-[公司资料]: the company.
    {
        auto* w = open<w_rs_gszl>("m_mf_k_5_a", "w_rs_gszl");
        ASSERT_TRUE(w);
        w->cb_add->triggerClicked();
        type(w->dw_2, 1, "gsbh", "1");
        type(w->dw_2, 1, "gsmc", "美发店");
        w->cb_ok->triggerClicked();
        EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        EXPECT_EQ(text("SELECT gsmc FROM rs_gszl WHERE gsbh = '01'"), "美发店");
        quit("w_rs_gszl");
    }

    // [部门资料]: a department under the company, chosen in the tree.
    {
        auto* w = open<w_rs_bmks>("m_mf_k_5_2", "w_rs_bmks");
        ASSERT_TRUE(w);
        chooseNode(w->tv_bm, "美发店");
        w->tv_bm_doubleclicked();
        w->cb_add->triggerClicked();
        ASSERT_EQ(w->ii_action, 1);
        type(w->dw_2, 1, "bmbh", "0101");
        type(w->dw_2, 1, "bmmc", "美发部");
        w->cb_ok->triggerClicked();
        EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        EXPECT_EQ(text("SELECT bmmc FROM rs_bmzl WHERE bmbh = '0101'"), "美发部");
        quit("w_rs_bmks");
    }

    // [考勤班次]: the day shift, 09:00 to 18:00 with an hour's rest; its punches per day follow its times.
    addShift("1", "白班", "A", {{"tsb1", "0900"}, {"txb1", "1800"}, {"xxsj", "60"}});
    EXPECT_EQ(text("SELECT dkcs FROM kq_bcsj WHERE bcbh = '01'"), "2");

    // [职员资料]: two staff with their cards, department and shift picked from the form's lists; the
    // joining date is left as the form offers it, today.
    {
        auto* w = open<w_rs_zyzl>("m_mf_k_5_1", "w_rs_zyzl");
        ASSERT_TRUE(w);
        for (const auto& [name, card] : {std::pair{"张三", "1001"}, {"李四", "1002"}}) {
            w->cb_a->triggerClicked();
            ASSERT_EQ(w->ii_action, 1);
            type(w->dw_2, 1, "ygxm", QString::fromUtf8(name));
            type(w->dw_2, 1, "ygkh", QString::fromLatin1(card));
            pick(w->dw_2, 1, "bmbh", "美发部");
            pick(w->dw_2, 1, "bcbh", "白班");
            w->cb_yes->triggerClicked();
            EXPECT_TRUE(told().isEmpty()) << told().toStdString();
            EXPECT_EQ(w->ii_action, 0);
        }
        EXPECT_EQ(committedValue("SELECT COUNT(*) FROM rs_ygzl WHERE bmbh = '0101' AND bcbh = '01'").toInt(),
                  2);
        quit("w_rs_zyzl");
    }

    // [考勤排班]: April on each one's shift. The rest Saturdays and Sundays need the rest shift, and the
    // run says where it is set; with it, the run again.
    schedule();
    EXPECT_TRUE(told().startsWith("共有2个员工已经成功排班!!!\n休息的周六日排了本人的班次"))
        << told().toStdString();
    EXPECT_TRUE(told().contains("请在[考勤管理]-[基础资料]-[考勤班次]中设一个名称为\"休息\"的班次"))
        << told().toStdString();
    messages->clear();
    addShift("2", "休息", "R", {});
    schedule();
    EXPECT_EQ(told(), "共有2个员工已经成功排班!!!");
    messages->clear();
    EXPECT_EQ(text("SELECT rq06 FROM kq_pb2024 WHERE kqyf = '202404' AND ygxm = '张三'"), "R");
    EXPECT_EQ(text("SELECT rq08 FROM kq_pb2024 WHERE kqyf = '202404' AND ygxm = '张三'"), "A");

    // [考勤卡记录]: the file import names the setting it needs and where it is set.
    const QString file = punchFile();
    {
        auto* w = open<w_kq_sjhz>("m_mf_k_6", "w_kq_sjhz");
        ASSERT_TRUE(w);
        w->cb_i->triggerClicked();
        EXPECT_TRUE(told().contains("请在[考勤管理]-[基础资料]-[考勤参数]中把RS_KQJ(考勤机类型)设为XK"))
            << told().toStdString();
        messages->clear();
        quit("w_kq_sjhz");
    }
    // [考勤参数]: the clock type listed with its default, set as the message says.
    {
        auto* w = open<w_kq_jbcs>("m_mf_k_5_9", "w_kq_jbcs");
        ASSERT_TRUE(w);
        long row = 0;
        for (long r = 1; r <= w->dw_1->rowCount(); ++r)
            if (w->dw_1->getItemString(r, "dmbh") == "RS_KQJ") row = r;
        ASSERT_GT(row, 0) << "the clock type is offered";
        EXPECT_EQ(w->dw_1->getItemString(row, "dmz"), "ZK");
        w->cb_modi_clicked();
        type(w->dw_1, row, "dmz", "XK");
        w->cb_ok_clicked();
        EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'RS_KQJ'"), "XK");
        quit("w_kq_jbcs");
    }
    // [考勤卡记录] again: April's punches from the clock's file.
    {
        auto* w = open<w_kq_sjhz>("m_mf_k_6", "w_kq_sjhz");
        ASSERT_TRUE(w);
        files->answer(file);
        messages->answer(1, "确实需要从文件" + file + "中导入打卡记录吗？");
        w->cb_i->triggerClicked();
        EXPECT_EQ(lastMessage(), "共导入考勤记录: 86 条");
        messages->clear();
        quit("w_kq_sjhz");
    }

    // [日报表维护]: April's daily summary. April lies before the joining dates: the summary says whose
    // punched days it did not keep and where the dates are set.
    {
        auto* w = open<w_kq_kqrb>("m_mf_k_7", "w_kq_kqrb");
        ASSERT_TRUE(w);
        answerDates("2024.04.01", "2024.04.30");
        w->cb_prn_clicked();
        EXPECT_TRUE(told().startsWith("本期考勤数据已经汇总完毕!!!")) << told().toStdString();
        EXPECT_TRUE(
            told().contains("(入职时间、离职时间在 职员资料 中设置):\n张三(0001): 22 天\n李四(0002): 21 天"))
            << told().toStdString();
        EXPECT_EQ(w->dw_6->rowCount(), 0);
        messages->clear();
        quit("w_kq_kqrb");
    }
    // [职员资料]: the joining dates typed.
    modifyEachStaffRecord([](DataView* form) { type(form, 1, "jbdwsj", "2024.03.01"); });
    if (HasFatalFailure()) return;
    // [日报表维护] again: 李四's missing day is an absence, the weekends rest.
    {
        auto* w = open<w_kq_kqrb>("m_mf_k_7", "w_kq_kqrb");
        ASSERT_TRUE(w);
        answerDates("2024.04.01", "2024.04.30");
        w->cb_prn_clicked();
        EXPECT_EQ(told(), "本期考勤数据已经汇总完毕!!!");
        messages->clear();
        EXPECT_EQ(w->dw_6->rowCount(), 60);
        EXPECT_EQ(day("20240410", "李四"), (QStringList{"旷工", "旷工", "0.00", "8.00"}));
        EXPECT_EQ(day("20240410", "张三"), (QStringList{"正常上班", "正常下班", "8.00", "0.00"}));
        EXPECT_EQ(day("20240413", "张三"), (QStringList{"休息", "休息", "0.00", "0.00"}));
        quit("w_kq_kqrb");
    }

    // [月报表维护]: April's monthly summary.
    {
        auto* w = open<w_kq_kqyb>("m_mf_k_8", "w_kq_kqyb");
        ASSERT_TRUE(w);
        messages->answer(1, "确实要汇总考勤月报表吗？");
        answerMonth("2024.04");
        w->cb_prn->triggerClicked();
        EXPECT_EQ(lastMessage(), "本期考勤月报表已经汇总完毕!!!");
        messages->clear();
        EXPECT_EQ(w->dw_6->rowCount(), 2);
        EXPECT_EQ(month("张三"), (QStringList{"176.00", "0.00", "0.00"}));
        EXPECT_EQ(month("李四"), (QStringList{"168.00", "1.00", "8.00"}));
        quit("w_kq_kqyb");
    }

    // [工资项目]: the hours worked, fed by the month's attendance hours picked from the list, and the pay.
    {
        auto* w = open<w_gz_gzxm>("m_mf_k_5_g", "w_gz_gzxm");
        ASSERT_TRUE(w);
        w->cb_add->triggerClicked();
        type(w->dw_1, 1, "jybh", "1");
        type(w->dw_1, 1, "jymc", "出勤时数");
        pick(w->dw_1, 1, "jylsh", "出勤总时数(时)");
        // Enter in the last column appends the next item.
        w->dw_1->setColumn("bz");
        w->dw_1->key(vk::Enter, 0);
        const long row = w->dw_1->rowCount();
        ASSERT_EQ(row, 2);
        type(w->dw_1, row, "jybh", "2");
        type(w->dw_1, row, "jymc", "应发工资");
        w->cb_ok->triggerClicked();
        EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        EXPECT_EQ(committedValue("SELECT COUNT(*) FROM xt_jyxh WHERE xhqz = '工资项目'").toInt(), 2);
        quit("w_gz_gzxm");
    }
    // [工资类别]: one category.
    {
        auto* w = open<w_gz_gzlb>("m_mf_k_5_h", "w_gz_gzlb");
        ASSERT_TRUE(w);
        w->cb_add->triggerClicked();
        type(w->dw_1, 1, "jybh", "1");
        type(w->dw_1, 1, "jymc", "计时人员");
        w->cb_ok->triggerClicked();
        EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        quit("w_gz_gzlb");
    }
    // [计算公式]: the category's formulas, filled from the pay items; the pay is 20.00 an hour.
    {
        auto* w = open<w_gz_jsgs>("m_mf_k_5_i", "w_gz_jsgs");
        ASSERT_TRUE(w);
        w->cb_add->triggerClicked();
        const int entry = w->ddlb_lb->findItem("[0001] 计时人员");
        ASSERT_GT(entry, 0);
        w->ddlb_lb->selectItem(entry);
        w->ddlb_lb_selectionchanged();
        ASSERT_EQ(w->dw_1->rowCount(), 2);
        const long pay = w->dw_1->find([](const RowRef& r) { return r.str("xmbh") == "0002"; }, 1, 2);
        ASSERT_GT(pay, 0);
        type(w->dw_1, pay, "jsgs", "[出勤时数]*20");
        w->cb_ok->triggerClicked();
        EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        EXPECT_EQ(text("SELECT jsgs FROM cw_gzxm WHERE gzbh = '0001' AND xmbh = '0002'"), "[出勤时数]*20");
        quit("w_gz_jsgs");
    }

    // [计算工资]: a run before the staff have their category names them and where it is set.
    auto* pay = open<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(pay);
    computeApril(pay, false);
    EXPECT_TRUE(told().contains("张三(0001): 未设置工资类别")) << told().toStdString();
    EXPECT_TRUE(told().contains("工资类别在 职员资料 中设置")) << told().toStdString();
    messages->clear();
    // [职员资料]: each one's category picked from the form's list.
    modifyEachStaffRecord([](DataView* form) { pick(form, 1, "gzjb", "计时人员"); });
    if (HasFatalFailure()) return;
    // [计算工资] again: the pay sheet holds April's hours and pay.
    computeApril(pay, true);
    EXPECT_EQ(lastMessage(), "2024年04月 的工资表已经计算完毕!!!\n考勤项目取自 月报表维护 (kq_yy2024)");
    EXPECT_FALSE(told().contains("未设置")) << told().toStdString();
    ASSERT_EQ(pay->dw_6->rowCount(), 2);
    EXPECT_EQ(pay->dw_6->text("g01_t"), "出勤时数");
    EXPECT_EQ(pay->dw_6->text("g02_t"), "应发工资");
    const QStringList sheet{pay->dw_6->getItemString(1, "ygxm"),
                            pay->dw_6->getItemDecimal(1, "g01").toString(2),
                            pay->dw_6->getItemDecimal(1, "g02").toString(2),
                            pay->dw_6->getItemString(2, "ygxm"),
                            pay->dw_6->getItemDecimal(2, "g01").toString(2),
                            pay->dw_6->getItemDecimal(2, "g02").toString(2)};
    EXPECT_EQ(sheet, (QStringList{"张三", "176.00", "3520.00", "李四", "168.00", "3360.00"}));
    EXPECT_TRUE(test::keepShot(*m_frame->mainWindow(), QStringLiteral("first-month-pay")));
    messages->clear();
    quit("w_gz_gzjg");

    // [工资条]: the payslips come from 工资总表; April computed in 计算工资 alone is said, with where.
    {
        auto* w = open<w_gz_bb_gzt>("m_mf_k_j", "w_gz_bb_gzt");
        ASSERT_TRUE(w);
        w->em_ny->setText("2024.04");
        w->em_ny_modified();
        EXPECT_EQ(told(),
                  "2024年04月的工资条取自[工资总表], 其中本月还没有工资; 本月工资是在[计算工资]中计算的。"
                  "请在[考勤管理]-[工资总表]中计算本月工资!!!");
        messages->clear();
        quit("w_gz_bb_gzt");
    }
    // [工资总表]: April computed on the pay table that holds every month.
    {
        auto* w = open<w_gz_gzjg1>("m_mf_k_f", "w_gz_gzjg1");
        ASSERT_TRUE(w);
        answerMonth("2024.04");
        w->cb_cal->triggerClicked();
        EXPECT_TRUE(lastMessage().startsWith("2024年04月 的工资表已经计算完毕!!!")) << told().toStdString();
        EXPECT_FALSE(told().contains("未设置")) << told().toStdString();
        EXPECT_EQ(w->dw_1->rowCount(), 2);
        messages->clear();
        quit("w_gz_gzjg1");
    }
    // [工资条]: April's payslips name the items over the amounts.
    {
        auto* w = open<w_gz_bb_gzt>("m_mf_k_j", "w_gz_bb_gzt");
        ASSERT_TRUE(w);
        w->em_ny->setText("2024.04");
        w->em_ny_modified();
        EXPECT_TRUE(told().isEmpty()) << told().toStdString();
        EXPECT_EQ(w->st_sl->text(), "2");
        const QString page = w->dw_1->document()->pageText(0).simplified();
        EXPECT_TRUE(page.contains("出勤时数 应发工资")) << page.toStdString();
        EXPECT_TRUE(page.contains("张三 176.00 3520.00")) << page.toStdString();
        EXPECT_TRUE(page.contains("李四 168.00 3360.00")) << page.toStdString();
    }
}

}  // namespace
