/*
 * Works out the codes of organisation units for the grids and answers a few database questions
 * about them. The parts meet in checkUnitItem(): it finds the level of the edited column, fills
 * the typed code to that level's width and, for a parent column, reads the unit through one of the
 * lookups. Those share firstByCodeOrName() and return a Lineage, whose codes become the cells to
 * write. No state is kept here; database reads go through the caller's Transaction.
 */
#include "base/org/org_units.h"

#include "base/settings/system_settings.h"
#include "runtime/core/gbk.h"
#include "runtime/db/dialect.h"
#include "runtime/db/transaction.h"

namespace pelmo::org {

namespace {

// The shortfall is counted in GBK bytes and each added "0" is one byte, so a two-byte character
// takes up two places. A value as wide as `width` or wider comes back uncut.
QString fill(const QString& value, int width) {
    const int missing = width - gbk::byteLength(value);
    return missing > 0 ? QString(missing, u'0') + value : value;
}

/// The first row of a lookup by code, else the first by name in code order; empty when none.
Values firstByCodeOrName(Transaction& tr, const QString& columns, const QString& table,
                         const QString& codeColumn, const QString& nameColumn, const QString& value) {
    // The column list enters the statement as it stands, so it must be a fixed text, as the
    // callers here pass; the searched value is bound.
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                               .arg(columns, Transaction::ident(table), Transaction::ident(codeColumn),
                                    Transaction::ident(codeColumn));
    QList<Values> rows = tr.selectAll(select, {value});
    if (rows.isEmpty()) {
        rows = tr.selectAll(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                .arg(columns, Transaction::ident(table), Transaction::ident(nameColumn),
                                     Transaction::ident(codeColumn)),
                            {value});
    }
    return rows.isEmpty() ? Values() : rows.first();
}

// An index past the end gives an empty text, so callers can read the empty Values of a search
// without a match.
QString text(const Values& row, int i) { return i < row.size() ? row.at(i).toString().trimmed() : QString(); }

}  // namespace

int codeWidth(int level) {
    switch (level) {
        case Company:
            return 2;
        case Department:
            return 4;
        case Section:
            return 6;
        case Team:
            return 8;
        default:
            return 0;
    }
}

QString codeColumn(int level) {
    // Indexed by the level itself, so the order must follow the values of the level constants.
    static const char* const kColumns[] = {"", "gsbh", "bmbh", "ksbh", "bzbh", "rylsh"};
    return level >= Company && level <= Staff ? QLatin1String(kColumns[level]) : QString();
}

int levelOfColumn(const QString& column) {
    for (int level = Company; level <= Staff; ++level)
        if (codeColumn(level) == column) return level;
    return None;
}

QString zeroFill(const QString& typed, int width) {
    const QString v = typed.trimmed();
    // The comparison runs character by character: for width 4, "12" sorts below "9999" and is
    // filled, while "A1" sorts above it and stays. "12345" sorts below too, but fill() finds
    // nothing missing.
    return v < QString(width, u'9') ? fill(v, width) : v;
}

QString zeroFillAlways(const QString& typed, int width) { return fill(typed.trimmed(), width); }

QString firstChildCode(const QString& parentCode, int parentLevel) {
    return parentCode.left(codeWidth(parentLevel)).trimmed() + QStringLiteral("01");
}

Lineage lookupCompany(Transaction& tr, const QString& codeOrName) {
    const Values row = firstByCodeOrName(tr, QStringLiteral("gsbh"), QStringLiteral("rs_gszl"),
                                         QStringLiteral("gsbh"), QStringLiteral("gsmc"), codeOrName);
    Lineage l;
    l.gsbh = text(row, 0);
    l.found = !l.gsbh.isEmpty();
    return l;
}

Lineage lookupDepartment(Transaction& tr, const QString& codeOrName) {
    const Values row = firstByCodeOrName(tr, QStringLiteral("bmbh, gsbh"), QStringLiteral("rs_bmzl"),
                                         QStringLiteral("bmbh"), QStringLiteral("bmmc"), codeOrName);
    Lineage l;
    // Catches a missing row as well as a blank code. A department with a blank company still
    // counts as found.
    if (text(row, 0).isEmpty()) return l;
    l.bmbh = text(row, 0);
    l.gsbh = text(row, 1);
    l.found = true;
    return l;
}

QString departmentName(Transaction& tr, const QString& bmbh) {
    return tr.selectValue(QStringLiteral("SELECT bmmc FROM rs_bmzl WHERE bmbh = ?"), {bmbh})
        .value_or(Value())
        .toString();
}

Lineage lookupSection(Transaction& tr, const QString& codeOrName) {
    const Values row = firstByCodeOrName(tr, QStringLiteral("ksbh, bmbh, gsbh"), QStringLiteral("rs_kszl"),
                                         QStringLiteral("ksbh"), QStringLiteral("ksmc"), codeOrName);
    Lineage l;
    // A section without a department cannot place a team: all three stay empty.
    if (text(row, 1).isEmpty()) return l;
    l.ksbh = text(row, 0);
    l.bmbh = text(row, 1);
    l.gsbh = text(row, 2);
    l.found = true;
    return l;
}

ItemCheck checkUnitItem(Transaction& tr, int gridLevel, const QString& column, const QString& typed) {
    ItemCheck c;
    const QString col = column.trimmed();
    const int level = levelOfColumn(col);
    // Columns that hold no unit code, and codes of levels below the grid's own, stay unhandled.
    if (level < Company || level > gridLevel) return c;
    c.handled = true;
    c.column = col;
    if (level == gridLevel) {
        c.writes << qMakePair(col, zeroFill(typed, codeWidth(level)));
        return c;
    }
    // The department grid takes its company as typed; the lower grids fill parent codes too.
    const QString value = gridLevel == Department ? typed.trimmed() : zeroFill(typed, codeWidth(level));
    if (level == Company) {
        c.writes << qMakePair(QStringLiteral("gsbh"), lookupCompany(tr, value).gsbh);
    } else if (level == Department) {
        // In the team grid, "102" typed into `bmbh` arrives here as "0102"; a match writes that
        // department's `bmbh` and `gsbh`, no match empties both.
        const Lineage l = lookupDepartment(tr, value);
        c.writes << qMakePair(QStringLiteral("bmbh"), l.bmbh) << qMakePair(QStringLiteral("gsbh"), l.gsbh);
    } else {
        // Takes whatever level is left as a section, so `gridLevel` must not go beyond Team.
        const Lineage l = lookupSection(tr, value);
        c.writes << qMakePair(QStringLiteral("ksbh"), l.ksbh) << qMakePair(QStringLiteral("bmbh"), l.bmbh)
                 << qMakePair(QStringLiteral("gsbh"), l.gsbh);
    }
    return c;
}

QString privilegedDepartment(Transaction& tr) {
    const QString code = systemSetting(tr, QStringLiteral("RS_TQBM")).trimmed();
    return code.isEmpty() ? QStringLiteral("02") : code;
}

bool isPrivilegedDepartment(Transaction& tr, const QString& operatorDepartment) {
    const QString dept = operatorDepartment.trimmed();
    // An operator without a department is refused before the setting is read.
    return !dept.isEmpty() && dept == privilegedDepartment(tr);
}

bool exists(Transaction& tr, const QString& table, const QString& column, const Value& value) {
    // Both names are placed in the statement unquoted, so they must pass this check first.
    if (!isSafeIdentifier(table) || !isSafeIdentifier(column)) return false;
    const auto n =
        tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {value});
    return n && n->toInt() > 0;
}

}  // namespace pelmo::org
