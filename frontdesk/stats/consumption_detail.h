#pragma once

#include "runtime/core/value.h"

#include <QString>

namespace pelmo {
class Dialect;
}

/// The consumption detail report's query: every line of the signed and settled bills of a period,
/// current and archived bills together, narrowed by member card, category, venue and cashier.
namespace pelmo::stats {

struct ConsumptionFilter {
    QString from, to;  // "yyyymmddhh:mm:ss" of the settlement: from included, to excluded
    QString card;      // member card (`hyh` of the bill); "" for every bill
    QString category;  // category code of the line (`lbbm`); ""
    QString venue;     // venue of the bill; "" for every venue
    QString cashier;   // operator who took the payment (`skyh` of the bill); ""
};

struct ConsumptionQuery {
    QString sql;
    Values args;
};
/// The statement of the report view `r_mf_cpxf` for a filter: its 36 columns from the current and the
/// archived tables (a line kept in both is listed once), every value bound.
ConsumptionQuery consumptionDetailQuery(const Dialect& dialect, const ConsumptionFilter& filter);

/// A cashier item "[code] name" split into the code (between the brackets) and the name (at most 20 bytes
/// of GBK after the "]"); both empty when the first "]" stands before the third character.
struct CashierChoice {
    QString code;
    QString name;
};
CashierChoice parseCashier(const QString& text);

}  // namespace pelmo::stats
