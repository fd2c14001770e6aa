#pragma once

#include "base/org/org_tree.h"

#include <QList>
#include <QPair>
#include <QString>

namespace pelmo {

class Transaction;

/// Rules of the organisation units that the unit grids of the personnel and attendance windows share:
/// code widths and zero fill, parent units typed as a code or a name, and the first-child code of the
/// code repair. No widgets: the grids apply the results.
namespace org {

/// Width of a level's own code: company 2, department 4, section 6, team 8 (0 for other levels).
int codeWidth(int level);
/// The own code column of a level ("gsbh", "bmbh", "ksbh", "bzbh", "rylsh").
QString codeColumn(int level);
/// The level whose own code the column is (Company for "gsbh" ...), None for other columns.
int levelOfColumn(const QString& column);

/// A typed code, trimmed and filled with leading "0" up to `width` GBK bytes when it sorts below the
/// all-nines text of that width ("12" -> "0012" for 4; "A1", "12345", a name: unchanged; "" -> "0000").
QString zeroFill(const QString& typed, int width);
/// As zeroFill, without the comparison with the nines: "3" -> "03", a name of two bytes or more stays.
QString zeroFillAlways(const QString& typed, int width);

/// The first child of a unit: the parent's code cut to its level's width, trimmed, then "01"
/// (department "0102" -> section "010201"; "12" -> "1201"; "01023" -> "010201").
QString firstChildCode(const QString& parentCode, int parentLevel);

/// A parent unit typed as its code or its name, looked up in its table: the codes of its own lineage,
/// all empty when nothing is found. A code match wins over a name match; among units of one name the
/// lowest code is taken.
struct Lineage {
    QString gsbh, bmbh, ksbh;
    bool found = false;
};
Lineage lookupCompany(Transaction& tr, const QString& codeOrName);
/// A department found, with its company; empty when its code is empty.
Lineage lookupDepartment(Transaction& tr, const QString& codeOrName);
/// The name of the department of a code; empty when there is none.
QString departmentName(Transaction& tr, const QString& bmbh);
/// A section found, with its department and company; all empty when the section has no department.
Lineage lookupSection(Transaction& tr, const QString& codeOrName);

/// What the item check of a unit grid does with a value typed into a column: the columns to write (in
/// order) and the column to make current again. `handled` false: the typed text is taken as it is.
struct ItemCheck {
    bool handled = false;
    QList<QPair<QString, QString>> writes;
    QString column;
};
/// The checks of the department (`gridLevel` Department), section and team grids: the own code is
/// zero-filled to its width; a parent column (`gsbh`, `bmbh`, `ksbh` above the grid's level) is
/// zero-filled (in the department grid, `gsbh` is not) and looked up by code or name, writing the
/// codes of the unit found, or empty texts.
ItemCheck checkUnitItem(Transaction& tr, int gridLevel, const QString& column, const QString& typed);

/// The department whose operators may delete a unit's staff with it and rewrite staff data everywhere:
/// the installation's setting RS_TQBM, "02" when it is not set.
QString privilegedDepartment(Transaction& tr);
/// Whether the operator's department (`gs_pbmbh`) is the privileged one.
bool isPrivilegedDepartment(Transaction& tr, const QString& operatorDepartment);

/// Whether a row of `table` has `column` equal to `value` (bound). Table and column are checked
/// identifiers; a name that is not one, or a failing statement, answers false.
bool exists(Transaction& tr, const QString& table, const QString& column, const Value& value);

}  // namespace org
}  // namespace pelmo
