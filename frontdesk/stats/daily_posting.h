#pragma once

#include "frontdesk/stats/month_report.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace pelmo {
class Transaction;
}

/// The staff's days of a month in the daily performance table `cy_yjtj`, posted from the settled bills
/// for the three roles, so the pay sheets and the monthly statements show every staff member who served
/// lines, with the pay the role's monthly performance report gives him.
///
/// A posted row is one day (the day a line counts on, as in the monthly reports), one role ("发型师",
/// "技师", "助理") and one staff member of the service staff with lines in that role (`bm` the staff
/// number, `mc` the name, `sj` the entry date), holding the day's counts and amounts of his lines in the
/// role (postedLine()), the lines on bills of a male customer (`nan`), and, as the day's pay `gzje`, the
/// commission the role's monthly performance report of the report set in force gives those lines (what
/// it shows as 提成 or 业绩). The card openings and top-ups credited to him go on the rows of one role only:
/// the role of his staff record when he has lines in it, else the first of stylist, technician, assistant
/// in which he has. `dtdj` and `ltdj` hold his own commission rates in percent (rateColumns()); the face
/// prices, the third pair and the allowance `bzje` stay empty: the front desk keeps none of them.
///
/// Posted rows carry the note postedNote() in `bz`: a posting replaces the month's posted rows and leaves
/// every other row as it is; a staff member the month's table already lists in a role under a row posted
/// elsewhere (by name) is not posted in that role.
namespace pelmo::stats {

/// The note in `bz` of a posted row.
QString postedNote();

/// What one group of a staff member's lines adds to its day in the role: `zds` its lines, `zcz` its
/// amount; goods (category name with 产品 or 商品: `cpsl`, `scp`), or the requested lines and their amount
/// (`dds`, `dde`) or the rotation amount (`lpe`) of a service with the service's kind by the item's name:
/// - stylists and technicians: 剪 `jsl`/`jje`, 吹 `csl`/`cje`, 烫 or 电 `dsl`/`dje`, 焗 `jusl`/`juje`, 染
///   `rsl`/`rje`, 拉 `tsl`/`tje` (the first that holds; none for other services);
/// - assistants: a package (category name with 套餐) `tc`, 面膜 `mm`, 洗面 `xm`, 加钟 `jz`, another wash
///   (洗) `xt`, each as requested (`..dd`) or rotation (`..lp`) lines with their amount (`..je`); perm,
///   dye, treatment or straightening (烫, 染, 焗, 电, 拉) as technical work `jgsl`/`jgje`; else `qtje`.
/// and its commission `gzje`.
DayCells postedLine(Role role, const BillLine& line, const Decimal& commission);

/// The staff member's own rates as the posted rows' commission rates in percent (`dtdj` requested,
/// `ltdj` rotation): the first report set pays services at his service rate `tcje` either way, the
/// second pays regular customers (requested) at `tcje` and new ones (rotation) at `lpcs`. Each rate as
/// staffRate() reads it, times 100; nullopt for a rate it reads as none.
std::pair<std::optional<Decimal>, std::optional<Decimal>> rateColumns(const Value& tcje, const Value& lpcs,
                                                                      bool secondSet);

struct PostingRun {
    QString month;           // "yyyymm"
    QString goodsCategory;   // setting XT_SPLB
    bool secondSet = false;  // the report set in force is 第二套表
    QString operatorName;    // into `czy`
    QString date, time;      // into `czrq` and `czsj`
};

struct PostingOutcome {
    bool ok = false;
    QString error;
    long staff = 0;  // staff members posted in a role (one per role he is posted in)
    long rows = 0;   // day rows written
};

/// Posts the month's days of the three roles in one change under the month's posting lock: the month's
/// posted rows go, each staff member with settled lines in a role gets a row per day with lines or card
/// business in it, and the change is committed. On a failure everything is rolled back (the earlier rows
/// stay) and the outcome says why.
PostingOutcome postStaffDays(Transaction& tr, const PostingRun& run);

}  // namespace pelmo::stats
