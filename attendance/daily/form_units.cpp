/*
 * Turns one typed value into a list of cell writes for its column and applies that list to a form
 * row in order. An empty list means the column is no unit, which writeUnitCells() passes on as
 * false.
 */
#include "attendance/daily/form_units.h"

#include "base/org/org_units.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dataview.h"

namespace pelmo::kqdaily {

CellWrites unitCells(Transaction& tr, const QString& column, const QString& typed) {
    if (column == u"bcbh") {
        const QString code = org::zeroFillAlways(typed, 2);
        // The padded text is bound as code, as name and as sort key, so a shift matching by code
        // wins over one matching by name; among equal matches the lowest code is taken.
        const auto found = tr.selectAll(QStringLiteral("SELECT bcbh FROM kq_bcsj WHERE bcbh = ? OR bcmc = ? "
                                                       "ORDER BY CASE WHEN bcbh = ? THEN 0 ELSE 1 END, bcbh"),
                                        {code, code, code});
        return {{QStringLiteral("bcbh"), found.isEmpty() ? QString() : found.first().value(0).toString()}};
    }
    if (column == u"bzbh") {
        const QString code = org::zeroFillAlways(typed, 8);
        const org::Lineage s = org::lookupSection(tr, code.left(6));
        // The team's own code is the padded text and just the higher levels come from the lookup:
        // "01020304" looks up section "010203".
        return {{QStringLiteral("ksbh"), s.ksbh},
                {QStringLiteral("bmbh"), s.bmbh},
                {QStringLiteral("gsbh"), s.gsbh},
                {QStringLiteral("bzbh"), code}};
    }
    if (column == u"ksbh") {
        const QString code = org::zeroFillAlways(typed, 6);
        const org::Lineage d = org::lookupDepartment(tr, code.left(4));
        return {{QStringLiteral("bmbh"), d.bmbh},
                {QStringLiteral("gsbh"), d.gsbh},
                {QStringLiteral("ksbh"), code}};
    }
    if (column == u"bmbh") {
        const org::Lineage d = org::lookupDepartment(tr, org::zeroFillAlways(typed, 4));
        // Unlike a team or section, the department's own code is taken from the lookup result.
        return {{QStringLiteral("bmbh"), d.bmbh}, {QStringLiteral("gsbh"), d.gsbh}};
    }
    if (column == u"gsbh")
        return {{QStringLiteral("gsbh"), org::lookupCompany(tr, org::zeroFillAlways(typed, 2)).gsbh}};
    return {};
}

bool writeUnitCells(DataView& form, Transaction& tr, long row, const QString& column, const QString& typed) {
    const CellWrites cells = unitCells(tr, column, typed);
    for (const auto& [c, v] : cells) form.setItem(row, c, v);
    return !cells.isEmpty();
}

}  // namespace pelmo::kqdaily
