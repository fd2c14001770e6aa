#include "base/codes/w_cy_bcsj.h"
#include "base/codes/w_cy_bfmc.h"
#include "base/codes/w_cy_cplb.h"
#include "base/codes/w_cy_ctmc.h"
#include "base/codes/w_cy_jldw.h"
#include "base/codes/w_cy_yhbz.h"
#include "base/codes/w_xt_dmb.h"
#include "base/codes/w_xt_fkfs.h"
#include "base/codes/w_xt_zwmc.h"
#include "frontdesk/catalog/w_mf_cpzl.h"
#include "frontdesk/catalog/w_mf_fwyxm.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/catalog_db.h"
#include "support/catalog_window.h"
#include "support/dbfaults.h"

#include <QApplication>
#include <QStandardItemModel>

using namespace pelmo;

namespace {

// A salon set up from a fresh installation through its own windows, as a new user would.
class CodeLists : public test::CatalogWindowTest {
protected:
    template <class W>
    W* open(const char* item, const char* className) {
        W* w = openFromMenu<W>(item, className);
        EXPECT_TRUE(w) << className;
        return w;
    }
    QStringList rows(const QString& sql, const Values& args = {}) {
        Transaction other(QStringLiteral("other"));
        EXPECT_EQ(other.connect(db->params()), 0);
        QStringList out;
        for (const Values& r : other.selectAll(sql, args)) {
            QStringList cells;
            for (const Value& v : r) cells << v.toString();
            out << cells.join(u'|');
        }
        return out;
    }
};

}  // namespace

TEST_F(CodeLists, AFreshSalonIsSetUpThroughItsWindowsAndAnItemIsAdded) {
    // Venues: the installation's venue 01 is there; a second one is added, its code given its zeros.
    auto* venues = open<w_cy_ctmc>("m_mf_s_1", "w_cy_ctmc");
    ASSERT_TRUE(venues);
    EXPECT_EQ(venues->dw_1->rowCount(), 1);
    addRow(venues, {{"ctbm", "2"}, {"ctmc", "分店"}});
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(rows("SELECT ctbm, ctmc, czrq FROM cy_ctmc ORDER BY ctbm").last(), "02|分店|20240506");
    closeWindow("w_cy_ctmc");

    // Categories of venue 01 on three levels; a code without its parent is refused, naming it.
    auto* categories = open<w_cy_cplb>("m_mf_a_3", "w_cy_cplb");
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->is_key, "01");
    EXPECT_EQ(categories->ddlb_1->text(), "[01] 美发店");
    addRow(categories, {{"lbbm", "1"}, {"lbmc", "美发"}});
    addRow(categories, {{"lbbm", "0101"}, {"lbmc", "剪发"}});
    addRow(categories, {{"lbbm", "010101"}, {"lbmc", "男士剪发"}});
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    addRow(categories, {{"lbbm", "0201"}, {"lbmc", "无上级"}});
    EXPECT_EQ(messages->texts().last(), "上级类别 02 不存在，请先增加上级类别!!!");
    EXPECT_EQ(categories->ii_action, 1);
    categories->cb_cancel->triggerClicked();
    EXPECT_EQ(rows("SELECT lbbm, lbbh, lbmc FROM cy_cplb WHERE ctbm = '01' ORDER BY lbbm"),
              (QStringList{"01|0101|美发", "0101|010101|剪发", "010101|01010101|男士剪发"}));
    closeWindow("w_cy_cplb");

    auto* units = open<w_cy_jldw>("m_mf_a_4", "w_cy_jldw");
    ASSERT_TRUE(units);
    addRow(units, {{"dwbm", "1"}, {"dwmc", "次"}});
    EXPECT_EQ(rows("SELECT dwbm, dwmc FROM cy_jldw"), QStringList{"01|次"});
    closeWindow("w_cy_jldw");

    auto* positions = open<w_cy_bfmc>("m_mf_s_2", "w_cy_bfmc");
    ASSERT_TRUE(positions);
    addRow(positions, {{"th", "1"}, {"mc", "一号房"}, {"zdxf", "50"}});
    EXPECT_EQ(rows("SELECT ctbm, th, mc, zdxf, zt00 FROM cy_bfmc").first().replace(".00", ""),
              "01|01|一号房|50|VC");
    closeWindow("w_cy_bfmc");

    // Shifts: times typed "hh:mm" are stored "hhmm"; an hour past 23 is refused, naming the field.
    auto* shifts = open<w_cy_bcsj>("m_mf_s_3", "w_cy_bcsj");
    ASSERT_TRUE(shifts);
    addRow(shifts, {{"bcbh", "1"}, {"bcmc", "早班"}, {"qssj", "08:00"}, {"jssj", "25:00"}});
    EXPECT_EQ(messages->texts().last(), "结束时间输入无效，应为00:00到23:59!!!");
    type(shifts->dw_1, shifts->dw_1->getRow(), "jssj", "14:00");
    shifts->cb_ok->triggerClicked();
    EXPECT_EQ(shifts->ii_action, 0);
    EXPECT_EQ(rows("SELECT bcbh, bcmc, qssj, jssj FROM cy_bcsj WHERE ctbm = '01'"),
              QStringList{"01|早班|0800|1400"});
    closeWindow("w_cy_bcsj");

    auto* timeSlots = open<w_cy_yhbz>("m_mf_s_4", "w_cy_yhbz");
    ASSERT_TRUE(timeSlots);
    // A slot prices at a level the catalogue captions its prices with, or at none (by its rate alone).
    DataStore* levels = timeSlots->dw_1->getChild("yhmc");
    ASSERT_TRUE(levels);
    QStringList offered;
    for (long r = 1; r <= levels->rowCount(); ++r) offered << levels->getItemString(r, "mc");
    EXPECT_EQ(offered, (QStringList{"无", "会员价", "优惠价", "促销价"}));
    addRow(timeSlots, {{"qssj", "10:00"}, {"zzsj", "12:00"}, {"yhmc", "会员价"}, {"yhl", "0.8"}});
    EXPECT_EQ(rows("SELECT qssj, zzsj, yhmc FROM cy_yhbz WHERE ctbm = '01'"), QStringList{"1000|1200|02"});
    closeWindow("w_cy_yhbz");

    // Cash, which the settings name, is there already.
    auto* payments = open<w_xt_fkfs>("m_mf_s_5", "w_xt_fkfs");
    ASSERT_TRUE(payments);
    addRow(payments, {{"fsbh", "2"}, {"fsmc", "银联卡"}});
    EXPECT_EQ(rows("SELECT fsbh, fsmc FROM xt_fkfs ORDER BY fsbh"), (QStringList{"01|现金", "02|银联卡"}));
    closeWindow("w_xt_fkfs");

    auto* codes = open<w_xt_dmb>("m_mf_s_a", "w_xt_dmb");
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->is_key, "职位名称");
    addRow(codes, {{"bm", "1"}, {"mc", "技师"}});
    EXPECT_EQ(rows("SELECT xm, bm, mc FROM xt_dmb WHERE mc = '技师'"), QStringList{"职位名称|01|技师"});
    for (int i = 1; i <= codes->ddlb_1->totalItems(); ++i)
        EXPECT_NE(codes->ddlb_1->text(i), "权限级别");  // the levels have their own window
    closeWindow("w_xt_dmb");
    EXPECT_TRUE(messages->texts().size() == 2) << messages->texts().join("\n").toStdString();

    // The catalogue now shows the categories and takes an item under the third level.
    auto* catalog = openFromMenu<w_mf_cpzl>("m_mf_a_1", "w_mf_cpzl");
    ASSERT_TRUE(catalog);
    const QList<long> top = catalog->tv_lb->childItems(0);
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(catalog->tv_lb->label(top.first()), "项目类别");
    catalog->cb_add->triggerClicked();
    type(catalog->dw_2, 1, "lbbm", "男士剪发");
    EXPECT_EQ(catalog->dw_2->getItemString(1, "lbbm"), "01010101");
    type(catalog->dw_2, 1, "zwmc", "男士短发");
    type(catalog->dw_2, 1, "dwbh", "次");
    messages->clear();
    catalog->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(rows("SELECT lbbm, zwmc, dwbh FROM cy_cpzl"), QStringList{"01010101|男士短发|01"});
    long node = top.first();
    for (int level = 0; level < 3; ++level) {
        const QList<long> below = catalog->tv_lb->childItems(node);
        ASSERT_EQ(below.size(), 1) << level;
        node = below.first();
    }
    EXPECT_EQ(catalog->tv_lb->label(node), "男士剪发");
    catalog->tv_lb->selectItem(node);
    catalog->tv_lb_doubleclicked();
    ASSERT_EQ(catalog->dw_1->rowCount(), 1);
    EXPECT_EQ(catalog->dw_1->getItemString(1, "zwmc"), "男士短发");
}

// "[&2] 职位名称" edits the job titles alone; the staff list's 职位名称 offers what was entered.
// Both rates of a time slot are used between 0 and 1 only: one outside is refused naming its field, and
// the row stays as typed for correcting. A slot prices at its level (优惠类别) where it has no rate: it
// needs none; and by its rate alone where it has no level: it needs none of those either.
TEST_F(CodeLists, ATimeSlotsRatesAreCheckedAsUsedAndARefusedRowStaysAsTyped) {
    auto* w = open<w_cy_yhbz>("m_mf_s_4", "w_cy_yhbz");
    ASSERT_TRUE(w);
    const struct {
        const char* start;
        const char* level;
        const char* rate;    // "" left empty
        const char* charge;  // "" left empty
        const char* told;    // nullptr: saved
    } cases[] = {
        {"08:00", "会员价", "0.9", "10", "服务费率输入无效，应为0到1!!!"},
        {"08:00", "会员价", "0.9", "-0.1", "服务费率输入无效，应为0到1!!!"},
        {"08:00", "会员价", "1.5", "0.1", "优惠率输入无效，应为0到1!!!"},
        {"08:00", "会员价", "-0.5", "", "优惠率输入无效，应为0到1!!!"},
        {"08:00", "会员价", "0.9", "1", nullptr},
        {"10:00", "优惠价", "", "0.1", nullptr},  // priced at the level alone
        {"12:00", "促销价", "0", "", nullptr},
        {"14:00", "无", "0.8", "", nullptr},  // by the rate alone
        {"16:00", "", "", "0.1", nullptr},    // the service charge alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.rate + " " + c.charge);
        messages->clear();
        QList<std::pair<QString, QString>> typed{
            {"qssj", c.start}, {"zzsj", QString::fromLatin1(c.start).replace(":00", ":59")}};
        if (*c.level) typed.append(std::pair<QString, QString>("yhmc", QString::fromUtf8(c.level)));
        if (*c.rate) typed.append(std::pair<QString, QString>("yhl", c.rate));
        if (*c.charge) typed.append(std::pair<QString, QString>("fwf", c.charge));
        addRow(w, typed);
        const long row = w->dw_1->getRow();
        if (c.told) {
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.told)});
            EXPECT_EQ(w->ii_action, 1) << "still being added";
            EXPECT_EQ(w->dw_1->getItemString(row, "qssj"), QString::fromLatin1(c.start).remove(u':'));
            if (*c.charge) {
                EXPECT_EQ(w->dw_1->getItemDecimal(row, "fwf"), Decimal::fromString(c.charge));
            }
            if (*c.rate) {
                EXPECT_EQ(w->dw_1->getItemDecimal(row, "yhl"), Decimal::fromString(c.rate));
            }
            EXPECT_EQ(count("SELECT count(*) FROM cy_yhbz"), 0);
            w->cb_cancel->triggerClicked();
            continue;
        }
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
        EXPECT_EQ(w->ii_action, 0);
    }
    // The rows saved, rates as numbers ("-" for none).
    QStringList saved;
    Transaction other(QStringLiteral("other"));
    ASSERT_EQ(other.connect(db->params()), 0);
    for (const Values& r :
         other.selectAll("SELECT qssj, yhmc, yhl, fwf FROM cy_yhbz WHERE ctbm = '01' ORDER BY qssj")) {
        auto rate = [](const Value& v) {
            return v.isNull() ? QStringLiteral("-") : v.toDecimal().toString(2);
        };
        saved << r[0].toString() + u'|' + r[1].toString() + u'|' + rate(r[2]) + u'|' + rate(r[3]);
    }
    EXPECT_EQ(saved, (QStringList{"0800|02|0.90|1.00", "1000|03|-|0.10", "1200|04|0.00|-", "1400||0.80|-",
                                  "1600||-|0.10"}));
}

// Typed and clicked as a user does: a rate refused at 确认 leaves the cursor in the refused cell (not in the
// field typed last), where the correction is typed and then saved.
TEST_F(CodeLists, ARefusedRateOfATimeSlotPutsTheCursorInItsCell) {
    auto* w = open<w_cy_yhbz>("m_mf_s_4", "w_cy_yhbz");
    ASSERT_TRUE(w);
    test::activate(w);
    test::clickWithFocus(w->cb_add);
    test::processEvents();
    ASSERT_EQ(w->ii_action, 1);
    const long row = w->dw_1->getRow();
    type(w->dw_1, row, "yhmc", "会员价");  // picked from its list
    ASSERT_TRUE(w->dw_1->setColumn("qssj"));
    w->dw_1->setFocus();
    test::processEvents();
    test::typeText("0800");
    test::pressKey(vk::Tab);
    test::typeText("0859");
    test::pressKey(vk::Tab);
    test::pressKey(vk::Tab);
    test::typeText("1.5");
    test::pressKey(vk::Tab);
    test::typeText("0.1");
    test::processEvents();
    {
        test::OnScreenMessages boxes;
        test::clickWithFocus(w->cb_ok);
        test::processEvents();
        EXPECT_EQ(boxes.texts, QStringList{"优惠率输入无效，应为0到1!!!"});
    }
    test::activate(w);
    test::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && w->dw_1->isAncestorOf(focus));
    EXPECT_EQ(focus->objectName(), "yhl");
    EXPECT_EQ(w->dw_1->getColumnName(), "yhl");
    EXPECT_EQ(w->dw_1->getRow(), row);
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->dw_1->getItemDecimal(row, "fwf"), Decimal::fromString("0.1"));
    {
        test::OnScreenMessages boxes;
        test::typeText("0.9");
        test::pressKey(vk::Tab);
        test::clickWithFocus(w->cb_ok);
        test::processEvents();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    }
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(rows("SELECT qssj, zzsj, yhmc FROM cy_yhbz WHERE ctbm = '01'"), QStringList{"0800|0859|02"});
    EXPECT_EQ(committedValue("SELECT yhl FROM cy_yhbz").toDecimal(), Decimal::fromString("0.9"));
    EXPECT_EQ(committedValue("SELECT fwf FROM cy_yhbz").toDecimal(), Decimal::fromString("0.1"));
}

// A payment method that a setting or a bill uses is not deleted; the refusal names the setting as the
// settings window labels it and the bill by the number its screens and receipts show.
TEST_F(CodeLists, APaymentMethodInUseIsNamedAsTheSettingsPageAndTheScreensNameIt) {
    exec("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('03', '计次卡'), ('04', '支票')");
    setting("XT_QQFK", "03");
    setting("XT_HYCZ", "04");
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, jzbz, rq, jsfs) VALUES ('MF26122701010004', "
        "'MF26122701010004', '01', '01', '8', '20261227', '计次卡')");
    auto* w = open<w_xt_fkfs>("m_mf_s_5", "w_xt_fkfs");
    ASSERT_TRUE(w);
    const struct {
        const char* code;
        const char* told;
    } cases[] = {
        {"03",
         "编号 03 正在使用，不能删除或修改:\n系统参数 [付款方式] 计次卡付款\n消费单 2701010004 "
         "2026.12.27!!!"},
        {"04", "编号 04 正在使用，不能删除或修改:\n系统参数 [会员卡] 会员卡充值!!!"},
    };
    for (const auto& c : cases) {
        const long row = w->dw_1->find([&](const RowRef& r) { return r.str("fsbh") == c.code; }, 1, 0);
        ASSERT_GT(row, 0);
        w->dw_1->setRow(row);
        messages->clear();
        w->cb_dele->triggerClicked();
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.told)});
    }
    EXPECT_EQ(count("SELECT count(*) FROM xt_fkfs WHERE fsbh IN ('03', '04')"), 2);
}

TEST_F(CodeLists, TheJobTitlesOpenFromTheStaffMenuAndFillTheStaffList) {
    auto* titles = open<w_xt_zwmc>("m_mf_f_2", "w_xt_zwmc");
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->st_title->text(), "职位名称");
    EXPECT_EQ(titles->is_key, "职位名称");
    ASSERT_EQ(titles->ddlb_1->totalItems(), 1);
    addRow(titles, {{"bm", "1"}, {"mc", "店长"}});
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(rows("SELECT xm, bm, mc, lb FROM xt_dmb WHERE mc = '店长'"),
              QStringList{"职位名称|01|店长|系统"});
    closeWindow("w_xt_zwmc");

    auto* staff = open<w_mf_fwyxm>("m_mf_f_1", "w_mf_fwyxm");
    ASSERT_TRUE(staff);
    DataStore* offered = staff->dw_1->getChild("zwjb");
    ASSERT_TRUE(offered);
    offered->retrieve();
    ASSERT_EQ(offered->rowCount(), 1);
    EXPECT_EQ(offered->getItemString(1, "mc"), "店长");
}

// Codes repeat without regard to the case of Latin letters, and a digit code is compared with its zeros.
TEST_F(CodeLists, RepeatedCodesAreRefusedAsTheyAreTyped) {
    auto* payments = open<w_xt_fkfs>("m_mf_s_5", "w_xt_fkfs");
    ASSERT_TRUE(payments);
    addRow(payments, {{"fsbh", "1"}, {"fsmc", "现金"}});
    addRow(payments, {{"fsbh", "a1"}, {"fsmc", "支票"}});
    const struct {
        const char* typed;
        bool repeated;
    } cases[] = {{"01", true}, {"1", true}, {"A1", true}, {"a1", true}, {"2", false}};
    for (const auto& c : cases) {
        messages->clear();
        payments->cb_add->triggerClicked();
        const long row = payments->dw_1->getRow();
        type(payments->dw_1, row, "fsbh", QString::fromLatin1(c.typed));
        EXPECT_EQ(!messages->texts().isEmpty() && messages->texts().last() == "编码不能重复!!!", c.repeated)
            << c.typed;
        EXPECT_EQ(payments->dw_1->getItemString(row, "fsbh").isEmpty(), c.repeated) << c.typed;
        payments->cb_cancel->triggerClicked();
    }
    EXPECT_EQ(rows("SELECT fsbh FROM xt_fkfs ORDER BY fsbh"), (QStringList{"01", "a1"}));

    // A code another workstation saved meanwhile, in the other case: refused at confirm, cursor on it.
    messages->clear();
    payments->cb_add->triggerClicked();
    const long row = payments->dw_1->getRow();
    type(payments->dw_1, row, "fsbh", "B2");
    type(payments->dw_1, row, "fsmc", "挂帐");
    {
        Transaction other(QStringLiteral("other"));
        ASSERT_EQ(other.connect(db->params()), 0);
        ASSERT_GE(other.execute("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('b2', '别处')"), 0);
        ASSERT_EQ(other.commit(), 0);
    }
    payments->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    EXPECT_EQ(payments->ii_action, 1);
    EXPECT_EQ(payments->dw_1->getRow(), row);
    EXPECT_EQ(payments->dw_1->getColumnName(), "fsbh");
    EXPECT_EQ(rows("SELECT fsbh FROM xt_fkfs ORDER BY fsbh"), (QStringList{"01", "a1", "b2"}));
}

// A code that stored rows use is neither deleted nor changed; the message names the rows. Unused codes go.
TEST_F(CodeLists, ACodeInUseIsNotDeletedAndTheRowsThatUseItAreNamed) {
    exec(
        "INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', '01', '0101', '美发'), "
        "('01', '0101', '010101', '剪发'), ('01', '02', '0102', '美容')");
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, zwmc, dwbh) VALUES ('0100001', '01', '00001', "
        "'010101', "
        "'男士短发', '01')");
    exec("INSERT INTO cy_jldw (dwbm, dwmc) VALUES ('01', '次'), ('02', '瓶')");
    exec(
        "INSERT INTO cy_bfmc (ctbm, th, mc, zt00) VALUES ('01', '01', '一号房', 'OC'), ('01', '02', "
        "'二号房', 'VC')");
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, jzbz, rq) VALUES ('B1', 'B1', '01', '01', '0', "
        "'20240506')");
    exec("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('02', '支票')");  // beside the installed [01] 现金
    setting("XT_FKFS", "01");

    // Deletes a code; `unused` answers the question that only a code in use does not get.
    auto removeCode = [&](CodeListWindow* w, const QString& column, const QString& code,
                          bool unused = false) {
        const long row = w->dw_1->find([&](const RowRef& r) { return r.str(column) == code; }, 1, 0);
        EXPECT_GT(row, 0) << code.toStdString();
        w->dw_1->setRow(row);
        messages->clear();
        if (unused) messages->answer(1, "确实要删除当前记录吗？");
        w->cb_dele->triggerClicked();
    };

    auto* categories = open<w_cy_cplb>("m_mf_a_3", "w_cy_cplb");
    ASSERT_TRUE(categories);
    removeCode(categories, "lbbm", "01");
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().last().contains("下级类别 0101 剪发"))
        << messages->texts().last().toStdString();
    removeCode(categories, "lbbm", "0101");
    EXPECT_TRUE(messages->texts().last().contains("项目 00001 男士短发"))
        << messages->texts().last().toStdString();
    // Changing a code in use is refused the same way.
    categories->cb_modi->triggerClicked();
    type(categories->dw_1, categories->dw_1->getRow(), "lbbm", "0109");
    messages->clear();
    categories->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().last().contains("项目 00001 男士短发"));
    categories->cb_cancel->triggerClicked();
    removeCode(categories, "lbbm", "02", true);
    EXPECT_EQ(rows("SELECT lbbm FROM cy_cplb ORDER BY lbbm"), (QStringList{"01", "0101"}));
    closeWindow("w_cy_cplb");

    auto* units = open<w_cy_jldw>("m_mf_a_4", "w_cy_jldw");
    removeCode(units, "dwbm", "01");
    EXPECT_TRUE(messages->texts().last().contains("项目 0100001 男士短发"));
    closeWindow("w_cy_jldw");

    auto* positions = open<w_cy_bfmc>("m_mf_s_2", "w_cy_bfmc");
    removeCode(positions, "th", "01");
    EXPECT_TRUE(messages->texts().last().contains("未结消费单 B1")) << messages->texts().last().toStdString();
    removeCode(positions, "th", "02", true);
    EXPECT_EQ(rows("SELECT th FROM cy_bfmc"), QStringList{"01"});
    closeWindow("w_cy_bfmc");

    auto* payments = open<w_xt_fkfs>("m_mf_s_5", "w_xt_fkfs");
    removeCode(payments, "fsbh", "01");
    EXPECT_TRUE(messages->texts().last().contains("系统参数 [付款方式] 现金付款"))
        << messages->texts().last().toStdString();
    closeWindow("w_xt_fkfs");

    auto* venues = open<w_cy_ctmc>("m_mf_s_1", "w_cy_ctmc");
    removeCode(venues, "ctbm", "01");
    EXPECT_TRUE(messages->texts().last().contains("项目类别 01 美发"))
        << messages->texts().last().toStdString();
    EXPECT_EQ(rows("SELECT count(*) FROM cy_ctmc WHERE ctbm = '01'"), QStringList{"1"});
}

TEST_F(CodeLists, AfterTheSessionEndedTheListIsReadAgainButNeverOverWhatIsBeingTyped) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "an SQLite file has no session to end";
    exec("INSERT INTO cy_jldw (dwbm, dwmc) VALUES ('01', '次'), ('02', '件'), ('03', '瓶')");
    auto* units = open<w_cy_jldw>("m_mf_a_4", "w_cy_jldw");
    ASSERT_TRUE(units);
    DataView* dw = units->dw_1;
    ASSERT_EQ(dw->rowCount(), 3);
    dw->setRow(2);
    auto shown = [dw] {
        QStringList out;
        for (long r = 1; r <= dw->rowCount(); ++r) out << dw->getItemString(r, "dwmc");
        return out;
    };
    // Browsing: the next action shows the rows as another workstation left them, on the same code.
    execElsewhere("UPDATE cy_jldw SET dwmc = '盒' WHERE dwbm = '02'");
    execElsewhere("INSERT INTO cy_jldw (dwbm, dwmc) VALUES ('00', '套')");
    test::endSession(db->params(), session->sqlca);
    test::activate(units);
    test::pressKey(vk::F12, 0, units);
    test::processEvents();
    EXPECT_EQ(shown(), (QStringList{"套", "次", "盒", "瓶"}));
    EXPECT_EQ(dw->getItemString(dw->getRow(), "dwbm"), "02");
    EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join("\n").toStdString();

    // Modifying: a name typed stays through the loss and the next action, and is saved once confirmed.
    units->cb_modi->triggerClicked();
    ASSERT_EQ(units->ii_action, 2);
    type(dw, 3, "dwmc", "盒子");
    execElsewhere("UPDATE cy_jldw SET dwmc = '瓶子' WHERE dwbm = '03'");
    test::endSession(db->params(), session->sqlca);
    test::pressKey(vk::F12, 0, units);
    test::processEvents();
    EXPECT_EQ(shown(), (QStringList{"套", "次", "盒子", "瓶"}));
    EXPECT_EQ(units->ii_action, 2);
    units->cb_ok->triggerClicked();
    test::processEvents();
    EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(units->ii_action, 0);
    EXPECT_EQ(rows("SELECT dwbm, dwmc FROM cy_jldw ORDER BY dwbm"),
              (QStringList{"00|套", "01|次", "02|盒子", "03|瓶子"}));
    EXPECT_EQ(shown(), (QStringList{"套", "次", "盒子", "瓶子"}));
}

// A fresh installation has the lists the catalogue, the bill lines and the commission reports read; an
// installation that filled a list keeps it as it is when --init-db runs again, and a list left empty says
// in its drop-down where it is kept.
TEST_F(CodeLists, AFreshInstallationHasTheListsTheCommissionsReadAndKeepsAListTheSalonFilled) {
    EXPECT_EQ(rows("SELECT xm, bm, mc FROM xt_dmb WHERE xm IN ('提成类别', '提成方式', '价格类别') "
                   "ORDER BY xm, bm"),
              (QStringList{"价格类别|01|标准价", "价格类别|02|会员价", "价格类别|03|优惠价",
                           "价格类别|04|促销价", "提成方式|01|按收入提百分比", "提成方式|02|按数量",
                           "提成类别|01|轮牌", "提成类别|02|单吊", "提成类别|03|开发"}));

    // The catalogue's methods offer the list; the one chosen is stored by its name.
    auto* catalog = open<w_mf_cpzl>("m_mf_a_1", "w_mf_cpzl");
    ASSERT_TRUE(catalog);
    catalog->cb_add->triggerClicked();
    auto* method = catalog->dw_2->findChild<ComboFieldEditor*>("fxstcfs");
    ASSERT_TRUE(method);
    QStringList offered;
    for (int i = 0; i < method->count(); ++i) offered << method->itemText(i);
    EXPECT_EQ(offered, (QStringList{"按收入提百分比", "按数量"}));
    catalog->cb_cancel->triggerClicked();
    closeWindow("w_mf_cpzl");

    // The salon's own modes and a renamed method stay through another --init-db; an emptied list is the
    // installation's again.
    exec("DELETE FROM xt_dmb WHERE xm = '提成类别'");
    exec("INSERT INTO xt_dmb (xm, bm, mc) VALUES ('提成类别', 'A', '轮钟'), ('提成类别', 'B', '点钟')");
    exec("UPDATE xt_dmb SET mc = '按次数' WHERE xm = '提成方式' AND bm = '02'");
    exec("DELETE FROM xt_dmb WHERE xm = '价格类别'");
    QString err;
    ASSERT_TRUE(initDatabase(session->sqlca, nullptr, &err, {QStringLiteral("admin-pw")}))
        << err.toStdString();
    EXPECT_EQ(rows("SELECT xm, bm, mc FROM xt_dmb WHERE xm IN ('提成类别', '提成方式', '价格类别') "
                   "ORDER BY xm, bm"),
              (QStringList{"价格类别|01|标准价", "价格类别|02|会员价", "价格类别|03|优惠价",
                           "价格类别|04|促销价", "提成方式|01|按收入提百分比", "提成方式|02|按次数",
                           "提成类别|A|轮钟", "提成类别|B|点钟"}));

    // An empty list: its drop-down says where the list is kept and offers nothing to choose.
    exec("DELETE FROM xt_dmb WHERE xm = '提成方式'");
    catalog = open<w_mf_cpzl>("m_mf_a_1", "w_mf_cpzl");
    ASSERT_TRUE(catalog);
    catalog->cb_add->triggerClicked();
    method = catalog->dw_2->findChild<ComboFieldEditor*>("fxstcfs");
    ASSERT_TRUE(method);
    ASSERT_EQ(method->count(), 1);
    EXPECT_EQ(method->itemText(0), "提成方式还没有设定，请在[基本设置]-[标准代码]中设定");
    EXPECT_EQ(method->toolTip(), method->itemText(0));
    auto* items = qobject_cast<QStandardItemModel*>(method->model());
    ASSERT_TRUE(items);
    EXPECT_FALSE(items->item(0)->isEnabled());
    EXPECT_EQ(method->data(), "");
    catalog->cb_cancel->triggerClicked();
}
