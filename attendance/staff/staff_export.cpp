#include "attendance/staff/staff_export.h"

#include "base/clockdb/connection.h"
#include "base/clockdb/staff_import.h"

namespace pelmo::kqexport {

// The central database's staff records and the export's second database share the one column list.
const QStringList& columns() { return clockdb::centralStaffColumns(); }

ConnectParams settings(const QString& configPath) {
    return clockdb::sqlServerSection(configPath, QStringLiteral("KQDAT"), QStringLiteral("rsdat"),
                                     QStringLiteral("sa"), QStringLiteral("localhost"));
}

Outcome exportOne(Transaction& main, Transaction& second, const QString& rylsh) {
    const auto present =
        second.selectValue(QStringLiteral("SELECT COUNT(*) FROM rs_ygzl WHERE rylsh = ?"), {rylsh});
    // A count that cannot be read is taken as "not there": the insert is tried and the key decides.
    if (present && present->toInt() > 0) return Outcome::Present;

    const QStringList& all = columns();
    const QStringList rest = all.mid(1);
    Values row;
    if (main.selectInto(
            QStringLiteral("SELECT %1 FROM rs_ygzl WHERE rylsh = ?").arg(rest.join(QStringLiteral(", "))),
            {rylsh}, row) != 0)
        return Outcome::Failed;  // never insert a row without its own values
    Values values{rylsh};
    values << row;
    QStringList marks;
    for (qsizetype i = 0; i < all.size(); ++i) marks << QStringLiteral("?");
    if (second.execute(QStringLiteral("INSERT INTO rs_ygzl (%1) VALUES (%2)")
                           .arg(all.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values) != 0) {
        second.rollback();
        return Outcome::Failed;
    }
    return second.commit() == 0 ? Outcome::Exported : Outcome::Failed;
}

}  // namespace pelmo::kqexport
