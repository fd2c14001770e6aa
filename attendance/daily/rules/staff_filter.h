#pragma once

#include "runtime/core/value.h"

#include <QString>

namespace pelmo {
class Dialect;
}

namespace pelmo::kqdaily {

/// The staff a daily window works on: the typed staff number, card number or name, the staff condition
/// of the query dialog and the chosen organisation node. The list and the judgement take the text alone
/// when one is typed; the punch import as its rule says. It names only columns that the
/// punch tables, the daily tables and the staff master all carry, so one filter serves each of them.
struct StaffFilter {
    QString nameText;  // trimmed
    /// A typed text is the only condition (else it is joined with the condition and the node).
    bool textAlone = true;
    /// A condition on columns of the staff master as the query dialog writes it (checked column names
    /// qualified with "rs_ygzl.", `?` markers) with its values; empty when there is none.
    QString conditionSql;
    Values conditionBinds;
    QString rylsh, gsbh, bmbh, ksbh, bzbh;

    /// The conditions joined with AND, the values appended to `binds`; empty when none applies. A
    /// staff number or card number ends with the typed text, a name contains it, compared as the
    /// dialect's searches compare (Latin letters in any case, `%` and `_` typed as wildcards).
    QString where(Values& binds, const Dialect& dialect) const;
};

}  // namespace pelmo::kqdaily
