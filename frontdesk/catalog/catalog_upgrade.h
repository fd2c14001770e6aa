#pragma once

#include "runtime/db/failure.h"

#include <QString>

namespace pelmo {
class Transaction;
}

namespace pelmo::catalog {

/// What one run of the stored-data upgrade changed (rows per step).
struct UpgradeReport {
    long itemCodes = 0;      // cy_cpzl.cpbm widened
    long itemNumbers = 0;    // cy_cpzl.cpbh taken from the widened code
    long billLines = 0;      // cy_cpxf rows touched by its four statements
    long archivedLines = 0;  // o_cy_cpxf likewise
    long listCodes = 0;      // xt_dmb "制做方法" codes widened
    long backLinks = 0;      // kc_spzl.spxh set to its item's code
    bool ok = true;          // the code upgrade is stored (or had nothing to do)
    bool backLinksOk = true;
    QString error;
    DbFailure failure;  // the database's failure that stopped the code upgrade, kept past its rollback
};

/// Brings item codes of the old width (venue + four-character number) to the current one in the items,
/// the current and archived bill lines and the list "制做方法", and sets the goods' back-links to their
/// items' codes. Every step acts only on rows still in the old form or out of step, so a second run
/// changes nothing. The code upgrade runs in one transaction: committed when every statement succeeded,
/// else rolled back whole (ok false, with the reason). The back-link repair follows in a transaction of
/// its own, so a code upgrade that fails never holds it back (backLinksOk false when it failed).
UpgradeReport upgradeCatalogData(Transaction& tr);

/// Loads the spelling-code table from a tab-separated text file (UTF-8 or GBK; columns hz, py, wb)
/// when the table is empty. A character that repeats keeps its first line; blank lines are skipped.
/// Returns the number of rows loaded: 0 when the table already has rows, the file is missing or holds
/// no row; -1 when the rows could not be written (rolled back, the table stays empty).
long loadSpellingTable(Transaction& tr, const QString& path, QString* error = nullptr);

}  // namespace pelmo::catalog
