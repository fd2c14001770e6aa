#pragma once

#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmo {
class Transaction;
}

namespace pelmo::catalog {

/// One stock good as the goods list gives it: its code and its stock unit code.
struct GoodsRow {
    Value spbm;
    Value jldw;
};

/// The category number `lbbh` of the goods category (tree code `splb`, the setting XT_SPLB) in the
/// venue; empty when the setting is empty or the venue has no such category.
QString goodsCategoryNumber(Transaction& tr, const QString& ctbm, const QString& splb);

struct GoodsImportResult {
    int unitsAdded = 0;
    int itemsAdded = 0;
    QStringList failed;  // goods codes whose unit, item or back-link could not be written
    QString error;       // the database's reason of the first failure
};

/// Turns the stock goods without an item in the venue into items of the category `lbbh`: a unit the
/// catalogue lacks is added (for every good, also one that is skipped), the item is inserted priced from
/// the good, and the good's `spxh` is set to the new item's code. Each good is written and committed on
/// its own; a good that fails is rolled back whole and named in the result, and the import goes on.
/// Goods already linked to an item of the venue (`dybz`) are skipped, so a second run adds nothing.
GoodsImportResult importGoods(Transaction& tr, const QString& ctbm, const QString& lbbh,
                              const QList<GoodsRow>& goods);

/// One listed item for the spelling pass.
struct SpellingRow {
    Value cpbm;
    Value zwmc;
};

struct SpellingResult {
    long updated = 0;  // items with a name whose codes were written
    QStringList failed;
    QString error;
};

/// Writes the two spelling codes of every item with a non-empty name, each committed on its own.
SpellingResult refreshSpelling(Transaction& tr, const QList<SpellingRow>& rows);

/// The two spelling codes of a name, as the save and the import store them in `pyzf` and `wbzf`.
struct SpellingCodes {
    QString pyzf;
    QString wbzf;
};
SpellingCodes spellingCodes(Transaction& tr, const QString& trimmedName);

}  // namespace pelmo::catalog
