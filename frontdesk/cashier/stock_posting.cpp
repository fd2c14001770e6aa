/*
 * Books the sold lines of a bill into three tables: the goods item's stock in kc_spzl, the store's
 * stock in kc_spkc and the day's row in o_kc_spjxc. The SQL texts are built once, then run for
 * each line that passes the checks at the head of the loop. A line goes from its catalogue item to
 * a goods item, from its unit to a number of pieces, and from there to amounts. All statements run
 * on the caller's transaction, so a return of false can leave earlier lines posted until the
 * caller rolls back.
 */
#include "frontdesk/cashier/stock_posting.h"

#include "runtime/db/transaction.h"

#include <QStringList>

namespace pelmo::cashier {

namespace {

const QString kCancelled = QStringLiteral("取消");

// The quantity, amount and cost columns of a new period row that the sale leaves at 0.
const QStringList kZeroColumns =
    QString(
        "sqjc sqjcje sqjccb bqjh bqjhje bqjhcb bqth bqthje bqthcb bqdr bqdrje bqdrcb "
        "bqdc bqdcje bqdccb bqcs bqcsje bqcscb bqtjcb pdkc pdkcje pdkccb sjkc sjkcje "
        "sjkccb pdyk pdykje pdykcb bqjc bqjcje bqjccb")
        .split(u' ');

// Filled by position from the SELECT in postSoldGoods, so the member order must follow that column
// list, with jhdj last.
struct Goods {
    QString spbm, sptm, splb, spmc, spgg, jldw, xsfs, csbh;
    Decimal jhdj;
};

QString text(const Value& v) { return v.isNull() ? QString() : v.toString(); }

// Judges the failure by the message text: the word "unique" or "duplicate" in any case, or 23505,
// the SQLSTATE for a unique violation. It reads the status of the last statement, so call it
// before running another one.
bool isUniqueClash(const Transaction& tr) {
    const QString& e = tr.sqlerrtext;
    return e.contains(QStringLiteral("unique"), Qt::CaseInsensitive) ||
           e.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive) ||
           e.contains(QStringLiteral("23505"));
}

}  // namespace

Decimal piecesOf(const Decimal& quantity, const QString& unitName) {
    // "半打" contains "打": the half dozen is tested first.
    if (unitName.contains(QStringLiteral("半打"))) return quantity * Decimal(6);
    // Three units named "打" give 36 pieces and three named "半打" give 18. Other names, the empty
    // one included, leave the quantity as it is.
    if (unitName.contains(u'打')) return quantity * Decimal(12);
    return quantity;
}

bool postSoldGoods(Transaction& tr, const QList<SoldLine>& lines, const QString& store, const QString& date) {
    const Dialect& d = tr.dialect();
    const QString stock = d.isnull(QStringLiteral("kcsl"), QStringLiteral("0"));
    // A null stock counts as 0, so selling 3 from it stores -3. Without the wrapping, null minus 3
    // would stay null and the sale would be lost. Nothing stops the stock at zero.
    const QString lowerGoods = QStringLiteral("UPDATE kc_spzl SET kcsl = %1 - ? WHERE spbm = ?").arg(stock);
    const QString lowerStore =
        QStringLiteral("UPDATE kc_spkc SET kcsl = %1 - ? WHERE bmbh = ? AND spbm = ?").arg(stock);
    // Gives "column = column + ?" with a null column read as 0, for the same reason as the stock
    // above.
    auto plus = [&d](const char* column) {
        const QString c = QString::fromLatin1(column);
        return QStringLiteral("%1 = %2 + ?").arg(c, d.isnull(c, QStringLiteral("0")));
    };
    const QString addSale =
        QStringLiteral(
            "UPDATE o_kc_spjxc SET csbh = ?, xsfs = ?, jhdj = ?, lsdj = ?, %1, %2, %3, %4 "
            "WHERE qsrq = ? AND spbm = ? AND bmbh = ?")
            .arg(plus("bqxs"), plus("bqxsje"), plus("bqcbje"), plus("bqtjje"));
    // These 18 columns take the parameters of `row` below in exactly this order. The zero columns
    // are appended afterwards as literal 0 and take no parameter, so a column added here needs its
    // value at the same place in `row`.
    QStringList cols{"bmbh", "csbh", "spbm", "splb", "qsrq", "jsrq", "sptm",   "spmc",   "spgg",
                     "spxh", "jldw", "xsfs", "jhdj", "lsdj", "bqxs", "bqxsje", "bqcbje", "bqtjje"};
    QStringList marks(cols.size(), QStringLiteral("?"));
    for (const QString& c : kZeroColumns) cols << c, marks << QStringLiteral("0");
    const QString newRow =
        QStringLiteral("INSERT INTO o_kc_spjxc (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u','));

    for (const SoldLine& line : lines) {
        if (line.chr.trimmed() == kCancelled || line.xssl == Decimal(0)) continue;
        // One goods item per catalogue item; should two name it, the lowest code takes the sale.
        const QList<Values> found =
            tr.selectAll(QStringLiteral("SELECT spbm, sptm, splb, spmc, spgg, jldw, xsfs, "
                                        "csbh, jhdj FROM kc_spzl WHERE spxh = ? "
                                        "ORDER BY spbm"),
                         {line.cpbm});
        if (tr.sqlcode == -1) return false;
        if (found.isEmpty()) continue;  // a service, or goods not linked to stock
        const Values& g = found.first();
        const Goods goods{text(g[0]), text(g[1]), text(g[2]), text(g[3]),      text(g[4]),
                          text(g[5]), text(g[6]), text(g[7]), g[8].toDecimal()};
        // The updates below find their rows by spbm, so an item with a blank code cannot be
        // posted.
        if (goods.spbm.isEmpty()) continue;

        // A unit that is found but has no name falls back to its code. A unit that is not found
        // leaves the name empty, and the quantity then counts as single pieces.
        QString unitName;
        Values u;
        if (tr.selectInto(QStringLiteral("SELECT dwmc FROM cy_jldw WHERE dwbm = ?"), {line.dwbh}, u) == 0)
            unitName = u[0].isNull() ? line.dwbh : u[0].toString();
        // Two of a unit named "半打" at a jhdj of 1.25 are 12 pieces with a cost of 15.00. Rounding
        // is done once on the line's amount, not on the price.
        const Decimal pieces = piecesOf(line.xssl, unitName);
        const Decimal cost = (pieces * goods.jhdj).rounded(2);
        const Decimal sales = (pieces * line.xsdj).rounded(2);

        // Only -1 ends the posting here. An update that meets no row passes, so a store without a
        // kc_spkc row for the item gets none.
        if (tr.execute(lowerGoods, {pieces, goods.spbm}) == -1) return false;
        if (tr.execute(lowerStore, {pieces, store, goods.spbm}) == -1) return false;

        // The values follow the placeholders of addSale: the SET columns first, then date, goods
        // and store for the WHERE. The sales amount appears twice, for bqxsje and for bqtjje.
        const Values sale{goods.csbh, goods.xsfs, goods.jhdj, line.xsdj,  pieces, sales,
                          cost,       sales,      date,       goods.spbm, store};
        if (tr.execute(addSale, sale) == -1) return false;
        // The update is tried first, and its row count tells whether the day's row exists. The
        // insert runs only when no row was met.
        if (tr.sqlnrows > 0) continue;
        const Values row{store,      goods.csbh, goods.spbm, goods.splb, date,       date,
                         goods.sptm, goods.spmc, goods.spgg, line.cpbm,  goods.jldw, goods.xsfs,
                         goods.jhdj, line.xsdj,  pieces,     sales,      cost,       sales};
        if (tr.execute(newRow, row) == 0) continue;
        // Another workstation created the day's row meanwhile: add to it.
        if (!isUniqueClash(tr) || tr.execute(addSale, sale) == -1 || tr.sqlnrows == 0) return false;
    }
    return true;
}

}  // namespace pelmo::cashier
