/*
 * Builds the queries and texts of the pay reports: row selections for a month or for a year's
 * card, column headings, the layout choice and the titles. Both row queries go through payRows(),
 * which fixes the column list and the sort order, while their callers collect conditions and bound
 * values side by side. A value must be appended in the same order as its "?" appears in the WHERE
 * text, since the two are matched by position only.
 */
#include "personnel/payroll/pay_reports.h"

#include "runtime/db/transaction.h"

namespace pelmo::venka {

namespace {

const QString kItems = QStringLiteral("工资项目");

/// The SELECT of every pay column of `table` with `where`, in organisation and staff number order.
ListQuery payRows(const QString& table, const QStringList& where, Values binds,
                  const QString& after = QString()) {
    ListQuery q;
    // `where` must hold at least one condition, and `after` is glued to the ORDER BY list, so it
    // has to start with a comma.
    q.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY gsbh, bmbh, ksbh, bzbh, ygbh%4")
                .arg(paySheetColumns().join(QStringLiteral(", ")), Transaction::ident(table),
                     where.join(QStringLiteral(" AND ")), after);
    q.binds = std::move(binds);
    return q;
}

QString nameSearch(const Dialect& d, const QString& text, Values& binds) {
    return textSearch(d, text, {QStringLiteral("ygbh"), QStringLiteral("sfzh")},
                      {QStringLiteral("ldsch"), QStringLiteral("ygxm")}, binds);
}

}  // namespace

QList<PayHeading> payHeadings(Transaction& tr) {
    QList<PayHeading> out;
    for (const Values& r :
         tr.selectAll(QStringLiteral("SELECT DISTINCT jybh, jymc FROM xt_jyxh WHERE xhqz = ?"), {kItems})) {
        // Code "0007" gives "07" and so the object "g07_t". "0100" gives "00", whose number 0
        // names no column, and a code of three characters leaves one digit and fails the size
        // test.
        const QString nn = r.value(0).toString().mid(2, 2);
        bool ok = false;
        const int number = nn.toInt(&ok);
        if (nn.size() != 2 || !nn.at(0).isDigit() || !nn.at(1).isDigit() || !ok || number < 1) continue;
        out << PayHeading{QStringLiteral("g%1_t").arg(nn), r.value(1).toString().trimmed()};
    }
    return out;
}

bool smallerPayLayout(Transaction& tr) {
    // The maximum is taken in the database's text order and only then read as a number: "0009"
    // gives 9 and the smaller layout, "0010" gives 10 and the larger.
    const auto greatest =
        tr.selectValue(QStringLiteral("SELECT MAX(jybh) FROM xt_jyxh WHERE xhqz = ?"), {kItems});
    if (!greatest || greatest->isNull()) return false;
    return greatest->toString().trimmed().toInt() <= 9;
}

ListQuery monthlyPayQuery(const Dialect& d, PayTable kind, const QString& ny, const QString& nameText,
                          const Condition& staff) {
    Values binds{ny};
    QStringList where{QStringLiteral("ny = ?")};
    // The name text takes precedence: when there is one, the staff condition is ignored, not
    // combined with it.
    if (!nameText.isEmpty()) {
        where << nameSearch(d, nameText, binds);
    } else if (!staff.isEmpty()) {
        where << QStringLiteral("rylsh IN (SELECT rs_ygzl.rylsh FROM rs_ygzl WHERE %1)")
                     .arg(staff.toSql(binds, d, QStringLiteral("rs_ygzl")));
    }
    const QString table = payTableName(kind, ny);
    ListQuery q = payRows(table, where, binds);
    if (kind == PayTable::Yearly) q.table = table;
    return q;
}

QString payMonthElsewhere(Transaction& tr, PayTable kind, const QString& ny, const QString& report) {
    // A table that does not exist counts as holding no rows, so a year not yet begun is no error
    // here.
    const auto rows = [&](PayTable k) -> long long {
        const QString table = payTableName(k, ny);
        if (table.isEmpty() || !tr.tableExists(table)) return 0;
        return tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ny = ?").arg(table), {ny})
            .value_or(Value(0))
            .toInt();
    };
    const PayTable other = kind == PayTable::Yearly ? PayTable::Permanent : PayTable::Yearly;
    // Rows in the report's own table settle the matter without counting the other one.
    if (rows(kind) > 0 || rows(other) == 0) return QString();
    // The window that computes each table, as the menu names it.
    const auto window = [](PayTable k) {
        return k == PayTable::Yearly ? QStringLiteral("计算工资") : QStringLiteral("工资总表");
    };
    return QStringLiteral(
               "%1的%2取自[%3], 其中本月还没有工资; "
               "本月工资是在[%4]中计算的。请在[考勤管理]-[%3]中计算本月工资!!!")
        .arg(monthTitle(ny, QStringLiteral("月")), report, window(kind), window(other));
}

ListQuery payCardQuery(const Dialect& d, const QString& year, const QString& nameText, const QString& rylsh) {
    bool ok = false;
    const int y = year.toInt(&ok);
    // The year becomes part of a table name below. Four characters that read as a number of at
    // least 1000 leave no room for a sign, a blank or a leading zero.
    if (year.size() != 4 || !ok || y < 1000) return {};
    Values binds{year};
    QStringList where{d.substring(QStringLiteral("ny"), QStringLiteral("1"), QStringLiteral("4")) +
                      QStringLiteral(" = ?")};
    // Unlike the monthly query, the card combines the name text with the chosen staff serial when
    // both are given.
    if (!nameText.isEmpty()) where << nameSearch(d, nameText, binds);
    if (!rylsh.isEmpty()) {
        where << QStringLiteral("rylsh = ?");
        binds << rylsh;
    }
    const QString table = QStringLiteral("cw_gz") + year;
    // A staff member's months one after another, in month order.
    ListQuery q = payRows(table, where, binds, QStringLiteral(", rylsh, ny"));
    q.table = table;
    return q;
}

QString monthTitle(const QString& ny, const QString& suffix) {
    // Month "202405" with the suffix "月" gives "2024年05月"; the suffix has to bring the "月" itself.
    return ny.left(4) + QStringLiteral("年") + ny.mid(4, 2) + suffix;
}

}  // namespace pelmo::venka
