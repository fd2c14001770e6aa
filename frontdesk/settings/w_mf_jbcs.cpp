/*
 * Builds, fills, checks and stores the pages of the settings window. Static tables describe the
 * pages and the fixed list items; the constructor turns them into controls that are later found by
 * name. open() retrieves the rows into dw_1, fills the code lists and lets the read pass copy the
 * rows into the controls, keeping the shown texts in m_shown. The save path compares the controls
 * with that snapshot to tell what the user changed. Saving checks venue, codes and typed values in
 * that order, and only then copies the controls into the rows and stores them.
 */
#include "frontdesk/settings/w_mf_jbcs.h"
#include "frontdesk/app/login_captions.h"

#include "frontdesk/cashier/receipt.h"
#include "runtime/core/codeitem.h"

#include "base/functions/f_resize1.h"
#include "base/settings/code_settings.h"
#include "base/settings/payment_settings.h"
#include "base/settings/workstation.h"
#include "frontdesk/settings/settings_defaults.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/tab.h"
#include "runtime/ui/tabpage.h"

#include <QDir>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

// Title of the message boxes opened here; the window itself is titled 系统参数.
const QString kTitle = QStringLiteral("系统信息");

// One labelled control of a page.
struct Field {
    // The prefix picks the widget: "ddlb_" gives a drop-down list, anything else a single-line
    // edit. The name is also the key in m_lists or m_edits, so it must be unique over all pages; a
    // second control of the same name would replace the first in the hash.
    const char* control;
    // Besides standing on the page, this text names the setting in refusal messages, through
    // controlLabel().
    const char* label;
};
// A group box (no caption: the fields stand on the page itself) with rows of fields, left to right.
struct Group {
    const char* caption;
    QList<QList<Field>> rows;
};
// The position of a page in the table matters. The constructor takes the fourth one as the bills
// page, wf_check_venue() expects the venue on the first, and the page numbers in the key rules are
// passed to selectTab(). Moving a page means changing those places too.
struct Page {
    const char* caption;
    QList<Group> groups;
};

// Builds the whole table anew on each call. The structures hold bare character pointers, so every
// text put in here must outlive the returned list, as string literals do.
QList<Page> pageLayouts() {
    return {
        {"基本参数",
         {{"企业名称", {{{"ddlb_ctmc", "企业门店："}}}},
          {"基本参数",
           {{{"sle_rjsj", "营业款日结时间："}, {"sle_xsw", "帐单保留小数位："}},
            {{"ddlb_xsjg", "修改销售价格："}, {"ddlb_xsqx", "撤消消费单据："}},
            {{"ddlb_dyzd", "结帐后是否打印帐单："}, {"ddlb_twlb", "收银台位图类别："}}}},
          {"数据备份",
           {{{"sle_bfdz", "数据备份文件夹："}, {"sle_bfts", "数据保存天数："}},
            {{"sle_txdz", "数据交换文件夹:"}, {"sle_wjdz", "文件存放文件夹："}}}}}},
        {"收银员",
         {{"收银机", {{{"sle_posip", "收银机IP地址："}, {"sle_posdb", "收银数据库："}}}},
          {"收银员",
           {{{"ddlb_skygz", "收银员挂帐："}, {"ddlb_skyth", "收银员退货："}},
            {{"ddlb_skydz", "收银员打折："}, {"ddlb_skyxjd", "收银员打小结单："}}}},
          {"营业数据",
           {{{"ddlb_zdqj", "数据上传后是否自动清除数据："}, {"sle_twsl", "收银每行显示台位数："}}}}}},
        {"会员卡",
         {{"会员卡充值",
           {{{"ddlb_dxj", "读卡机类型："}, {"sle_gbfy", "IC卡工本费用："}},
            {{"ddlb_hycz", paymentSettingLabel("ddlb_hycz")}, {"sle_zdje", "IC卡预警余额:"}},
            {{"ddlb_yhlb", "按会员价结算："}, {"ddlb_czpz", "充值后打印凭证："}},
            {{"sle_hykzf", "会员卡号首字符："}, {"ddlb_hyic", "结帐时提示刷卡："}}}},
          {"计时消费",
           {{{"sle_jfsj", "计钟时间（分钟）："}, {"ddlb_jsdw", "自动计时单位："}},
            {{"sle_jbzs", "最小钟数（钟）："}}}}}},
        {"结帐单",
         {{"", {{{"ddlb_zdlx", "结帐单类型："}, {"ddlb_dysj", "打印方式："}, {"sle_dyfs", "打印份数："}}}},
          {"结帐单标题", {{{"sle_bt0", "结帐单标题（首行）:"}}, {{"sle_bt1", "结帐单标题（第二行）:"}}}},
          {"结帐单备注",
           {{{"sle_bz2", "结帐单备注（首行）:"}},
            {{"sle_bz3", "结帐单备注（第二行）:"}},
            {{"sle_bz1", "结帐单备注（第三行）:"}}}},
          {"出品小标签备注", {{{"sle_bqbz", "小标签备注："}, {"ddlb_dybq", "标签打印方式："}}}}}},
        {"付款方式",
         {{"付款方式",
           {{{"ddlb_fkfs", paymentSettingLabel("ddlb_fkfs")},
             {"ddlb_kafk", paymentSettingLabel("ddlb_kafk")}},
            {{"ddlb_hyfk", paymentSettingLabel("ddlb_hyfk")},
             {"ddlb_qqfk", paymentSettingLabel("ddlb_qqfk")}},
            {{"ddlb_fkgb", paymentSettingLabel("ddlb_fkgb")},
             {"ddlb_fkpb", paymentSettingLabel("ddlb_fkpb")}},
            {{"ddlb_lqfk", paymentSettingLabel("ddlb_lqfk")},
             {"ddlb_qdfk", paymentSettingLabel("ddlb_qdfk")}},
            {{"ddlb_wbfk", paymentSettingLabel("ddlb_wbfk")}}}}}},
        {"消费类别",
         {{"消费类别",
           {{{"ddlb_tslb", "特色类别："}}, {{"ddlb_splb", "产品类别："}}, {{"ddlb_tclb", "套餐类别："}}}}}},
        {"仓库用品",
         {{"单据流水号",
           {{{"sle_jhdj", "进货单号："}, {"sle_ckdj", "出库单号："}},
            {{"sle_dbdj", "调拨单号："}, {"sle_csdj", "损耗单号："}},
            {{"sle_thdj", "退货单号："}, {"sle_tjdj", "调价单号："}},
            {{"sle_pddj", "盘点单号："}, {"ddlb_spkc", "扣减库存："}}}},
          {"", {{{"sle_djbz", "单据备注："}}, {{"ddlb_hybb", "报表格式："}}}}}},
        {"连锁店",
         {{"连锁店总部", {{{"ddlb_lsbh", "连锁总部名称："}}, {{"sle_lsip", "总部(通讯)主机IP地址："}}}},
          {"联网通讯方式", {{{"ddlb_csfs", "联网方式："}, {"sle_tran", "自动传送间隔时间(分钟)："}}}},
          {"拨号上网",
           {{{"sle_swdh", "拨号电话："}, {"sle_swzh", "上网帐号："}, {"sle_swmm", "帐号密码："}}}},
          {"资料价格",
           {{{"ddlb_zlcs", "基本资料："}, {"ddlb_jjcs", "进货价格："}, {"ddlb_dbtj", "销售价格："}}}}}},
        {"考勤机",
         {{"考勤机",
           {{{"sle_kqip", "考勤数据服务器IP地址："}, {"sle_kqdb", "考勤数据库:"}},
            {{"sle_kqsj", "考勤数据刷新时间："}, {"ddlb_kqj", "考勤数据类别:"}},
            {{"ddlb_kqfs", "考勤方式："}}}}}},
    };
}

// Fixed items of the lists, in list order.
QHash<QString, QStringList> fixedItems() {
    const QStringList yesNo{QStringLiteral("允许"), QStringLiteral("禁止")};
    // The names must match those in pageLayouts() letter for letter. A list without an entry here
    // starts without items; the code lists are such, and fillCodeLists() fills them when the
    // window opens.
    QHash<QString, QStringList> h;
    h.insert(QStringLiteral("ddlb_xsjg"), yesNo);
    h.insert(QStringLiteral("ddlb_xsqx"), yesNo);
    h.insert(QStringLiteral("ddlb_dyzd"), {QStringLiteral("不打印"), QStringLiteral("打印帐单")});
    // The last item is a single space, not an empty string, so it is a different text from the
    // blank that buildPages() and open() put into the lists.
    h.insert(QStringLiteral("ddlb_twlb"),
             {QStringLiteral("座位设施"), QStringLiteral("工作人员"), QStringLiteral(" ")});
    for (const char* c : {"ddlb_skygz", "ddlb_skyth", "ddlb_skydz", "ddlb_skyxjd"})
        h.insert(QString::fromUtf8(c), yesNo);
    h.insert(QStringLiteral("ddlb_zdqj"), {QStringLiteral("保留"), QStringLiteral("清除")});
    h.insert(QStringLiteral("ddlb_dxj"),
             {QStringLiteral("IC卡"), QStringLiteral("磁卡"), QStringLiteral("条码卡")});
    h.insert(QStringLiteral("ddlb_yhlb"), {QStringLiteral("按定价结算"), QStringLiteral("按会员价结算")});
    h.insert(QStringLiteral("ddlb_czpz"), {QStringLiteral("打印凭证"), QStringLiteral("不打印")});
    h.insert(QStringLiteral("ddlb_hyic"), {QStringLiteral("不提示"), QStringLiteral("提示")});
    h.insert(QStringLiteral("ddlb_zdlx"),
             {QStringLiteral("一号格式"), QStringLiteral("二号格式"), QStringLiteral("三号格式"),
              QStringLiteral("四号格式"), QStringLiteral("五号格式"), QStringLiteral("六号格式"),
              QStringLiteral("七号格式"), QStringLiteral("八号格式"), QStringLiteral("零号格式")});
    h.insert(QStringLiteral("ddlb_dysj"), {QStringLiteral("直接打印"), QStringLiteral("提示选择")});
    h.insert(QStringLiteral("ddlb_dybq"), {QStringLiteral("直接打印"), QStringLiteral("提示选择")});
    h.insert(QStringLiteral("ddlb_spkc"), {QStringLiteral("汇总时"), QStringLiteral("销售时")});
    h.insert(QStringLiteral("ddlb_hybb"),
             {QStringLiteral("一号格式"), QStringLiteral("二号格式"), QStringLiteral("三号格式"),
              QStringLiteral("四号格式"), QStringLiteral("五号格式"), QStringLiteral("六号格式")});
    h.insert(QStringLiteral("ddlb_csfs"),
             {QStringLiteral("ADSL"), QStringLiteral("VPN"), QStringLiteral("FTP"), QStringLiteral("PHONE"),
              QStringLiteral("EMAIL")});
    h.insert(QStringLiteral("ddlb_zlcs"), {QStringLiteral("禁止下传"), QStringLiteral("下传分店")});
    h.insert(QStringLiteral("ddlb_jjcs"), {QStringLiteral("禁止下传"), QStringLiteral("下传分店")});
    h.insert(QStringLiteral("ddlb_dbtj"), {QStringLiteral("总部管理"), QStringLiteral("门店管理")});
    h.insert(QStringLiteral("ddlb_kqfs"), {QStringLiteral("刷卡"), QStringLiteral("签到")});
    h.insert(QStringLiteral("ddlb_kqj"), {QStringLiteral("MSSQL数据"), QStringLiteral("Access数据")});
    return h;
}

// The settings rows of dw_1 as the passes see them.
class StoreRows : public settings::SettingsRows {
public:
    // Keeps a reference and no rows of its own, so it must not outlive the store. The passes
    // create it as a local variable for one run.
    explicit StoreRows(DataStore& ds) : m_ds(ds) {}
    long rowCount() const override { return m_ds.rowCount(); }
    // Column dmbh identifies the setting and dmz holds its value. Rows count from 1, as the loop
    // in wf_dw_read() shows.
    Value key(long row) const override { return m_ds.getItem(row, QStringLiteral("dmbh")); }
    Value value(long row) const override { return m_ds.getItem(row, QStringLiteral("dmz")); }
    // Changes the row in the store only; the database gets it when cb_save_clicked() runs
    // saveStep().
    void setValue(long row, const QString& v) override { m_ds.setItem(row, QStringLiteral("dmz"), v); }

private:
    DataStore& m_ds;
};

// The page controls as the passes see them.
class PageControls : public settings::SettingsControls {
public:
    explicit PageControls(w_mf_jbcs& w) : m_w(w) {}
    QString text(const QString& control) const override { return m_w.controlText(control); }
    // A name found neither among the lists nor among the edits is ignored, just as text() answers
    // it with an empty string. A setting without a control on the pages therefore passes through
    // without a null access.
    void setText(const QString& control, const QString& text) override {
        if (DropDownListBox* l = m_w.ddlb(control))
            l->setText(text);
        else if (SingleLineEdit* e = m_w.sle(control))
            e->setText(text);
    }

private:
    w_mf_jbcs& m_w;
};

// "[" + code without surrounding blanks + "] " + name as stored: the item of a code list.
QString listItem(const Value& code, const Value& name) {
    return codeitem::format(code.toString(), name.toString());
}

}  // namespace

// Creates and connects the controls only. No setting is read here; that waits for open(), which
// needs the finished pages.
w_mf_jbcs::w_mf_jbcs(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("系统参数"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    st_title->setTextColor(QColor(255, 0, 0));
    st_title->setAlignment(Qt::AlignCenter);
    cb_ref = create<Button>(QStringLiteral("cb_ref"), QStringLiteral("&R 刷新"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("Esc 退出"));
    cb_save = create<Button>(QStringLiteral("cb_save"), QStringLiteral("&S 保存"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    tab_1 = create<Tab>(QStringLiteral("tab_1"));
    dw_1 = new DataStore(QStringLiteral("d_xt_jbcs"), this);
    dw_1->setObjectName(QStringLiteral("dw_1"));

    auto* head = new QHBoxLayout(gb_2);
    head->addWidget(st_title);
    auto* buttons = new QHBoxLayout(gb_4);
    for (Button* b : {cb_ref, cb_save, cb_esc}) buttons->addWidget(b);
    auto* band = new QHBoxLayout;
    band->addWidget(gb_2);
    band->addStretch(1);
    band->addWidget(gb_4);
    auto* top = new QVBoxLayout(this);
    top->addLayout(band);
    top->addWidget(tab_1, 1);
    // Has to run before the printer line is added, because that code takes its parent from
    // tabpages. The list counts from 0, so value(3) is the page whose object name is tabpage_4.
    buildPages();
    // The receipt printer is the workstation's, not a setting: the bills page only says which it is.
    st_printer = new StaticText(QString(), tabpages.value(3));
    st_printer->setObjectName(QStringLiteral("st_printer"));
    st_printer->setTextColor(QColor(0, 0, 128));
    // Index 0 is the uncaptioned grid with bill type, print mode and copies. Index 1 puts the
    // printer line right under it and above the box with the bill titles.
    if (auto* bills = qobject_cast<QVBoxLayout*>(tabpages.value(3)->layout()))
        bills->insertWidget(1, st_printer);
    // The buttons were created in the order refresh, exit, save, and Qt tabs in creation order
    // unless told otherwise. These calls make Tab follow the order in which the layout shows them:
    // refresh, save, exit.
    setTabOrder(cb_ref, cb_save);
    setTabOrder(cb_save, cb_esc);

    cb_ref->onClicked([this] { cb_ref_clicked(); });
    cb_save->onClicked([this] { cb_save_clicked(); });
    cb_esc->onClicked([this] { close(); });
    // Alt+S and Alt+R open the frame's menus 基本设置 and 分析报表 here as in every window: a key meant for
    // the menu must not save every setting and close the window.
    setMenuKeysFirst(true);
}

w_mf_jbcs::~w_mf_jbcs() = default;

// Runs once, from the constructor, and is what fills tabpages, m_lists and m_edits. The other
// methods reach the setting controls through those three.
void w_mf_jbcs::buildPages() {
    const QHash<QString, QStringList> items = fixedItems();
    const QList<Page> pages = pageLayouts();
    for (int p = 0; p < pages.size(); ++p) {
        auto* page = new TabPage(QString::fromUtf8(pages[p].caption));
        page->setObjectName(QStringLiteral("tabpage_%1").arg(p + 1));
        auto* pageLayout = new QVBoxLayout(page);
        for (const Group& g : pages[p].groups) {
            auto* grid = new QGridLayout;
            for (int r = 0; r < g.rows.size(); ++r) {
                for (int c = 0; c < g.rows[r].size(); ++c) {
                    const Field& f = g.rows[r][c];
                    const QString name = QString::fromUtf8(f.control);
                    auto* label = new StaticText(QString::fromUtf8(f.label));
                    QWidget* control = nullptr;
                    if (name.startsWith(QLatin1String("ddlb_"))) {
                        auto* l = new DropDownListBox;
                        l->setSorted(name == u"ddlb_dxj" || name == u"ddlb_lsbh" || name == u"ddlb_kafk");
                        // Only these two lists accept typed text. For the venue that means the
                        // text may match no item, which is why wf_check_venue() runs before a
                        // save.
                        l->setAllowEdit(name == u"ddlb_ctmc" || name == u"ddlb_zlcs");
                        // For a list that fixedItems() does not know, value() returns an empty
                        // list and the loop adds nothing.
                        for (const QString& item : items.value(name)) l->addItem(item);
                        l->setText(QString());
                        m_lists.insert(name, l);
                        control = l;
                    } else {
                        auto* e = new SingleLineEdit;
                        e->setPassword(name == u"sle_swmm");
                        m_edits.insert(name, e);
                        control = e;
                    }
                    control->setObjectName(name);
                    label->setBuddy(control);
                    // Each field takes two grid columns, label then control. The second field of a
                    // row (c = 1) has its label in column 2 and its control in column 3; the third
                    // uses 4 and 5. Only the odd columns stretch, so extra width goes to the
                    // controls and not to the labels.
                    grid->addWidget(label, r, 2 * c);
                    grid->addWidget(control, r, 2 * c + 1);
                    grid->setColumnStretch(2 * c + 1, 1);
                }
            }
            // Tests the first character of the caption, so "" means no box. The caption must never
            // be a null pointer.
            if (*g.caption) {
                auto* box = new GroupBox(QString::fromUtf8(g.caption));
                box->setLayout(grid);
                pageLayout->addWidget(box);
            } else {
                pageLayout->addLayout(grid);
            }
        }
        // Takes up the leftover height, so that the groups stay together at the top of a page with
        // few fields.
        pageLayout->addStretch(1);
        tab_1->addPage(page);
        tabpages << page;
    }
}

// An unknown name gives a null string, which Qt compares as equal to an empty one. Comparing it
// with an empty entry of m_shown therefore reports no change.
QString w_mf_jbcs::controlText(const QString& name) const {
    if (DropDownListBox* l = ddlb(name)) return l->text();
    if (SingleLineEdit* e = sle(name)) return e->text();
    return QString();
}

void w_mf_jbcs::open() {
    st_title->setText(QStringLiteral("  系统参数  "));
    f_resize1(*this);
    // Must be set before the lists are filled and the rows are read: the category query binds it,
    // and the lookup of the read pass is given it.
    is_ctbm = workstationVenue(session());
    dw_1->setTransObject(&session().sqlca);
    dw_1->retrieve();
    // The lists need their items before wf_dw_read() sets texts in them, since a list that cannot
    // be edited shows only what it holds. The loop below then blanks all lists, so that one the
    // read pass leaves alone shows no choice.
    fillCodeLists();
    for (DropDownListBox* l : std::as_const(m_lists)) l->setText(QString());
    wf_dw_read();
    st_printer->setText(cashier::receipt::printerNote());
    tab_1->selectTab(1);
    ii_action = 0;
}

void w_mf_jbcs::fillCodeLists() {
    Transaction& sqlca = session().sqlca;
    // The goods category offers only the categories a line can match.
    const auto offered = [](const QString& list, const QString& code) {
        // Two cases pass every code: a list without a rule, and a list whose rule belongs to
        // another code list than the goods categories. Only for goods categories does the code
        // itself decide.
        const settings::KeyRule* rule = settings::ruleForControl(list);
        return !rule || codesettings::codeListOf(rule->key) != codesettings::CodeList::GoodsCategory ||
               codesettings::isGoodsCategoryCode(code);
    };
    // Runs one query and offers its rows to each list named, so lists that share a code table cost
    // a single select. The first column is the code and the second the name.
    auto fill = [&](const QStringList& lists, const QString& sql, const Values& args) {
        for (const QString& l : lists) {
            ddlb(l)->reset();
            // The blank first item lets the user clear a setting again.
            ddlb(l)->addItem(QString());
        }
        for (const Values& r : sqlca.selectAll(sql, args))
            for (const QString& l : lists)
                if (offered(l, r.value(0).toString())) ddlb(l)->addItem(listItem(r.value(0), r.value(1)));
    };
    fill({QStringLiteral("ddlb_ctmc"), QStringLiteral("ddlb_lsbh")},
         QStringLiteral("SELECT DISTINCT ctbm, ctmc FROM cy_ctmc ORDER BY ctbm, ctmc"), {});
    fill({QStringLiteral("ddlb_jsdw")},
         QStringLiteral("SELECT DISTINCT dwbm, dwmc FROM cy_jldw ORDER BY dwbm, dwmc"), {});
    fill({QStringLiteral("ddlb_fkfs"), QStringLiteral("ddlb_fkgb"), QStringLiteral("ddlb_fkpb"),
          QStringLiteral("ddlb_hyfk"), QStringLiteral("ddlb_kafk"), QStringLiteral("ddlb_lqfk"),
          QStringLiteral("ddlb_qdfk"), QStringLiteral("ddlb_qqfk"), QStringLiteral("ddlb_wbfk"),
          QStringLiteral("ddlb_hycz")},
         QStringLiteral("SELECT DISTINCT fsbh, fsmc FROM xt_fkfs ORDER BY fsbh, fsmc"), {});
    // Bound to the workstation's venue as found in open(), not to the venue chosen on the first
    // page. Choosing another venue there does not change these three lists.
    fill({QStringLiteral("ddlb_tslb"), QStringLiteral("ddlb_tclb"), QStringLiteral("ddlb_splb")},
         QStringLiteral("SELECT DISTINCT lbbm, lbmc FROM cy_cplb WHERE ctbm = ? ORDER BY lbbm, lbmc"),
         {is_ctbm});
}

void w_mf_jbcs::readCodeListsAgain() {
    QHash<QString, QString> chosen;
    // The choices must be collected before fillCodeLists() runs, because it resets the lists.
    // Rules whose control is not a list are passed over, so the loop below can use ddlb() without
    // a null check.
    for (const settings::KeyRule& rule : settings::keyTable())
        if (rule.kind == settings::KeyRule::CodeDisplay && ddlb(rule.control))
            chosen.insert(rule.control, controlText(rule.control));
    fillCodeLists();
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        DropDownListBox* l = ddlb(it.key());
        l->setText(it.value());
        // Reading the text back shows whether the list accepted it. If "[05] Card" was chosen but
        // has been deleted, and "[01] Cash" was shown by the last read, the list goes back to
        // "[01] Cash".
        if (l->text() != it.value()) l->setText(m_shown.value(it.key()));
    }
}

// Shows the rows as dw_1 holds them and does not fetch them, so a caller that wants the stored
// state must retrieve first. It also replaces m_shown, and with it the base for finding changes.
void w_mf_jbcs::wf_dw_read() {
    StoreRows rows(*dw_1);
    PageControls controls(*this);
    m_shown = settings::readPass(rows, controls, settings::databaseLookup(session().sqlca, is_ctbm));
    // A secret reads empty; the edit only says whether one is set.
    for (long r = 1; r <= dw_1->rowCount(); ++r) {
        // Rows whose key has no rule are skipped. For a secret the hint is set in both cases, so a
        // hint from an earlier read disappears once the stored value is empty.
        const settings::KeyRule* rule = settings::ruleForKey(rows.key(r).toString());
        if (rule && rule->kind == settings::KeyRule::Secret)
            if (SingleLineEdit* e = sle(rule->control))
                e->setPlaceholderText(rows.value(r).isNullOrEmpty() ? QString() : QStringLiteral("已设置"));
    }
}

void w_mf_jbcs::wf_dw_write() {
    StoreRows rows(*dw_1);
    PageControls controls(*this);
    // A save can fail and be tried again in the same window. Clearing first keeps entries
    // collected by the earlier attempt out of the new one.
    m_missing.clear();
    settings::writePass(rows, controls, m_shown, &m_missing);
}

// Compares texts rather than tracking edits, so a value changed and then changed back counts as
// unchanged. Before the first read m_shown is empty and the answer is false.
bool w_mf_jbcs::hasUnsavedChanges() {
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it)
        if (controlText(it.key()) != it.value()) return true;
    return false;
}

bool w_mf_jbcs::wf_check_venue() {
    DropDownListBox* box = ddlb(QStringLiteral("ddlb_ctmc"));
    const QString text = box->text();
    if (text == m_shown.value(QStringLiteral("ddlb_ctmc"))) return true;  // untouched
    QStringList items;
    // Items count from 1 here, and the blank first item is collected too.
    for (int i = 1; i <= box->totalItems(); ++i) items << box->text(i);
    if (const std::optional<QString> item = settings::venueItemFor(text, items)) {
        // Puts the full list item in place of what was typed, so the later checks and the write
        // pass work with the same form as a picked venue.
        box->setText(*item);
        return true;
    }
    messageBox(kTitle,
               QStringLiteral("企业门店：没有编码或名称为“%1”的企业，请从列表中选择!!!").arg(text.trimmed()),
               Icon::Exclamation);
    tab_1->selectTab(1);
    box->setFocus();
    return false;
}

namespace {

// The caption of a page control ("" when it has none).
QString controlLabel(const QString& control) {
    // Searches the same table the pages were built from, so a message names the setting with the
    // words the user sees beside the control.
    for (const Page& page : pageLayouts())
        for (const Group& g : page.groups)
            for (const QList<Field>& row : g.rows)
                for (const Field& f : row)
                    if (control == QLatin1String(f.control)) return QString::fromUtf8(f.label);
    return QString();
}

}  // namespace

// Works through the key table in its order and stops at the first refusal, so the user deals with
// one setting at a time. The check is handed the transaction and not the list, because the items
// on the page may be older than the database.
bool w_mf_jbcs::wf_check_codes() {
    for (const settings::KeyRule& rule : settings::keyTable()) {
        if (rule.kind != settings::KeyRule::CodeDisplay) continue;
        const QString text = controlText(rule.control);
        if (text == m_shown.value(rule.control)) continue;  // untouched: not written, not checked
        // What is checked is the value that writeValue() makes from the text, not the displayed
        // item itself.
        const QString why =
            codesettings::refusal(session().sqlca, rule.key, fieldName(controlLabel(rule.control)),
                                  settings::writeValue(rule, text), is_ctbm);
        if (why.isEmpty()) continue;
        messageBox(kTitle, why, Icon::Exclamation);
        // The lists no longer offer what was deleted from them since the window opened.
        readCodeListsAgain();
        // Comes after the message and the refill, so the user lands on the right page with a list
        // that already has the current items.
        tab_1->selectTab(rule.page);
        if (DropDownListBox* l = ddlb(rule.control)) l->setFocus();
        return false;
    }
    return true;
}

// The venue check goes first because it may rewrite the text of its list. Each check that fails
// returns before wf_dw_write(), leaving both the rows in dw_1 and the database as they were.
void w_mf_jbcs::cb_save_clicked() {
    Transaction& sqlca = session().sqlca;
    if (!wf_check_venue()) return;
    // A typed value its setting cannot hold is refused before anything is written.
    if (!wf_check_codes()) return;
    if (const auto bad = settings::checkPass(PageControls(*this), m_shown, controlLabel)) {
        messageBox(kTitle, bad->message, Icon::Exclamation);
        if (const settings::KeyRule* rule = settings::ruleForControl(bad->control))
            tab_1->selectTab(rule->page);
        // sle() gives nullptr when the refused control is a list; then only the page is switched.
        if (SingleLineEdit* e = sle(bad->control)) e->setFocus();
        return;
    }
    wf_dw_write();
    // Date and time come from one reading of the clock, so a save around midnight cannot combine
    // the old date with the new time.
    const QDateTime now = Clock::instance().now();
    const QString date = datetext::date(now.date());
    const QString time = datetext::time(now.time());
    // Values of settings that have no row yet are inserted with the rows' changes, or nothing is kept.
    const FollowUp insertMissing = [&] {
        // Stops at the first row that cannot be inserted, and a setting without an entry among the
        // defaults counts as such a failure. With nothing missing, all_of is true and the step
        // succeeds without an insert.
        return std::all_of(m_missing.cbegin(), m_missing.cend(), [&](const settings::MissingSetting& m) {
            const settings::DefaultSetting* e = settings::defaultSetting(m.key);
            return e && settings::insertSettingRow(sqlca, *e, m.value, session().gs_pname, date, time) == 0;
        });
    };
    // The login unit is read from the database after this step has succeeded, so it reflects the
    // values just saved.
    if (saveStep(sqlca, {dw_1}, insertMissing)) {
        // The next start's login window shows the new unit name from its first paint.
        keepLoginUnitOrTell(session().gs_workdir, loginUnit(sqlca, session().gs_gsmc));
        messageBox(kTitle, QStringLiteral("系统参数已经保存完毕!!!"));
        close();
        return;
    }
    // Only this kind of failure reloads the pages, and the user's entries give way to the stored
    // values. After any other failure the window stays open with the entries in place, so they can
    // be corrected and saved again.
    if (tellRowChanged(*dw_1)) {
        // Another workstation stored a setting meanwhile: the pages show what is stored now.
        dw_1->retrieve();
        wf_dw_read();
        return;
    }
    saveFailureBox(sqlca, QStringLiteral("数据保存失败，输入数据无效!!!"));
}

void w_mf_jbcs::cb_ref_clicked() {
    const QDateTime now = Clock::instance().now();
    const QString date = datetext::date(now.date());
    const QString time = datetext::time(now.time());
    // Button 2, No, is the default, so Enter pressed by habit inserts nothing; the answer 1 is
    // Yes. When ii_action is not 0 the question is skipped and only the reading at the end takes
    // place.
    if (ii_action == 0 && messageBox(kTitle, QStringLiteral("确实需要重新设定系统参数吗？"), Icon::Question,
                                     Buttons::YesNo, 2) == 1) {
        const settings::RefreshReport rep =
            settings::insertDefaultSettings(session().sqlca, session().gs_pname, date, time, dataRoot());
        // Brings the newly inserted rows into dw_1. Without it the read below would work on the
        // old rows, and the new settings would still count as having none.
        dw_1->retrieve();
        // Runs even when some defaults could not be inserted; the failed ones are only reported
        // afterwards.
        settings::createDataFolders(dataRoot());
        if (rep.failed.isEmpty())
            messageBox(kTitle, QStringLiteral("系统参数已经刷新完毕!!!"));
        else
            messageBox(kTitle,
                       QStringLiteral("以下系统参数刷新失败，请检查数据库后重新刷新：%1!!!")
                           .arg(rep.failed.join(QStringLiteral("、"))),
                       Icon::StopSign);
    }
    // Also reached after the answer No, so entries not yet saved are overwritten with the values
    // in dw_1.
    wf_dw_read();
}

QString w_mf_jbcs::dataRoot() const { return settings::dataRoot(session().gs_workdir); }

void w_mf_jbcs::key(int vk, int keyflags) {
    Q_UNUSED(keyflags);
    // The parameter and the namespace are both called vk. In front of :: C++ ignores variables
    // when it looks up a name, so vk::Escape still means the constant.
    if (vk == vk::Escape)
        close();
    else if (vk == vk::Enter)
        postKey(vk::Tab);
}

}  // namespace pelmo
