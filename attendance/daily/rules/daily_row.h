#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pelmo::kqdaily {

/// The columns of a daily row (kq_rr<yyyy>) that the import and the judgements name, in table order: 96
/// of them; the further group qt, qtsj, qtlx is never written and stays null.
const QStringList& dailyColumns();

/// Column positions in dailyColumns(), for the columns the rules work on.
namespace col {
enum : int {
    rylsh,
    gsbh,
    bmbh,
    ksbh,
    bzbh,
    bcbh,
    ygbh,
    ygkh,
    ygxm,
    xzzw,
    kqfs,
    zlxx,
    zrxx,
    kqrq,
    kqxq,
    kqsj1,  // slot n: time kqsj1 + 2 (n - 1), verdict one further
    skcs = kqsj1 + 20,
    cqsj,
    cd,
    cdsj,
    zt,
    ztsj,
    jb,  // the seven groups follow, each as count, hours and kind: jb, kg, qj, gs, xx, tg, cc
    hh1 = jb + 21,
    czrq = hh1 + 30,
    czsj,
    czy,
    bz,
    count
};
/// Time and verdict columns of slot n (1..10).
constexpr int time(int n) { return kqsj1 + 2 * (n - 1); }
constexpr int verdict(int n) { return kqsj1 + 2 * (n - 1) + 1; }
}  // namespace col

/// One daily row with the values of dailyColumns(). `fresh` marks a row made by this run (seeded, or for
/// a punch without a row), which is inserted; the others are rows read from a table and updated there.
struct DailyRow {
    Values v = Values(col::count);  // shared on copy: a row handed on is not copied value by value
    bool fresh = false;
    QString table;  // the table the row was read from; empty for a row of this run
    /// The late or early minutes each slot's verdict counted in this run (slot n at n - 1).
    std::array<std::optional<int>, 10> counted;

    Value& operator[](int c) { return v[c]; }
    const Value& operator[](int c) const { return v[c]; }
    QString str(int c) const { return v[c].toString(); }
};

}  // namespace pelmo::kqdaily
