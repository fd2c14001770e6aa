/*
 * Builds the menu trees as plain data and supplies the operations that read them. Small builders
 * fill in the items, one function makes each submenu, and createMenu joins the submenus that
 * belong to the requested class into a bar held by value. walkMenu then derives each visited
 * entry's positional code from its place in the lists, so the order of the tables is part of the
 * data and not only of the looks. A click reaches the tree through an item's action, whose globals
 * applyMenuWrites copies into the session before the window step.
 */
#include "frontdesk/frame/menu_model.h"

#include "runtime/app/session.h"

namespace pelmo {

namespace {

using Kind = MenuAction::Kind;

// Builders that keep the tree below readable as one table per submenu.
MenuItem sep(const char* name) {
    // The action keeps its default kind None, so a click on a separator does nothing, yet the
    // separator still takes up a position in its list. Its name has to be unique like that of a
    // normal item, because menuStates stores its result under the name.
    MenuItem m;
    m.name = QString::fromLatin1(name);
    m.text = QStringLiteral("-");
    return m;
}

// A submenu has no action of its own: clickMenuItem returns 0 for it and its children carry the
// work. The list is taken by value and moved in, so the finished submenu owns its whole subtree.
MenuItem sub(const char* name, const char* text, QList<MenuItem> items) {
    MenuItem m;
    m.name = QString::fromLatin1(name);
    m.text = QString::fromUtf8(text);
    m.items = std::move(items);
    return m;
}

// Class and window names are read as Latin-1, but captions as UTF-8 because they hold Chinese
// text; a caption passed through the Latin-1 path would come out garbled.
MenuItem act(const char* name, const char* text, Kind kind, const char* window, bool outside,
             QList<MenuGlobalWrite> writes = {}) {
    MenuItem m;
    m.name = QString::fromLatin1(name);
    m.text = QString::fromUtf8(text);
    m.action.kind = kind;
    m.action.window = QString::fromLatin1(window);
    m.action.outside = outside;
    m.action.writes = std::move(writes);
    return m;
}

// Opens a window of the program or of its two libraries.
MenuItem own(const char* name, const char* text, const char* window) {
    return act(name, text, Kind::Open, window, false);
}

// Opens a window of the product's outside libraries.
MenuItem ext(const char* name, const char* text, const char* window, QList<MenuGlobalWrite> writes = {}) {
    return act(name, text, Kind::Open, window, true, std::move(writes));
}

// The statistics items: the report name goes to gs_find.sname, then the window is opened afresh.
MenuItem stats(const char* name, const char* text, const char* report) {
    // Reopen is needed because these items share one window class: with Open, a window already
    // showing one report would merely come to the front. The false marks the report name as a
    // literal, not as a copy of gs_ywbh.
    return act(name, text, Kind::Reopen, "w_rmf_yjtj", false,
               {{QStringLiteral("gs_find.sname"), QString::fromUtf8(report), false}});
}

// Wraps an item that is already built and leaves its menu caption alone. The button text may
// therefore differ from the caption: the item "名称价格" has a button that reads "产品价格".
MenuItem toolbar(MenuItem m, const char* tagAndText, const char* picture) {
    m.tag = QString::fromUtf8(tagAndText);
    m.toolbarItemName = QString::fromLatin1(picture);
    m.toolbarItemText = m.tag;
    return m;
}

// Affects the button alone: hasToolbarButton() turns false, while the menu entry stays visible and
// clickable and a picture already set is kept.
MenuItem hiddenButton(MenuItem m) {
    m.toolbarItemVisible = false;
    return m;
}

// Shorthand for a write of a fixed text. A value that is known only at the click needs the flag
// set to true instead, as in basicSettings.
MenuGlobalWrite w(const char* global, const char* value) {
    return {QString::fromLatin1(global), QString::fromUtf8(value), false};
}

MenuItem basicSettings() {
    // The value is left null because the flag makes applyMenuWrites read gs_ywbh at the click. The
    // tree may be built long before, so a business type stored here could be out of date by then.
    const MenuGlobalWrite xmbh{QStringLiteral("gs_xmbh"), QString(), true};
    return sub("m_mf_s", "[&S] 基本设置",
               {
                   ext("m_mf_s_1", "[&1] 企业名称", "w_cy_ctmc", {xmbh, w("gs_xmmc", "美发店名称")}),
                   ext("m_mf_s_2", "[&2] 卡位设施", "w_cy_bfmc", {xmbh, w("gs_xmmc", "企业名称")}),
                   sep("m_mf_s1"),
                   ext("m_mf_s_3", "[&3] 班次时间", "w_cy_bcsj"),
                   ext("m_mf_s_4", "[&4] 优惠时段", "w_cy_yhbz"),
                   sep("m_mf_s2"),
                   ext("m_mf_s_5", "[&5] 付款方式", "w_xt_fkfs"),
                   sep("m_mf_s3"),
                   own("m_mf_s_6", "[&6] 操作权限", "w_mf_czqx"),
                   own("m_mf_s_7", "[&7] 用户帐号", "w_mf_ygzl"),
                   sep("m_mf_s4"),
                   ext("m_mf_s_8", "[&8] 短信帐号", "w_xt_dxzh"),
                   ext("m_mf_s_9", "[&9] 兑奖标准", "w_xt_djbz"),
                   sep("m_mf_s5"),
                   ext("m_mf_s_a", "[&A] 标准代码", "w_xt_dmb"),
                   own("m_mf_s_b", "[&B] 系统参数", "w_mf_jbcs"),
                   sep("m_mf_s6"),
                   ext("m_mf_s_d", "[&D] 数据维护", "w_backup"),
               });
}

// Separators count as positions, so codes do not follow the digits in the captions. This submenu
// is second on the bar and "套餐名称" is third in its list, after one item and one separator, which
// makes its code "0203" although its caption says 2.
MenuItem itemManagement() {
    return sub("m_mf_a", "[&A] 项目管理",
               {
                   toolbar(own("m_mf_a_1", "[&1] 名称价格", "w_mf_cpzl"), "产品价格", ".\\BMP\\bmp01.bmp"),
                   sep("m_mf_a1"),
                   ext("m_mf_a_2", "[&2] 套餐名称", "w_xt_tcmc"),
                   sep("m_mf_a2"),
                   ext("m_mf_a_3", "[&3] 项目类别", "w_cy_cplb"),
                   ext("m_mf_a_4", "[&4] 计量单位", "w_cy_jldw"),
               });
}

// Separator names differ from item names only by an underscore: m_mf_b1 is a separator and
// m_mf_b_1 the cashier item. Mixing them up would make find() and the rights lookups hit the wrong
// entry.
MenuItem cashier() {
    return sub(
        "m_mf_b", "[&B] 收银管理",
        {
            toolbar(own("m_mf_b_1", "[&1] 结帐收银", "w_mf_sygl"), "结帐收银", ".\\BMP\\bmp03.bmp"),
            sep("m_mf_b1"),
            ext("m_mf_b_2", "[&2] 收支记帐", "w_cy_szjl"),
            sep("m_mf_b2"),
            ext("m_mf_b_3", "[&3] 日结统计", "w_cy_tjhz"),
            sep("m_mf_b3"),
            toolbar(ext("m_mf_b_4", "[&4] 收银交班表", "w_rcy_syhzb"), "收银交班表", ".\\BMP\\bmp04.bmp"),
            toolbar(ext("m_mf_b_5", "[&5] 收银明细表", "w_rcy_symxb"), "收银明细表", ".\\BMP\\bmp05.bmp"),
        });
}

MenuItem members() {
    return sub("m_mf_c", "[&C] 会员管理",
               {
                   toolbar(ext("m_mf_c_1", "[&1] 会员资料", "w_cy_hyzl"), "会员卡资料", ".\\BMP\\bmp02.bmp"),
                   sep("m_mf_c1"),
                   ext("m_mf_c_2", "[&2] 发送短信", "w_cy_fsdx"),
                   sep("m_mf_c2"),
                   ext("m_mf_c_3", "[&3] 会员充值", "w_cy_hykkxx"),
                   ext("m_mf_c_4", "[&4] 积分兑奖", "w_xt_djxx"),
                   sep("m_mf_c3"),
                   ext("m_mf_c_5", "[&5] 挂失与补卡", "w_rcy_gshfb"),
                   sep("m_mf_c4"),
                   ext("m_mf_c_6", "[&6] 会员资料一览", "w_rcy_hyzlb"),
                   ext("m_mf_c_7", "[&7] 会员兑奖记录", "w_xt_bb_djjl"),
                   sep("m_mf_c5"),
                   ext("m_mf_c_8", "[&8] 会员充值报表", "w_rcy_hyczb"),
                   ext("m_mf_c_9", "[&9] 会员消费记录", "w_rcy_hyxfb"),
                   ext("m_mf_c_a", "[&A] 计次消费报表", "w_rcy_hyjcb"),
                   sep("m_mf_c6"),
                   ext("m_mf_c_b", "[&B] 查询会员余额", "w_cy_hyk_cx"),
               });
}

// The report names passed to stats() are keys as well as texts: allowedReports compares them with
// the names its caller passes in. Changing one here alone would break that match, and the report
// would then follow the right to the window as a whole.
MenuItem staff() {
    return sub("m_mf_f", "[&F] 员工管理",
               {
                   toolbar(own("m_mf_f_1", "[&1] 员工资料", "w_mf_fwyxm"), "员工资料", ".\\BMP\\bmp07.bmp"),
                   ext("m_mf_f_2", "[&2] 职位名称", "w_xt_zwmc"),
                   sep("m_mf_f1"),
                   toolbar(stats("m_mf_f_3", "[&3] 业绩分析", ""), "业绩分析", ".\\BMP\\bmp11.bmp"),
                   sep("m_mf_f2"),
                   stats("m_mf_f_4", "[&4] 助理业绩月报表", "助理业绩月报表"),
                   stats("m_mf_f_5", "[&5] 技师业绩月报表", "技师业绩月报表"),
                   stats("m_mf_f_6", "[&6] 发型师业绩月结表", "发型师业绩月结表"),
                   sep("m_mf_f3"),
                   stats("m_mf_f_7", "[&7] 员工业绩月度统计表", "员工业绩月度统计表"),
                   stats("m_mf_f_8", "[&8] 助理发型师客数业绩表", "助理发型师客数业绩表"),
               });
}

// These items are at depth 2, the deepest level walkMenu visits. A submenu added among them could
// still be found by find(), but its children would get neither a rights row nor a state. The
// submenu is seventh in attendance(), itself sixth on the bar, so its code is "0607" and its first
// item has "060701".
MenuItem attendanceBaseData() {
    return sub("m_mf_k_5", "[&5]_基础资料",
               {
                   own("m_mf_k_5_1", "[&1]_职员资料", "w_rs_zyzl"),
                   sep("m_mf_k_51"),
                   own("m_mf_k_5_2", "[&2]_部门资料", "w_rs_bmks"),
                   own("m_mf_k_5_3", "[&3]_员工宿舍", "w_rs_ygss"),
                   sep("m_mf_k_52"),
                   own("m_mf_k_5_4", "[&4]_考勤设备", "w_kq_kqj"),
                   own("m_mf_k_5_5", "[&5]_考勤项目", "w_kq_kqxm"),
                   own("m_mf_k_5_6", "[&6]_考勤班次", "w_kq_bcsj"),
                   own("m_mf_k_5_7", "[&7]_节假日期", "w_kq_jjrq"),
                   sep("m_mf_k_53"),
                   own("m_mf_k_5_8", "[&8]_人事代码", "w_rs_jbbm"),
                   own("m_mf_k_5_9", "[&9]_考勤参数", "w_kq_jbcs"),
                   // The unit editors and the organisation reports, which no other window opens.
                   sep("m_mf_k_54"),
                   own("m_mf_k_5_a", "[&A]_公司资料", "w_rs_gszl"),
                   own("m_mf_k_5_b", "[&B]_部门列表", "w_rs_bmzl"),
                   own("m_mf_k_5_c", "[&C]_科室资料", "w_rs_kszl"),
                   own("m_mf_k_5_d", "[&D]_班组资料", "w_rs_bzzl"),
                   sep("m_mf_k_55"),
                   own("m_mf_k_5_e", "[&E]_职员资料一览表", "w_rs_bb_zyzl"),
                   own("m_mf_k_5_f", "[&F]_公司基本资料", "w_rs_bb_gszl"),
                   // Pay setup.
                   sep("m_mf_k_56"),
                   own("m_mf_k_5_g", "[&G]_工资项目", "w_gz_gzxm"),
                   own("m_mf_k_5_h", "[&H]_工资类别", "w_gz_gzlb"),
                   own("m_mf_k_5_i", "[&I]_计算公式", "w_gz_jsgs"),
                   // The staff's attendance profiles and the absence registrations.
                   sep("m_mf_k_57"),
                   own("m_mf_k_5_j", "[&J]_职员考勤资料", "w_kq_ygzl"),
                   own("m_mf_k_5_k", "[&K]_缺勤登记", "w_kq_qqdj"),
               });
}

// New entries belong at the end of the list. An insertion further up shifts the codes of the
// entries after it, and rights rows stored without a class name are matched by code alone, so they
// would then apply to different items. The letters in names and captions need not follow the
// order: m_mf_k_i stands after m_mf_k_m.
MenuItem attendance() {
    return sub("m_mf_k", "[&K] 考勤管理",
               {
                   own("m_mf_k_1", "[&1]_考勤刷卡", "w_kq_kqsk"),
                   sep("m_mf_k1"),
                   own("m_mf_k_2", "[&2]_考勤登记", "w_kq_kqjl"),
                   own("m_mf_k_3", "[&3]_考勤排班", "w_kq_kqpb"),
                   own("m_mf_k_4", "[&4]_班次设置", "w_kq_kqbc"),
                   sep("m_mf_k2"),
                   attendanceBaseData(),
                   sep("m_mf_k3"),
                   own("m_mf_k_6", "[&6]_考勤卡记录", "w_kq_sjhz"),
                   own("m_mf_k_7", "[&7]_日报表维护", "w_kq_kqrb"),
                   own("m_mf_k_8", "[&8]_月报表维护", "w_kq_kqyb"),
                   sep("m_mf_k4"),
                   own("m_mf_k_9", "[&9]_考勤资料表", "w_r_kq_ygzl"),
                   own("m_mf_k_a", "[&A]_班次时间表", "w_r_kq_bcsj"),
                   own("m_mf_k_b", "[&B]_考勤统计表", "w_r_kq_bmtjb"),
                   own("m_mf_k_c", "[&C]_考勤日报表", "w_r_kq_rbb"),
                   own("m_mf_k_d", "[&D]_考勤月报表", "w_r_kq_ybb"),
                   // Pay computation: the yearly pay sheets and the permanent pay table.
                   sep("m_mf_k5"),
                   own("m_mf_k_e", "[&E]_计算工资", "w_gz_gzjg"),
                   own("m_mf_k_f", "[&F]_工资总表", "w_gz_gzjg1"),
                   // Staff batch rules, pay adjustments and the pay reports.
                   own("m_mf_k_g", "[&G]_工资调整", "w_gz_gzjl"),
                   own("m_mf_k_h", "[&H]_考勤规则", "w_gz_gzsz"),
                   own("m_mf_k_j", "[&J]_工资条", "w_gz_bb_gzt"),
                   own("m_mf_k_k", "[&K]_工资卡", "w_gz_bb_gzk"),
                   own("m_mf_k_l", "[&L]_工资签名表", "w_gz_bb_qmb"),
                   own("m_mf_k_m", "[&M]_工资表", "w_gz_bb_gzb"),
                   // The windows on the fixed attendance tables, which hold every year.
                   sep("m_mf_k6"),
                   own("m_mf_k_i", "[&I]_月报表维护(固定表)", "w_kq_kqyb1"),
                   // The second and third daily windows, after every other item.
                   sep("m_mf_k7"),
                   own("m_mf_k_n", "[&N]_日报表维护(二)", "w_kq_kqrb2"),
                   own("m_mf_k_o", "[&O]_日报表维护(三)", "w_kq_kqrb3"),
                   // The punch collection on the fixed punch table.
                   own("m_mf_k_p", "[&P]_考勤卡记录(固定表)", "w_kq_sjhz1"),
                   // The daily report on the fixed daily table.
                   own("m_mf_k_q", "[&Q]_考勤日报表(固定表)", "w_r_kq_rbb1"),
                   // The daily window on the fixed tables.
                   own("m_mf_k_r", "[&R]_日报表维护(固定表)", "w_kq_kqrb1"),
               });
}

// The windows w_kc_bb_kcdj and w_kc_bb_spmx are also opened from storeDistribution(). Rights
// belong to the item and not to the window, so a level may reach such a window through one submenu
// while the other entry is hidden.
MenuItem warehouse() {
    return sub("m_mf_m", "[&M] 仓库管理",
               {
                   ext("m_mf_m_1", "[&1]_入库验收单", "w_kc_spjh"),
                   ext("m_mf_m_2", "[&2]_出库审核单", "w_kc_spck"),
                   ext("m_mf_m_3", "[&3]_退货审核单", "w_kc_spth"),
                   ext("m_mf_m_4", "[&4]_报损审核单", "w_kc_spcs"),
                   ext("m_mf_m_5", "[&5]_盘点审核单", "w_kc_sppd"),
                   sep("m_mf_m1"),
                   ext("m_mf_m_6", "[&6]_库存单据查询", "w_kc_bb_kcdj"),
                   ext("m_mf_m_7", "[&7]_出入记录查询", "w_kc_bb_spmx"),
                   sep("m_mf_m2"),
                   ext("m_mf_m_8", "[&8]_盘点盈亏统计表", "w_pd_bb_jxctj"),
                   ext("m_mf_m_9", "[&9]_盘点盈亏明细表", "w_pd_bb_jxcmx"),
                   sep("m_mf_m3"),
                   ext("m_mf_m_a", "[&A]_库存统计分析表", "w_kc_bb_kctj"),
                   ext("m_mf_m_b", "[&B]_库存物品明细表", "w_kc_bb_kcmx"),
                   sep("m_mf_m4"),
                   sub("m_mf_m_c", "[&C]_库存基础资料",
                       {
                           ext("m_mf_m_c_1", "[&1]_物品分类", "w_sp_splb"),
                           ext("m_mf_m_c_2", "[&2]_物品编码", "w_sp_spzl"),
                           ext("m_mf_m_c_3", "[&3]_计量单位", "w_xt_jldw"),
                           ext("m_mf_m_c_4", "[&4]_产地编码", "w_xt_jhdz"),
                           sep("m_mf_m_c1"),
                           ext("m_mf_m_c_5", "[&5]_业务部门", "w_xt_bmmc"),
                           ext("m_mf_m_c_6", "[&6]_供应厂商", "w_xt_cszl"),
                       }),
               });
}

MenuItem storeDistribution() {
    MenuItem noCaption;  // sets no property at all: an entry of its own with the empty caption
    noCaption.name = QStringLiteral("m_cy_n2");
    noCaption.text = QStringLiteral("");  // empty, not null: the rights writer still writes it
    // The two nested submenus put their items at depth 2. As this is the eighth bar entry, "补货申请单"
    // gets the code "080101", and "门店配货单", whose parent is third after a separator, gets "080301".
    return sub("m_mf_n", "[&N] 门店配货",
               {
                   sub("m_mf_n_1", "[&1] 门店补货",
                       {
                           ext("m_mf_n_1_1", "[&1]_补货申请单", "w_cg_spdh"),
                           sep("m_mf_n_11"),
                           ext("m_mf_n_1_2", "[&2]_请货单据查询", "w_cg_bb_dhdj"),
                           ext("m_mf_n_1_3", "[&3]_请货记录明细", "w_cg_bb_dhmx"),
                       }),
                   sep("m_cy_n1"),
                   sub("m_mf_n_2", "[&2] 门店配货",
                       {
                           ext("m_mf_n_2_1", "[&1]_门店配货单", "w_kc_spdb",
                               {w("gs_lbmc", "配货调拨单"), w("gs_ywlb", "")}),
                           sep("m_mf_n_21"),
                           ext("m_mf_n_2_2", "[&2]_配货单据查询", "w_kc_bb_kcdj"),
                           ext("m_mf_n_2_3", "[&3]_配货记录明细", "w_kc_bb_spmx"),
                       }),
                   noCaption,
                   ext("m_mf_n_3", "[&3] 配货分析", "w_kc_bb_dbfx"),
               });
}

// The first and third entries have no picture, so they would show no button even without
// hiddenButton; the flag keeps them off the toolbar should a picture be added.
MenuItem reports() {
    return sub(
        "m_mf_r", "[&R] 分析报表",
        {
            hiddenButton(ext("m_mf_r_1", "[&1] 项目编码表", "w_rcy_cpzl")),
            sep("m_mf_r1"),
            hiddenButton(ext("m_mf_r_2", "[&2] 消费单据表", "w_rcy_djlb")),
            toolbar(ext("m_mf_r_3", "[&3] 帐单明细表", "w_rcy_djmx"), "帐单明细表", ".\\BMP\\bmp06.bmp"),
            sep("m_mf_r2"),
            toolbar(ext("m_mf_r_4", "[&4] 消费统计表", "w_rcy_cptj"), "消费统计表", ".\\BMP\\bmp08.bmp"),
            toolbar(own("m_mf_r_5", "[&5] 消费明细表", "w_rmf_cpxf"), "消费明细表", ".\\BMP\\bmp07.bmp"),
            sep("m_mf_r3"),
            toolbar(ext("m_mf_r_6", "[&6] 营业日报表", "w_rcy_xfsrb"), "营业日报表", ".\\BMP\\bmp09.bmp"),
            toolbar(ext("m_mf_r_7", "[&7] 收入分析表", "w_rcy_tjfx"), "收入分析表", ".\\BMP\\bmp10.bmp"),
            sep("m_mf_r4"),
            ext("m_mf_r_8", "[&8] 收支对比表", "w_rcy_szdbb"),
            ext("m_mf_r_9", "[&9] 年度分析表", "w_rcy_ndfxb"),
            sep("m_mf_r5"),
            ext("m_mf_r_a", "[&A] 动态分析表", "w_cy_dtfx"),
        });
}

// The window argument has no effect for this kind, since clickMenuItem builds the path of the
// manual from the current directory.
MenuItem help() { return act("m_mf_u", "[&U] 帮助", Kind::Help, "", false); }

MenuItem exitEntry(const QString& frame) {
    MenuItem m =
        hiddenButton(toolbar(act("m_mf_x", "[&X] 退出", Kind::Exit, "", false), "退出", ".\\BMP\\bmp33.bmp"));
    // The frame depends on the menu class and arrives as a QString, whereas act() takes a char
    // literal, so the window is filled in afterwards. It must be the frame that carries this bar,
    // because Exit closes exactly that class.
    m.action.window = frame;
    return m;
}

}  // namespace

// Searches depth first and returns the first match, testing a child before its own children; the
// item it is called on is not tested. The pointer leads into this tree and is valid only while the
// tree lives and its lists are not changed.
const MenuItem* MenuItem::find(const QString& className) const {
    for (const MenuItem& c : items) {
        if (c.name == className) return &c;
        if (const MenuItem* f = c.find(className)) return f;
    }
    return nullptr;
}

// The empty result stands for an unknown class, and createMenu depends on it to refuse the name. A
// new menu class therefore has to be entered here first. The comparison is case-sensitive.
QString frameOfMenu(const QString& menuClass) {
    if (menuClass == QLatin1String(kMenuFull)) return QStringLiteral("w_mf_main2");
    if (menuClass == QLatin1String(kMenuMedium)) return QStringLiteral("w_mf_main1");
    if (menuClass == QLatin1String(kMenuAfterLogin)) return QStringLiteral("w_mf_main");
    return QString();
}

// The optional submenus come before the reports, so the same entry has different codes in
// different bars: the reports are "07" in m_mf_menu, "08" in m_mf_menu_b with the warehouse, and
// "09" in m_mf_menu_c with the stores as well. A code thus has a meaning only together with its
// menu class, while item names stay the same across the three.
std::optional<MenuItem> createMenu(const QString& menuClass) {
    const QString frame = frameOfMenu(menuClass);
    if (frame.isEmpty()) return std::nullopt;
    const bool withWarehouse = menuClass != QLatin1String(kMenuAfterLogin);
    const bool withStores = menuClass == QLatin1String(kMenuFull);

    MenuItem bar;
    bar.name = menuClass;
    bar.text = menuClass;
    // walkMenu begins with the bar's children, so this action gets no rights row and no entry in
    // menuStates.
    bar.action.kind = Kind::Open;  // the bar's own click opens the cashier
    bar.action.window = QStringLiteral("w_mf_sygl");
    bar.items << basicSettings() << itemManagement() << cashier() << members() << staff() << attendance();
    if (withWarehouse) bar.items << warehouse();
    if (withStores) bar.items << storeDistribution();
    bar.items << reports() << help() << exitEntry(frame);
    return bar;
}

// Each level adds two digits: parent "06" and position 7 give "0607". The width is a minimum, so a
// position of 100 would add three digits and codes would no longer split evenly into levels; keep
// a list to 99 entries, separators included.
QString menuCode(const QString& parentCode, int position) {
    return parentCode + QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
}

// Only the "&" goes, while the brackets and the key stay: "[&1] 企业名称" becomes "[1] 企业名称". A
// doubled "&&" disappears completely.
QString menuCaptionForRights(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char('&'));
    const qsizetype tab = s.indexOf(QLatin1Char('\t'));
    if (tab >= 0) s.truncate(tab);
    return s;
}

void walkMenu(const MenuItem& bar, const std::function<void(const MenuVisit&)>& visit,
              const std::function<bool(const MenuVisit&)>& accept) {
    // The lambda calls itself through this std::function, which it captures by reference. That
    // works because the whole walk finishes before walkMenu returns.
    std::function<void(const MenuItem&, const QString&, int)> walk =
        [&](const MenuItem& parent, const QString& parentCode, int depth) {
            if (depth > 2) return;
            for (int i = 0; i < parent.items.size(); ++i) {
                const MenuItem& it = parent.items[i];
                // The code comes from the raw index, before accept is asked, so a refused entry
                // leaves a gap and does not move the ones after it. Bar entries report "0" as
                // their parent, but that "0" is not part of the code: the first is "01", not
                // "001".
                MenuVisit v{&it, menuCode(depth == 0 ? QString() : parentCode, i + 1), depth,
                            depth == 0 ? QStringLiteral("0") : parentCode};
                if (accept && !accept(v)) continue;
                // A parent is visited before its children. menuStates relies on this, as it looks
                // up the parent's state while handling the child.
                visit(v);
                walk(it, v.code, depth + 1);
            }
        };
    walk(bar, QString(), 0);
}

// Writes are applied in list order, so the last one wins if a global is listed twice. A name
// without a branch below is ignored silently, which means that a new global needs its own branch
// here.
void applyMenuWrites(const MenuAction& action, Session& s) {
    for (const MenuGlobalWrite& wr : action.writes) {
        const QString v = wr.fromBusinessType ? s.gs_ywbh : wr.value;
        if (wr.global == QLatin1String("gs_xmbh"))
            s.gs_xmbh = v;
        else if (wr.global == QLatin1String("gs_xmmc"))
            s.gs_xmmc = v;
        else if (wr.global == QLatin1String("gs_lbmc"))
            s.gs_lbmc = v;
        else if (wr.global == QLatin1String("gs_ywlb"))
            s.gs_ywlb = v;
        else if (wr.global == QLatin1String("gs_find.sname"))
            s.gs_find.sname = v;
    }
}

}  // namespace pelmo
