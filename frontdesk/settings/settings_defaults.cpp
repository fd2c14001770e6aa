/*
 * Holds the built-in list of front-desk settings and supplies what an installation lacks: rows in
 * xt_jbcs and data folders on disk. insertDefaultSettings walks the list, counts the rows of each
 * key and, where there are none, sends the result of defaultValue through insertSettingRow inside
 * a save step. Folder settings take their value from the root passed in, so the same root has to
 * go to createDataFolders, or the stored paths and the folders made would differ. The list is the
 * only shared state; it is built once and then only read.
 */
#include "frontdesk/settings/settings_defaults.h"

#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"

#include <QDir>
#include <QFileInfo>

namespace pelmo::settings {

namespace {

DefaultSetting d(const char* key, const char* description, const char* value, bool audit = true) {
    return {QString::fromUtf8(key), QString::fromUtf8(description), QString::fromUtf8(value), audit, {}};
}

// A folder setting: its default is the path of the data folder on this workstation.
DefaultSetting folder(const char* key, const char* description, const char* name) {
    // The value stays empty because the path depends on the root, known only at insert time; a
    // non-empty folder makes defaultValue compute it.
    DefaultSetting e = d(key, description, "");
    e.folder = QString::fromLatin1(name);
    return e;
}

// List order is insert order, and it decides between the two XT_DDLX entries: the first inserts
// "0", then the second counts one row and is skipped. "1" goes in only if the first attempt
// failed.
QList<DefaultSetting> buildDefaults() {
    return {
        d("XT_GSBH", "企业编码", ""),
        d("XT_GSMC", "企业名称", ""),
        d("XT_GSLX", "企业类型(0-餐饮 1-娱乐 2-保健)", "0"),
        d("XT_LSBH", "连锁企业总部编码", "7777"),
        d("XT_YYXX", "0--简体 1--繁体 2--英文", "0"),
        d("XT_LSIP", "通讯主机IP地址", ""),
        d("XT_CSFS", "1--电话 2--宽带 3--拨号 4--VPN", "2"),
        d("XT_SWDH", "拨号电话", ""),  // the dial-up number of the chain's provider: set per installation
        d("XT_SWZH", "上网帐号", "73058"),
        d("XT_SWMM", "帐号密码", ""),
        d("XT_TRAN", "自动传送间隔时间", "15"),
        d("XT_ZDQJ", "上传后自动清机(1--是 0--否)", "0"),
        d("XT_BQBZ", "标签备注", ""),
        folder("XT_BFDZ", "数据备份目录", "BK_DATA"),
        d("XT_BFRQ", "数据备份日期", ""),
        d("XT_BFTS", "数据备份天数", "10"),
        folder("XT_TXDZ", "数据交换目录", "SR_DATA"),
        folder("XT_WJDZ", "文件存放目录", "WJ_DATA"),
        d("XT_BMLX", "编码类型(1-类别 2-用途 3-仓位)", "1"),
        d("XT_BMWS", "编码位数", "2"),
        d("XT_DDLX", "订单类型", "0"),
        d("XT_CKDJ", "出库单据", ""),
        d("XT_CSDJ", "残损单据", ""),
        d("XT_DBDJ", "调拨单据", ""),
        d("XT_JHDJ", "进货单据", ""),
        d("XT_THDJ", "退货单据", ""),
        d("XT_TJDJ", "调价单据", ""),
        d("XT_PDDJ", "盘点单据", ""),
        d("XT_DJBZ", "单据备注", ""),
        d("XT_DDLX", "订单类型", "1"),
        d("XT_HYBB", "会员价报表", "1"),
        d("XT_SKYTH", "收银员退货", "0"),
        d("XT_SKYDZ", "收银员打折", "0"),
        d("XT_SKYGZ", "收银员挂帐", "1"),
        d("XT_SKYXJD", "收银员打小结单", "0"),
        d("XT_DZC", "电子称类别", "55"),
        d("XT_ZDXJ", "最低限价", "0"),
        d("XT_XSW", "小数位数", "1"),
        d("XS_BT0", "销售小票标题_0", "欢迎光临"),
        d("XS_BT1", "销售小票标题_1", ""),
        d("XS_BZ1", "销售小票注释_1", ""),
        d("XS_BZ2", "销售小票注释_2", ""),
        d("XS_BZ3", "销售小票注释_3", ""),
        d("XT_XSJG", "销售价格 (0-不许改 1-可修改)", "1"),
        d("XT_XSQX", "撤消单据(0-禁止 1-允许)", "0"),
        d("XT_HYIC", "会员IC卡", "0"),
        d("XT_DXJ", "读写机类型", "1"),
        d("XT_JSDW", "计时单位（小时）", ""),
        d("XT_JFSJ", "计费起算时间(分钟)", "20"),
        d("XT_RJSJ", "日结统计时间", "06:00:00"),
        d("XT_ZDJE", "IC卡预警余额", "100"),
        d("XT_GBFY", "IC卡工本费用", "30"),
        d("XT_TWSL", "台位数量", "6"),
        d("XT_TWLB", "收银台位图类别(1-员工 0-座位)", "0"),
        d("XT_CZPZ", "充值凭证(1-打印 0-不打印)", "1"),
        d("XT_JLLB", "加料类别", ""),
        d("XT_TSLB", "特色类别", ""),
        d("XT_TCLB", "套餐类别", ""),
        d("XT_XPLB", "小品类别", ""),
        d("XT_ZZLB", "做法类别", ""),
        d("XT_TWTS", "快餐台位提示", "0"),
        d("XT_SPLB", "产品类别", ""),
        d("XT_QQLB", "球券类别", ""),
        d("XT_YHLB", "会员价(1-执行 0-不执行)", "0"),
        d("XT_KCLB", "快餐类别", ""),
        d("XT_ZDLX", "帐单类型", "1"),
        d("XT_CWF", "茶位费类别", ""),
        d("XT_FKFS", "现金付款", "01"),
        d("XT_FKGB", "港币付款", ""),
        d("XT_FKPB", "葡币付款", ""),
        d("XT_KAFK", "银联卡付款", ""),
        d("XT_LQFK", "代金礼券付款", ""),
        d("XT_HYFK", "会员卡付款", ""),
        d("XT_QQFK", "球券付款", ""),
        d("XT_WBFK", "外币付款", ""),
        d("XT_QDFK", "签单付款", ""),
        d("XT_HYCZ", "会员卡充值", ""),
        d("XT_HYKZF", "会员卡号首字符", ""),
        d("XT_SPSJ", "锁屏时间(秒)", "30"),
        d("XT_XSSX", "触摸屏菜品顺序", "0"),
        d("XT_DYZD", "结帐后是否打印帐单(1-是 0-否)", "0"),
        d("XT_DYFS", "帐单打印份数", "1"),
        d("XT_DYSJ", "收据打印提示(1-打印 0-提示)", "1", false),
        d("XT_DYBQ", "标签打印提示(1-打印 0-提示)", "1", false),
        d("XT_YGMM", "员工输入密码(1-允许 0-禁止)", "0", false),
        d("XT_POSDB", "收银数据库", ""),
        d("XT_POSIP", "收银服务器", ""),
        d("XT_KQDB", "考勤数据库", ""),
        d("XT_KQIP", "考勤服务器", ""),
        d("XT_KQJ", "考勤机类别(SQL、KQJ)", "SQL"),
        d("XT_JBZS", "基本钟数", "1"),
        d("XT_TFBZ", "并单是否退房(1-退房 0-不退)", "0"),
        d("XT_KQFS", "考勤方式(1-签到 0-刷卡)", "0"),
        d("XT_KQSJ", "考勤刷新时间", "30"),
        d("XT_SPKC", "扣减库存(1-销售 0-汇总)", "0"),
        d("XT_ZLCS", "下传基本资料(0-禁止 1-允许)", "0"),
        d("XT_JJCS", "下传进货价格(0-禁止 1-允许)", "0"),
        d("XT_DBTJ", "门店销售价格(0-门店管理 1-总部管理)", "0"),
    };
}

}  // namespace

const QList<DefaultSetting>& defaultSettings() {
    static const QList<DefaultSetting> list = buildDefaults();
    return list;
}

// Stops at the first match, so XT_DDLX gives the entry with "0". The loop binds references to the
// static list, so the pointer returned stays valid for the life of the program.
const DefaultSetting* defaultSetting(const QString& key) {
    for (const DefaultSetting& e : defaultSettings())
        if (e.key == key) return &e;
    return nullptr;
}

QString systemCategory() { return QStringLiteral("系统"); }

QString dataRoot(const QString& workdir) {
#ifdef Q_OS_WIN
    Q_UNUSED(workdir);
    return QStringLiteral("D:/");
#else
    return workdir.isEmpty() ? QDir::currentPath() : workdir;
#endif
}

QString dataFolderPath(const QString& root, const QString& folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(root + QLatin1Char('/') + folder) + QLatin1Char('/'));
}

QString defaultValue(const DefaultSetting& entry, const QString& root) {
    return entry.folder.isEmpty() ? entry.value : dataFolderPath(root, entry.folder);
}

long insertSettingRow(Transaction& sqlca, const DefaultSetting& e, const QString& value,
                      const QString& operatorName, const QString& date, const QString& time) {
    const Value empty(QString{});
    // The values follow the column order, not the parameter order: date goes to czrq, time to czsj
    // and operatorName to czy.
    return sqlca.execute(QStringLiteral("INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz, czrq, czsj, czy, bz) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {systemCategory(), e.key, e.description, value, e.audit ? Value(date) : empty,
                          e.audit ? Value(time) : empty, e.audit ? Value(operatorName) : empty, empty});
}

RefreshReport insertDefaultSettings(Transaction& sqlca, const QString& operatorName, const QString& date,
                                    const QString& time, const QString& root) {
    RefreshReport rep;
    // Every failed key is listed, but the error text and the database-wide failure are each kept
    // from their first occurrence, so the two can stem from different keys.
    auto failed = [&](const QString& key, const QString& error) {
        rep.failed << key;
        if (rep.error.isEmpty()) rep.error = error;
        if (!rep.failure.ofDatabase() && sqlca.failure().ofDatabase()) rep.failure = sqlca.failure();
    };
    for (const DefaultSetting& e : defaultSettings()) {
        const auto count =
            sqlca.selectValue(QStringLiteral("SELECT count(*) FROM xt_jbcs WHERE dmlb = ? AND dmbh = ?"),
                              {systemCategory(), e.key});
        if (!count) {
            // The error text is taken before the rollback, itself a call on sqlca, so the message
            // recorded is that of the count.
            failed(e.key, sqlca.sqlerrtext);
            sqlca.rollback();
            continue;
        }
        // A row counts whatever its value, so a setting that was changed or emptied is kept, and a
        // repeated refresh adds only keys still without a row.
        if (count->toInt() > 0) continue;
        // Each key is a save step of its own, so a failure costs that key alone and the rows
        // inserted before it stay. The step succeeds only on status 0.
        const SaveOutcome saved = saveStep(sqlca, [&] {
            return insertSettingRow(sqlca, e, defaultValue(e, root), operatorName, date, time) == 0;
        });
        if (saved)
            rep.inserted << e.key;
        else
            failed(e.key, saved.error);
    }
    return rep;
}

QStringList dataFolders() {
    return {QStringLiteral("BK_DATA"), QStringLiteral("SR_DATA"), QStringLiteral("SR_DATA/SEND"),
            QStringLiteral("SR_DATA/RECE")};
}

QStringList createDataFolders(const QString& root) {
    QStringList created;
    if (!QFileInfo(root).isDir()) return created;  // no drive
    // The parent-first order matters because mkdir makes a single level: SR_DATA has to exist
    // before SR_DATA/SEND. Folders already there are left out of the result, so a run that finds
    // them all returns an empty list.
    for (const QString& f : dataFolders()) {
        const QString path = QDir(root).filePath(f);
        if (QFileInfo(path).isDir()) continue;
        if (QDir().mkdir(path)) created << f;  // one level: a missing parent leaves its subfolders out
    }
    return created;
}

}  // namespace pelmo::settings
