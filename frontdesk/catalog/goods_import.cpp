/*
 * Turns stock goods into catalogue items and refreshes the spelling codes of items. For each good,
 * importGoods finds or adds the unit, checks whether the venue already has an item linked to it,
 * inserts the item under the next free number and writes the item's key back to the good. Each
 * good is a transaction of its own, so a failure undoes that good alone and the loop goes on.
 * refreshSpelling works the same way, row by row. Both collect the failed keys and the first error
 * text for the caller.
 */
#include "frontdesk/catalog/goods_import.h"

#include "base/functions/f_mid_string.h"
#include "base/functions/f_sr_pywb.h"
#include "frontdesk/catalog/catalog_rules.h"
#include "runtime/db/transaction.h"

namespace pelmo::catalog {

namespace {

constexpr int kUnitCodeWidth = 4;
// Units made by the import belong to no venue.
const QString kNoVenue = QStringLiteral("00");

Value selectOne(Transaction& tr, const QString& sql, const Values& args) {
    auto v = tr.selectValue(sql, args);
    return v ? *v : Value();
}

// The catalogue unit of a stock unit code: found by name, or added. Empty when the stock unit has no
// name. False when the unit could not be added.
bool unitFor(Transaction& tr, const Value& jldw, QString& dwbm, bool& added) {
    // Both outputs are reset first, so a stock unit without a name leaves an empty code and still
    // counts as success.
    dwbm.clear();
    added = false;
    const Value name = selectOne(tr, QStringLiteral("SELECT jldwmc FROM xt_jldw WHERE jldw = ?"), {jldw});
    if (name.isNullOrEmpty()) return true;
    const auto rows =
        tr.selectAll(QStringLiteral("SELECT dwbm FROM cy_jldw WHERE dwmc = ? ORDER BY dwbm"), {name});
    // With several units of the same name, the sort makes the lowest usable dwbm win, so repeated
    // imports settle on the same unit.
    for (const Values& r : rows)
        if (!r.value(0).isNullOrEmpty()) {
            dwbm = r.value(0).toString();
            return true;
        }
    auto code = insertNumbered(
        tr, QStringLiteral("SELECT max(dwbm) FROM cy_jldw"), {},
        [](const Value& greatest) {
            // The first unit gets "0001"; after "0041" comes "0042", whose last two characters
            // "42" become dwbh in the insert below.
            return nextCode(greatest, kUnitCodeWidth, zeroPad(QStringLiteral("1"), kUnitCodeWidth));
        },
        [&](const QString& key) {
            return tr.execute(
                       QStringLiteral("INSERT INTO cy_jldw (dwbh, ctbm, dwbm, dwmc) VALUES (?, ?, ?, ?)"),
                       {key.mid(2, 2), kNoVenue, key, name}) == 0;
        },
        [&](const QString& key) {
            return selectOne(tr, QStringLiteral("SELECT count(*) FROM cy_jldw WHERE dwbm = ?"), {key})
                       .toInt() > 0;
        });
    if (!code) return false;
    dwbm = *code;
    added = true;
    return true;
}

// Column names differ between the tables: the item's dwbh takes the unit's dwbm, and its lbbm
// takes the category's lbbh. dybz stores the good's spbm, the link that importGoods looks for.
// cbdj starts from zxjj, and the four xsdj prices start from lsdj.
bool insertItem(Transaction& tr, const QString& cpbm, const QString& ctbm, const QString& cpbh,
                const QString& dwbm, const QString& lbbh, const Value& spbm) {
    // The good is read from kc_spzl itself; a code with no good inserts nothing.
    const QString sql = QStringLiteral(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, dwbh, lbbm, bmbh, zwmc, ywmc, dyjh, dybz, "
        "zltcfs, zllpdj, zldddj, zlccdj, jstcfs, jslpdj, jsdddj, jsccdj, fxstcfs, fxslpdj, fxsdddj, fxsccdj, "
        "jzdj, qtdj, kcsl, cbdj, xsdj, xsdj1, xsdj2, xsdj3, zkl, fwf, xfe, zltj, dgtj, jstj, fxtj, ylcf) "
        "SELECT %1, %2, %3, %4, %5, bmbh, spmc, '', '', spbm, "
        "'', 0, 0, 0, '', 0, 0, 0, '', 0, 0, 0, "
        "0, 0, 0, zxjj, lsdj, lsdj, lsdj, lsdj, 0, 0, 1, '', '', '', '', '' "
        "FROM kc_spzl WHERE spbm = ?");
    // These placeholders stand in a select list, where no column gives them a type, so the dialect
    // supplies their text. The values follow the order %1 to %5, with spbm last for the WHERE.
    const QString p = tr.dialect().param(ColumnType{});
    // Zero rows is a success here; the caller reads sqlnrows to learn whether an item was really
    // made.
    return tr.execute(sql.arg(p, p, p, p, p), {cpbm, ctbm, cpbh, dwbm, lbbh, spbm}) >= 0;
}

}  // namespace

QString goodsCategoryNumber(Transaction& tr, const QString& ctbm, const QString& splb) {
    if (splb.isEmpty()) return QString();
    return selectOne(tr, QStringLiteral("SELECT lbbh FROM cy_cplb WHERE ctbm = ? AND lbbm = ?"), {ctbm, splb})
        .toString();
}

GoodsImportResult importGoods(Transaction& tr, const QString& ctbm, const QString& lbbh,
                              const QList<GoodsRow>& goods) {
    GoodsImportResult res;
    // Keeps the text of the first failure and reads it before the rollback. The rollback also
    // removes a unit added for the same good, which is why units are counted after a commit.
    auto fail = [&](const Value& spbm) {
        if (res.error.isEmpty()) res.error = tr.sqlerrtext;
        tr.rollback();
        res.failed << spbm.toString();
    };
    for (const GoodsRow& g : goods) {
        QString dwbm;
        bool unitAdded = false;
        if (!unitFor(tr, g.jldw, dwbm, unitAdded)) {
            fail(g.spbm);
            continue;
        }
        // A row without a goods code makes no item, but the unit found missing for it is still
        // stored.
        if (g.spbm.isNullOrEmpty()) {
            if (tr.commit() != 0) {
                fail(g.spbm);
                continue;
            }
            res.unitsAdded += unitAdded ? 1 : 0;
            continue;
        }
        // The link is checked per venue, so the same good can become an item in another one. A
        // good listed twice is skipped the second time, because its first item is already stored.
        const Value linked = selectOne(
            tr, QStringLiteral("SELECT count(*) FROM cy_cpzl WHERE ctbm = ? AND dybz = ?"), {ctbm, g.spbm});
        if (linked.toInt() != 0) {
            if (tr.commit() != 0) {
                fail(g.spbm);
                continue;
            }
            res.unitsAdded += unitAdded ? 1 : 0;
            continue;
        }
        bool inserted = false;
        // Numbers as nextItemNumberInCategory does, but within the retry loop. With ctbm "01",
        // lbbh "0102" and a greatest number "02017", the item gets number "02018" and key
        // "0102018".
        auto cpbh = insertNumbered(
            tr, QStringLiteral("SELECT max(cpbh) FROM cy_cpzl WHERE ctbm = ? AND lbbm LIKE ?"),
            {ctbm, lbbh.left(4) + u'%'},
            [&](const Value& greatest) {
                return nextCode(greatest, kItemNumberWidth, lbbh.mid(2, 2) + QStringLiteral("001"));
            },
            [&](const QString& number) {
                if (!insertItem(tr, itemCode(ctbm, number), ctbm, number, dwbm, lbbh, g.spbm)) return false;
                // Stays false when kc_spzl has no such good. The number then goes unused, and the
                // back-link and the item count are skipped.
                inserted = tr.sqlnrows > 0;
                return true;
            },
            [&](const QString& number) { return itemCodeTaken(tr, itemCode(ctbm, number), QString()); });
        if (!cpbh) {
            fail(g.spbm);
            continue;
        }
        if (inserted && tr.execute(QStringLiteral("UPDATE kc_spzl SET spxh = ? WHERE spbm = ?"),
                                   {itemCode(ctbm, *cpbh), g.spbm}) < 0) {
            fail(g.spbm);
            continue;
        }
        // The counters move after this commit, so they cover stored work alone.
        if (tr.commit() != 0) {
            fail(g.spbm);
            continue;
        }
        res.unitsAdded += unitAdded ? 1 : 0;
        res.itemsAdded += inserted ? 1 : 0;
    }
    return res;
}

SpellingCodes spellingCodes(Transaction& tr, const QString& trimmedName) {
    const QString result = f_sr_pywb(tr, trimmedName);
    return {f_mid_string(result, 1), f_mid_string(result, 2)};
}

SpellingResult refreshSpelling(Transaction& tr, const QList<SpellingRow>& rows) {
    SpellingResult res;
    for (const SpellingRow& r : rows) {
        const QString name = r.zwmc.toString().trimmed();
        // An item without a name is skipped and appears neither as updated nor as failed.
        if (name.isEmpty()) continue;
        const SpellingCodes codes = spellingCodes(tr, name);
        // The commit runs just when the update succeeded. Committing row by row keeps the rows
        // already done when a later one fails.
        if (tr.execute(QStringLiteral("UPDATE cy_cpzl SET pyzf = ?, wbzf = ? WHERE cpbm = ?"),
                       {codes.pyzf, codes.wbzf, r.cpbm}) < 0 ||
            tr.commit() != 0) {
            if (res.error.isEmpty()) res.error = tr.sqlerrtext;
            tr.rollback();
            res.failed << r.cpbm.toString();
            continue;
        }
        ++res.updated;
    }
    return res;
}

}  // namespace pelmo::catalog
