/*
 * Runs one import through a DailyStore set up for the fixed tables and turns its outcome into a
 * message box and a bool. The store works in the caller's transaction; this code supplies the
 * import rule, the progress callback, the run's stamp and the yes/no question. Only Done yields
 * true, and each other outcome is told to the user before false is returned.
 */
#include "attendance/daily/fixed_import.h"

#include "runtime/core/clock.h"
#include "runtime/ui/messagebox.h"

namespace pelmo::kqdaily {

namespace {
const QString kTitle = QStringLiteral("系统信息");
}

bool importFixedPeriod(Transaction& tr, const QString& p_ksrq, const QString& p_jsrq,
                       const QString& operatorName, const DailyStore::Judgement& judgement,
                       const DailyStore::Progress& progress) {
    DailyStore store(tr, TableSet::Fixed);
    store.setImportRule(imports::kqrb1());
    store.setImportProgress(progress);
    // Every row the run makes carries the moment it started.
    const QDateTime now = Clock::instance().now();
    // Date and time come from the one reading above; two readings around midnight could pair the
    // old date with the new time.
    const ImportRun run{datetext::date(now.date()), datetext::time(now.time()), operatorName};
    const DailyStore::Outcome out = store.summarise(p_ksrq, p_jsrq, {}, judgement, run, [] {
        return messageBox(kTitle, QStringLiteral("本期考勤报表已经汇总过，需要重新汇总吗?"), Icon::Question,
                          Buttons::YesNo, 1) == 1;
    });
    switch (out.kind) {
        case DailyStore::Outcome::Done:
            return true;
        case DailyStore::Outcome::NoPunches:
            messageBox(kTitle, QStringLiteral("没有找到本期刷卡记录,不能汇总日报表!!!"));
            return false;
        case DailyStore::Outcome::Cancelled:
            messageBox(kTitle, QStringLiteral("已经取消了本次日报表的汇总!!!"));
            return false;
        case DailyStore::Outcome::Failed:
            break;
    }
    // A changed row outranks the failed step, so a conflict met while judging is reported as a
    // conflict.
    const QString said =
        out.rowChanged ? QStringLiteral("本期考勤数据已被其他工作站修改，原考勤数据保持不变，请重新汇总!!!")
        : out.step == DailyStore::Outcome::Judgement
            ? QStringLiteral("本期考勤数据判定失败，原考勤数据保持不变!!!")
            : QStringLiteral("本期考勤数据汇总失败，原考勤数据保持不变!!!");
    // The reason first, then what became of the period.
    messageBox(kTitle, out.error.isEmpty() ? said : out.error + u'\n' + said, Icon::Exclamation);
    return false;
}

}  // namespace pelmo::kqdaily
