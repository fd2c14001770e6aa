/*
 * Holds the default attendance settings and inserts those that table xt_jbcs lacks. seedSettings()
 * walks the whole list or, given keys such as openingSettings(), just that subset, and looks each
 * key up before inserting it. Running it again therefore adds only what is still missing.
 */
#include "base/schema/attendance_settings.h"

#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqsetup {

namespace {

Setting setting(const char* key, const char* description, const char* value) {
    return {QString::fromLatin1(key), QString::fromUtf8(description), QString::fromUtf8(value)};
}

}  // namespace

const QList<Setting>& attendanceSettings() {
    // Each entry is key, description and default value. Keys must be unique: a second entry with
    // the same key would find the row of the first and be skipped. "$today" is a marker that
    // seedSettings() replaces, not a value to store.
    static const QList<Setting> settings{
        setting("XT_GSBH", "企业编号", ""),
        setting("XT_GSMC", "企业名称", ""),
        setting("XT_BFRQ", "备份日期", "$today"),
        setting("XT_BFSJ", "备份时间", "00:30:00"),
        setting("XT_BFTS", "备份天数", "1"),
        setting("XT_BFDZ", "数据备份目录", "X:\\BK_DATA\\"),
        setting("XT_TJRQ", "统计日期", "$today"),
        setting("XT_HZSJ", "汇总时间", "00:00:00"),
        setting("XT_TJSJ", "统计时间", "00:30:00"),
        setting("XT_TJKS", "统计开始", "00:00:00"),
        setting("XT_TJJS", "统计结束", "06:00:00"),
        // Where the time-clock software's server is: set per installation, this workstation until then.
        setting("RS_FWQ", "服务器名称", "localhost"),
        setting("RS_IP", "服务器IP地址", "127.0.0.1"),
        setting("RS_ZP", "照片文件夹", "zpdata"),
        setting("RS_KQ", "考勤数据文件夹", "kqdata"),
        setting("RS_KQBB", "考勤日报表", "0"),
        setting("XT_QDHS", "全刀纸行数", "40"),
        setting("XT_BDHS", "半刀纸行数", "20"),
        setting("XT_A4HS", "A4纸行数", "42"),
        setting("RS_FILE", "考勤数据文件", ""),
        setting("RS_EXCEL", "数据导出方式(0-文件 1-模板)", "0"),
        setting("RS_DATA", "考勤数据库名", ""),
        setting("RS_KQJ", "考勤机类型", "ZK"),
        setting("RS_KQYM", "考勤记录年份位置", ""),
        setting("RS_KQYML", "考勤记录年份位数", "4"),
        setting("RS_KQYN", "考勤记录月份位置", ""),
        setting("RS_KQYNL", "考勤记录月份位数", "2"),
        setting("RS_KQYR", "考勤记录日期位置", ""),
        setting("RS_KQYRL", "考勤记录日期位数", "2"),
        setting("RS_KQHH", "考勤记录小时位置", ""),
        setting("RS_KQHHL", "考勤记录小时位数", "2"),
        setting("RS_KQHM", "考勤记录分钟位置", ""),
        setting("RS_KQHML", "考勤记录分钟位数", "2"),
        setting("RS_KQHS", "考勤记录秒钟位置", ""),
        setting("RS_KQHSL", "考勤记录秒钟位数", "2"),
        setting("RS_KQKH", "考勤记录卡号位置", ""),
        setting("RS_KQKHL", "考勤记录卡号位数", "10"),
        setting("RS_KQSB", "考勤记录设备位置", ""),
        setting("RS_KQSBL", "考勤记录设备位数", "2"),
        setting("RS_ZLKQ", "周六上班休息(0-休息 1-上班)", "0"),
    };
    return settings;
}

const QStringList& openingSettings() {
    // These must match keys in attendanceSettings() exactly; seedSettings() walks that list, so a
    // key it does not know is ignored without an error.
    static const QStringList keys{QStringLiteral("RS_FWQ"), QStringLiteral("RS_IP"), QStringLiteral("RS_ZP"),
                                  QStringLiteral("RS_DATA"), QStringLiteral("RS_KQJ")};
    return keys;
}

bool seedSettings(Transaction& tr, const QDateTime& now, const QString& operatorName, int* added,
                  const QStringList& only) {
    const QString category = QStringLiteral("系统");
    const QString date = datetext::date(now.date());
    const QString time = datetext::time(now.time());
    int n = 0;
    for (const Setting& s : attendanceSettings()) {
        // An empty `only` means no filter, so all settings are considered.
        if (!only.isEmpty() && !only.contains(s.dmbh)) continue;
        // Only the presence of the row counts, not its value: a setting the operator has blanked
        // is not refilled.
        const auto rows = tr.selectValue(
            QStringLiteral("SELECT COUNT(*) FROM xt_jbcs WHERE dmlb = ? AND dmbh = ?"), {category, s.dmbh});
        if (!rows) return false;
        if (rows->toInt() > 0) continue;
        // The marker becomes the same date text that goes into `czrq`, so both columns agree.
        const QString value = s.dmz == u"$today" ? date : s.dmz;
        // When this fails, rows inserted earlier in the loop remain in the open transaction;
        // undoing them is up to the caller.
        if (tr.execute(QStringLiteral("INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz, czrq, czsj, czy, bz) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, '')"),
                       {category, s.dmbh, s.dmmc, value, date, time, operatorName}) < 0)
            return false;
        ++n;
    }
    // Written on success only; after a failure the caller's variable keeps its old content. With
    // the five opening keys and two of them already present, it becomes 3.
    if (added) *added = n;
    return true;
}

}  // namespace pelmo::kqsetup
