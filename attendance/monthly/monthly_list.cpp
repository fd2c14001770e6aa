/*
 * Builds the statement that reads the monthly list, fits the list's view to the table set and
 * looks up sort orders. The filter becomes a WHERE text and a row of bound values that must stay
 * in step. The sort lookups turn a list item or a clicked heading into key text, empty when it is
 * unknown. The functions share only constant tables, so they can be called in any order.
 */
#include "attendance/monthly/monthly_list.h"

#include "runtime/dataview/viewdef.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqmonthly {

ListQuery listQuery(const ListFilter& f, const Dialect& dialect, const QStringList& columns,
                    TableSet tables) {
    ListQuery q;
    q.table = tableset::table(tables, QStringLiteral("kq_yy"), f.jsrq);
    if (q.table.isEmpty()) return q;

    const kqdaily::StaffFilter staff = kqdaily::staffFilter(f, dialect);
    QStringList where{QStringLiteral("kqny >= ?"), QStringLiteral("kqny <= ?")};
    // The period is matched by whole months: 20240115 to 20240320 binds 202401 and 202403. These
    // two values go in first because their question marks come first; staff.where appends its own
    // after them.
    q.binds << f.ksrq.left(6) << f.jsrq.left(6);
    const QString more = staff.where(q.binds, dialect);
    if (!more.isEmpty()) where << more;

    // Column names cannot be bound, so each passes through Transaction::ident before it is joined
    // into the statement.
    QStringList checked;
    for (const QString& c : columns) checked << Transaction::ident(c);
    // Staff of one team by staff number, whatever their shifts.
    q.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY qsrq, gsbh, bmbh, ksbh, bzbh, ygbh, rylsh")
                .arg(checked.join(QStringLiteral(", ")), q.table, where.join(QStringLiteral(" AND ")));
    return q;
}

std::shared_ptr<const ViewDef> listViewOf(std::shared_ptr<const ViewDef> def, TableSet tables) {
    if (!def || tables != TableSet::Fixed) return def;
    static const std::pair<const char*, const char*> inCounts[] = {
        {"ccsj", "cc"}, {"nxsj", "nx"}, {"bxsj", "bx"}, {"c_xjsj", "c_xj"}, {"c_qjsj", "hj"}};
    // The view passed in is shared and const, so the changes go into a copy.
    auto out = std::make_shared<ViewDef>(*def);
    auto swap = [](QStringList& names) {
        for (QString& name : names)
            for (const auto& [hours, count] : inCounts)
                if (name == QLatin1String(hours)) name = QString::fromLatin1(count);
    };
    // Groups name their columns too, so both lists are swapped alike; otherwise a group could
    // still name ccsj where the grid now has cc.
    swap(out->layout.grid.columns);
    for (GridGroup& g : out->layout.grid.groups) swap(g.columns);
    // Every leave figure of the fixed tables is hours: a row the summary did not write (and so holds no
    // days of leave) counts the kinds of leave it holds.
    for (ComputedField& f : out->computed)
        if (f.name == u"c_qjcs")
            f.expression = QStringLiteral(
                "if(isnull(qjcs), if(bj > 0, 1, 0) + if(sj > 0, 1, 0) + if(gs > 0, 1, 0) + if(cj > 0, 1, 0) "
                "+ "
                "if(hh > 0, 1, 0) + if(ss > 0, 1, 0), qjcs)");
    return out;
}

namespace {
// This one table feeds both orderChoices and orderOfChoice, so every item offered is also found.
// The keys after the first settle ties: 姓名 keeps namesakes apart by ygbh.
const std::pair<const char*, const char*> kChoiceOrders[] = {
    {"工号", "ygbh A, qsrq A, gsbh A, bmbh A, ksbh A, bzbh A"},
    {"姓名", "ygxm A, ygbh A, qsrq A, gsbh A, bmbh A, ksbh A, bzbh A"},
    {"班次", "bcbh A, qsrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A"},
    {"考勤日期", "qsrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A"},
    {"部门编号", "gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, qsrq A"}};
}  // namespace

QStringList orderChoices() {
    QStringList items;
    for (const auto& [name, keys] : kChoiceOrders) items << QString::fromUtf8(name);
    return items;
}

QString orderOfChoice(const QString& item) {
    for (const auto& [name, keys] : kChoiceOrders)
        if (item == QString::fromUtf8(name)) return QString::fromLatin1(keys);
    return {};
}

// Compares the whole object name: ygxm_t gives the name order, and a heading outside these four
// gives an empty text.
QString orderOfHeading(const QString& object) {
    static const std::pair<const char*, const char*> orders[] = {
        {"qsrq_t", "qsrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A"},
        {"ygbh_t", "ygbh A, qsrq A, gsbh A, bmbh A, ksbh A, bzbh A"},
        {"ygxm_t", "ygxm A, ygbh A, qsrq A, gsbh A, bmbh A, ksbh A, bzbh A"},
        {"xzzw_t", "xzzw A, qsrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A"}};
    for (const auto& [name, keys] : orders)
        if (object == QLatin1String(name)) return QString::fromLatin1(keys);
    return {};
}

}  // namespace pelmo::kqmonthly
