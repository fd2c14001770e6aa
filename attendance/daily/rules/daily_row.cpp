/*
 * Builds the daily row's column names once, in an order that must match the positions in col,
 * because rows are selected, inserted and compared by index.
 */
#include "attendance/daily/rules/daily_row.h"

namespace pelmo::kqdaily {

const QStringList& dailyColumns() {
    static const QStringList columns = [] {
        QStringList c{"rylsh", "gsbh", "bmbh", "ksbh", "bzbh", "bcbh", "ygbh", "ygkh",
                      "ygxm",  "xzzw", "kqfs", "zlxx", "zrxx", "kqrq", "kqxq"};
        // Time comes before verdict: slot 3 lands on 19 and 20, as col::time(3) and
        // col::verdict(3) compute.
        for (int n = 1; n <= 10; ++n) c << QStringLiteral("kqsj%1").arg(n) << QStringLiteral("kqjg%1").arg(n);
        c << "skcs"
          << "cqsj"
          << "cd"
          << "cdsj"
          << "zt"
          << "ztsj";
        for (const char* g : {"jb", "kg", "qj", "gs", "xx", "tg", "cc"})
            c << QString::fromLatin1(g) << QString::fromLatin1(g) + "sj" << QString::fromLatin1(g) + "lx";
        // The groups end at 61, so hh1 is 62, hh2 is 65 and czrq 92.
        for (int n = 1; n <= 10; ++n)
            c << QStringLiteral("hh%1").arg(n) << QStringLiteral("mm%1").arg(n)
              << QStringLiteral("ss%1").arg(n);
        c << "czrq"
          << "czsj"
          << "czy"
          << "bz";
        return c;
    }();
    return columns;
}

}  // namespace pelmo::kqdaily
