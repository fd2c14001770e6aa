/*
 * Rewrites stored catalogue codes from the old width to the current one, repairs the links from
 * goods to items, and fills the spelling table from a file. The Upgrade helper builds the SQL
 * conditions and expressions through the dialect and remembers the first failure.
 * upgradeCatalogData runs its steps in a fixed order, items before bill lines, because later
 * statements read the codes that earlier ones widened. It ends with two separate commits, one for
 * the codes and one for the links, so the caller should hand over a transaction without pending
 * work of its own.
 */
#include "frontdesk/catalog/catalog_upgrade.h"

#include "runtime/core/gbk.h"
#include "runtime/db/transaction.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace pelmo::catalog {

namespace {

// A digit, compared as one character (a collation never puts anything else between).
QString isDigit(const QString& expr) {
    return expr + QStringLiteral(" IN ('0','1','2','3','4','5','6','7','8','9')");
}

// Failure is sticky: once a statement fails, count and run return 0 without touching the database.
// The steps can therefore be written one after another, with a single check of ok() at the end,
// and error() still tells the first failure.
class Upgrade {
public:
    explicit Upgrade(Transaction& tr) : m_tr(tr), m_d(tr.dialect()) {}

    // Old item code: six characters ending in a digit. Old number: four characters ending in a digit.
    QString oldCode(const QString& col) const {
        // The length is what makes a repeated run harmless: "010203" is widened to "0102003",
        // seven characters, and no longer matches.
        return QStringLiteral("%1 = 6 AND %2").arg(m_d.length(col), isDigit(m_d.substring(col, "6", "1")));
    }
    QString oldNumber(const QString& col) const {
        return QStringLiteral("%1 = 4 AND %2").arg(m_d.length(col), isDigit(m_d.substring(col, "4", "1")));
    }
    // VVNNSS -> VVNN0SS; NNSS -> NN0SS.
    QString widenCode(const QString& col) const {
        return m_d.concat({m_d.substring(col, "1", "4"), "'0'", m_d.substring(col, "5", "2")});
    }
    QString widenNumber(const QString& col) const {
        return m_d.concat({m_d.substring(col, "1", "2"), "'0'", m_d.substring(col, "3", "2")});
    }
    // Characters 3 to 7 of a widened code: "0102003" gives "02003", the same number widenNumber
    // makes from "0203". On a code still six characters long it would yield just four.
    QString numberOfCode(const QString& col) const { return m_d.substring(col, "3", "5"); }

    long count(const QString& table, const QString& where, const Values& args = {}) {
        if (!m_ok) return 0;
        auto v = m_tr.selectValue(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where), args);
        if (!v) return fail(), 0;
        return v->toInt();
    }
    long run(const QString& sql, const Values& args = {}) {
        if (!m_ok) return 0;
        if (m_tr.execute(sql, args) < 0) return fail(), 0;
        // Rows changed by the statement just executed; it has to be read before the transaction
        // runs anything else.
        return m_tr.sqlnrows;
    }

    // Upgrades one bill line table. The later statements depend on the first: the number is cut
    // from the widened code, and the item is found by it. `touched` adds up the rows of the four
    // statements, so one line can count several times.
    void lines(const QString& table, long& touched) {
        if (count(table, oldCode("cpbm")) == 0) return;
        touched += run(QStringLiteral("UPDATE %1 SET cpbm = %2 WHERE %3")
                           .arg(table, widenCode("cpbm"), oldCode("cpbm")));
        touched += run(QStringLiteral("UPDATE %1 SET cpbh = %2 WHERE %3")
                           .arg(table, numberOfCode("cpbm"), oldNumber("cpbh")));
        // EXISTS spares lines whose item is no longer in cy_cpzl; without it their zwmc and lbbm
        // would be overwritten with null.
        touched +=
            run(QStringLiteral("UPDATE %1 SET zwmc = (SELECT c.zwmc FROM cy_cpzl c WHERE c.cpbm = %1.cpbm), "
                               "lbbm = (SELECT c.lbbm FROM cy_cpzl c WHERE c.cpbm = %1.cpbm) "
                               "WHERE EXISTS (SELECT 1 FROM cy_cpzl c WHERE c.cpbm = %1.cpbm)")
                    .arg(table));
        touched += run(QStringLiteral("UPDATE %1 SET chr = '' WHERE chr IS NULL").arg(table));
    }

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    DbFailure failure() const { return m_failure; }

private:
    // Copies the error at once, because the later rollback may replace the transaction's status.
    void fail() {
        m_ok = false;
        m_error = m_tr.sqlerrtext;
        m_failure = m_tr.failure();
    }

    Transaction& m_tr;
    const Dialect& m_d;
    bool m_ok = true;
    QString m_error;
    DbFailure m_failure;
};

}  // namespace

UpgradeReport upgradeCatalogData(Transaction& tr) {
    UpgradeReport rep;
    Upgrade u(tr);

    if (u.count("cy_cpzl", u.oldCode("cpbm")) > 0)
        rep.itemCodes = u.run(QStringLiteral("UPDATE cy_cpzl SET cpbm = %1 WHERE %2")
                                  .arg(u.widenCode("cpbm"), u.oldCode("cpbm")));
    // Must follow the widening of cpbm above, since the new number is cut out of the new code.
    if (u.count("cy_cpzl", u.oldNumber("cpbh")) > 0)
        rep.itemNumbers = u.run(QStringLiteral("UPDATE cy_cpzl SET cpbh = %1 WHERE %2")
                                    .arg(u.numberOfCode("cpbm"), u.oldNumber("cpbh")));
    u.lines(QStringLiteral("cy_cpxf"), rep.billLines);
    u.lines(QStringLiteral("o_cy_cpxf"), rep.archivedLines);

    // These codes carry no venue prefix, so they are widened as numbers: "0203" becomes "02003".
    // The condition holds one placeholder, filled from `list` in both the count and the update.
    const QString oldList = QStringLiteral("xm = ? AND ") + u.oldNumber("bm");
    const Values list{QStringLiteral("制做方法")};
    if (u.count("xt_dmb", oldList, list) > 0)
        rep.listCodes = u.run(
            QStringLiteral("UPDATE xt_dmb SET bm = %1 WHERE %2").arg(u.widenNumber("bm"), oldList), list);

    if (u.ok() && tr.commit() == 0) {
        rep.ok = true;
    } else {
        // The failure is either a statement's, kept by the helper, or the commit's, still in the
        // transaction. Both are copied before the rollback can change them.
        const QString error = u.ok() ? tr.sqlerrtext : u.error();
        const DbFailure failure = u.ok() ? tr.failure() : u.failure();
        tr.rollback();
        // The counts collected so far describe changes that were rolled back, so the report starts
        // again from zero.
        rep = UpgradeReport();
        rep.ok = false;
        rep.error = error;
        rep.failure = failure;
    }

    // A good keeps the code of an item that links it; only a link that names none of them is set anew,
    // to one of them.
    const long linked = tr.execute(QStringLiteral(
        "UPDATE kc_spzl SET spxh = (SELECT max(c.cpbm) FROM cy_cpzl c WHERE c.dybz = kc_spzl.spbm) "
        "WHERE EXISTS (SELECT 1 FROM cy_cpzl c WHERE c.dybz = kc_spzl.spbm AND c.dybz <> '') "
        "AND NOT EXISTS (SELECT 1 FROM cy_cpzl c WHERE c.dybz = kc_spzl.spbm AND c.cpbm = kc_spzl.spxh)"));
    // Taken before the commit, which may reset the row count.
    const long rows = tr.sqlnrows;
    if (linked == 0 && tr.commit() == 0) {
        rep.backLinks = rows;
    } else {
        // An error of the code upgrade stays in the report; the link repair's text is used when
        // there is none yet.
        if (rep.error.isEmpty()) rep.error = tr.sqlerrtext;
        tr.rollback();
        rep.backLinksOk = false;
    }
    return rep;
}

long loadSpellingTable(Transaction& tr, const QString& path, QString* error) {
    auto present = tr.selectValue(QStringLiteral("SELECT count(*) FROM xt_pywb"));
    if (!present) {
        if (error) *error = tr.sqlerrtext;
        return -1;
    }
    // A table that already has rows is left alone rather than merged with the file.
    if (present->toInt() > 0 || !QFileInfo::exists(path)) return 0;
    QString text;
    if (!readTextFile(path, text)) return 0;

    long loaded = 0;
    QSet<QString> seen;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const QStringList f = line.split(u'\t');
        // value() gives an empty string for a missing column, so a line holding just hz is still
        // loaded, with py and wb empty.
        const QString hz = f.value(0).trimmed();
        if (hz.isEmpty() || seen.contains(hz)) continue;
        seen.insert(hz);
        if (tr.execute(QStringLiteral("INSERT INTO xt_pywb (hz, py, wb) VALUES (?, ?, ?)"),
                       {hz, f.value(1).trimmed(), f.value(2).trimmed()}) != 0) {
            // One failed row gives up the whole load. A partly filled table would count as present
            // on the next run and would not be completed.
            if (error) *error = tr.sqlerrtext;
            tr.rollback();
            return -1;
        }
        ++loaded;
    }
    if (loaded == 0) return 0;
    if (tr.commit() != 0) {
        if (error) *error = tr.sqlerrtext;
        tr.rollback();
        return -1;
    }
    return loaded;
}

}  // namespace pelmo::catalog
