/*
 * Builds and runs the statements that pay, close and free a bill group, all tied together by the
 * main bill's number `jzdh`. Each works on the caller's transaction and only reports failure, so
 * the caller must roll back when one fails.
 */
#include "base/bills/bill_settlement.h"

#include "runtime/db/transaction.h"

namespace pelmo::settlement {

QString shownNumber(const QString& cydh) { return cydh.trimmed().right(10); }

QString idleMarker() { return QStringLiteral("0"); }

bool insertPayment(Transaction& tr, const Payment& payment) {
    // Due 88 and taken 100 give change 12; due 88 and taken 80 give 0, not -8.
    const Decimal change = payment.taken > payment.due ? payment.taken - payment.due : Decimal();
    return tr.execute(QStringLiteral("INSERT INTO cy_symx (cydh, xh, fsbh, hl, yfje, skje, sjje, zhje, zkhm) "
                                     "VALUES (?, '1', ?, 1, ?, ?, ?, ?, ?)"),
                      {payment.cydh, payment.fsbh, payment.due, payment.taken, payment.due, change,
                       payment.card}) == 0;
}

long settleBills(Transaction& tr, const Close& close) {
    // The column list is fixed here; only the values are bound.
    QString sql = QStringLiteral(
        "UPDATE cy_ctxf SET jzdh = ?, jzrq = ?, jzsj = ?, jzbz = ?, jsfs = ?, skjh = ?, skyh = ?, skyxm = ?");
    // Values are bound by position: this list follows the SET columns, each optional column adds
    // its text and value together, and the `jzdh` of the WHERE comes last.
    Values args{close.jzdh, close.jzrq, close.jzsj, close.jzbz,
                close.jsfs, close.skjh, close.skyh, close.skyxm};
    if (close.hyh) {
        sql += QStringLiteral(", hyh = ?");
        args << *close.hyh;
    }
    if (close.bz) {
        sql += QStringLiteral(", bz = ?");
        args << *close.bz;
    }
    sql += QStringLiteral(" WHERE jzdh = ? AND jzbz IN ('0', '6')");
    args << close.jzdh;
    if (tr.execute(sql, args) == -1) return -1;
    // Read straight after the update, as it holds the row count of the last statement.
    return tr.sqlnrows;
}

bool releasePosition(Transaction& tr, const QString& ctbm, const QString& th, bool staffPositions,
                     const QString& jzdh) {
    const long freed =
        staffPositions
            ? tr.execute(QStringLiteral("UPDATE cy_fwyk SET ztbz = 'VC' WHERE ctbm = ? AND fwyh = ?"),
                         {ctbm, th})
            : tr.execute(QStringLiteral("UPDATE cy_bfmc SET zt00 = 'VC', dqxf = 0, ysje = 0 "
                                        "WHERE ctbm = ? AND th = ?"),
                         {ctbm, th});
    // Only an error stops here; a position that matches no row still goes on to the staff.
    if (freed == -1) return false;
    // The lines keep the card number of the staff member they were entered for.
    return tr.execute(QStringLiteral("UPDATE cy_fwyk SET dbbz = ?, qdxh = ? WHERE ctbm = ? AND fwkh IN "
                                     "(SELECT l.jsbh FROM cy_cpxf l, cy_ctxf h "
                                     "WHERE h.cydh = l.cydh AND h.jzdh = ? AND l.jsbh <> '')"),
                      {QStringLiteral("闲"), idleMarker(), ctbm, jzdh}) != -1;
}

std::optional<Totals> groupTotals(Transaction& tr, const QString& jzdh, const QString& except) {
    QString sql = QStringLiteral(
        "SELECT SUM(xfje), SUM(ysje), SUM(sjje), SUM(fwfje), SUM(yhje) FROM cy_ctxf "
        "WHERE jzdh = ? AND jzbz IN ('0', '6')");
    Values args{jzdh};
    if (!except.isEmpty()) {
        sql += QStringLiteral(" AND cydh <> ?");
        args << except;
    }
    Values r;
    // A sum over no bills still yields one row, of nulls, so an empty group gives zero totals and
    // not nullopt.
    if (tr.selectInto(sql, args, r) == -1 || r.size() < 5) return std::nullopt;
    return Totals{r[0].toDecimal(), r[1].toDecimal(), r[2].toDecimal(), r[3].toDecimal(), r[4].toDecimal()};
}

}  // namespace pelmo::settlement
