#pragma once

#include "frontdesk/stats/commission.h"

#include <QHash>
#include <QList>
#include <QString>

namespace pelmo {
class Transaction;
}

/// The hair stylists' days of a month in the daily performance table `cy_yjtj`, posted from the settled
/// bills, so the pay sheet 发型师工资表 and the staff statistics show every stylist who served lines.
///
/// A posted row is one day (the day a line counts on, as in the monthly reports), the role "发型师" and one
/// stylist of the service staff (`bm` the staff number, `mc` the name), with the day's counts and amounts
/// of the stylist's lines and card business and, as the day's pay `gzje`, the commission the first report
/// set's stylist rule gives those lines (what 发型师业绩月结表 shows as 业绩). Posted rows carry the note
/// postedNote() in `bz`: a posting replaces the month's posted rows and leaves every other row as it is;
/// a stylist the month's table already lists under a row posted elsewhere (by name) is not posted.
namespace pelmo::stats {

/// The note in `bz` of a posted row.
QString postedNote();

/// One posted day's figures (the columns of `cy_yjtj`; counts and amounts are exact sums).
struct PostedDay {
    QString rq;  // "yyyymmdd"
    QHash<QString, Decimal> cells;
};

/// What one group of a stylist's lines adds to its day: `zds` its lines, `zcz` its amount, `dds`/`dde`
/// requested or `lpe` rotation, goods (`cpsl`, `scp`: category name with 产品 or 商品) or the service by
/// the item's name (剪 `jsl`/`jje`, 吹 `csl`/`cje`, 烫 or 电 `dsl`/`dje`, 焗 `jusl`/`juje`, 染 `rsl`/`rje`,
/// 拉 `tsl`/`tje`; the first that holds), and its commission `gzje`.
DayCells postedLine(const BillLine& line, const Decimal& commission);

struct PostingOutcome {
    bool ok = false;
    QString error;
    long stylists = 0;  // stylists posted
    long rows = 0;      // day rows written
};

/// Posts the month's stylist days in one change under the month's posting lock: the month's posted rows
/// of the role go, each stylist with settled lines in the month gets a row per day with lines or card
/// business, and the change is committed. On a failure everything is rolled back (the earlier rows stay)
/// and the outcome says why. `date` and `time` go into `czrq` and `czsj`, `operatorName` into `czy`.
PostingOutcome postStylistDays(Transaction& tr, const QString& ny, const QString& goodsCategory,
                               const QString& operatorName, const QString& date, const QString& time);

}  // namespace pelmo::stats
