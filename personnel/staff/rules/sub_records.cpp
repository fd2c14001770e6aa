/*
 * Describes the grid pages of a staff record as data and does the row work they share. The window
 * finds a page by its number and takes from the entry which columns append, which are looked up
 * and which must be filled. Rows are stamped when added and numbered afresh by position before a
 * page save, so deletions leave no gaps in the saved sequence. Lookup results are handed back as
 * pairs for the caller to set, and the deletion of a whole staff member runs inside the caller's
 * transaction.
 */
#include "personnel/staff/rules/sub_records.h"

#include "runtime/core/clock.h"
#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"

namespace pelmo::staffrec {

namespace {

using W = PageLookup::Write;

// Shorthand for a column that stores the code found. List names are Chinese text and need the
// UTF-8 conversion, which the column names do not.
PageLookup code(const char* column, const char* list) {
    return {QString::fromLatin1(column), Source::CodeList, QString::fromUtf8(list), W::Code};
}

}  // namespace

const QList<SubRecordPage>& subRecordPages() {
    // Built on the first call and kept for the life of the program, so the pointers subRecordPage
    // hands out stay valid.
    static const QList<SubRecordPage> pages = [] {
        // The column roles are all plain strings, so a swapped pair still compiles: after the
        // table come main, entry, append, required and focus. The grid name is derived from the
        // number, 3 giving dw_3.
        auto page = [](int n, const char* button, const char* view, const char* table, const char* main,
                       const char* entry, const char* append, const char* required, const char* focus,
                       const char* caption, QList<PageLookup> lookups) {
            return SubRecordPage{n,
                                 QString::fromLatin1(button),
                                 QStringLiteral("dw_%1").arg(n),
                                 QString::fromLatin1(view),
                                 QString::fromLatin1(table),
                                 QString::fromLatin1(main),
                                 QString::fromLatin1(entry),
                                 QString::fromLatin1(append),
                                 QString::fromLatin1(required),
                                 QString::fromLatin1(focus),
                                 QString::fromUtf8(caption),
                                 std::move(lookups)};
        };
        // Page 8 is the one whose required column (jcmc) is not its main column (jcrq). Page 6
        // stores the names its lookups find, page 10 code and name, the other pages with lookups
        // the code.
        return QList<SubRecordPage>{
            page(3, "cb_d", "d_rs_gzjl", "rs_gzjl", "gzdw", "qssj", "zmr", "gzdw", "qssj", ": 工作简历",
                 {code("csgz", "岗位工种"), code("drzw", "职务名称")}),
            page(4, "cb_e", "d_rs_jszc", "rs_zyjs", "jszg", "jszg", "bz", "jszg", "jszg", ": 职称评审",
                 {code("jszg", "技术职称"), code("spfs", "评审方式")}),
            page(5, "cb_f", "d_rs_pxjl", "rs_jypx", "pxnr", "pxnr", "bz", "pxnr", "pxnr", ": 培训记录",
                 {code("pxfs", "培训方式"), code("pxjg", "培训结果")}),
            page(6, "cb_g", "d_rs_gwgz", "rs_gwgz", "bdrq", "bdrq", "bz", "bdrq", "bdrq", ": 工作岗位",
                 {{QStringLiteral("bmmc"), Source::Department, QString(), W::Name},
                  {QStringLiteral("ksmc"), Source::Section, QString(), W::Name},
                  {QStringLiteral("bzmc"), Source::Team, QString(), W::Name},
                  {QStringLiteral("gwmc"), Source::CodeList, QStringLiteral("岗位工种"), W::Name}}),
            page(7, "cb_h", "d_rs_ldht", "rs_ldht", "htlx", "htlx", "bz", "htlx", "htlx", ": 签定合同",
                 {code("htlx", "合同类型")}),
            page(8, "cb_k", "d_rs_jcqk", "rs_jcqk", "jcrq", "jcrq", "bz", "jcmc", "jcrq", ": 奖惩记录", {}),
            page(9, "cb_n", "d_rs_jtqk", "rs_jtcy", "cyxm", "cyxm", "bz", "cyxm", "cyxm", ": 家庭状况",
                 {code("brgx", "本人关系"), code("zzmm", "政治面貌")}),
            page(10, "cb_p", "d_rs_gzxm", "rs_gzxm", "gzmc", "gzmc", "bz", "gzmc", "gzmc", ": 工资构成",
                 {{QStringLiteral("gzmc"), Source::PayItem, QString(), W::CodeAndName}}),
        };
    }();
    return pages;
}

// The window's list (1) and form (2) have no entry here, and callers use the nullptr to tell them
// from the grid pages.
const SubRecordPage* subRecordPage(int number) {
    for (const SubRecordPage& p : subRecordPages())
        if (p.number == number) return &p;
    return nullptr;
}

// Has to name the same tables as the page entries: one added there alone would keep its rows when
// a staff member is deleted.
QStringList subRecordTables() {
    return {QStringLiteral("rs_gzjl"), QStringLiteral("rs_zyjs"), QStringLiteral("rs_jypx"),
            QStringLiteral("rs_gwgz"), QStringLiteral("rs_ldht"), QStringLiteral("rs_jcqk"),
            QStringLiteral("rs_jtcy"), QStringLiteral("rs_gzxm")};
}

// The position doubles as the sequence: a row appended to three others becomes row 4 and gets xh
// "4".
long appendStampedRow(DataStore& ds, const QString& rylsh, const QDateTime& now, const QString& czy) {
    const long row = ds.insertRow(0);
    if (row < 1) return 0;
    ds.setItem(row, QStringLiteral("rylsh"), rylsh);
    ds.setItem(row, QStringLiteral("xh"), QString::number(row));
    ds.setItem(row, QStringLiteral("czrq"), datetext::date(now.date()));
    ds.setItem(row, QStringLiteral("czsj"), datetext::time(now.time()));
    ds.setItem(row, QStringLiteral("czy"), czy);
    return row;
}

// Example: of stored rows 1, 2 and 3 the second has its main column emptied. It is deleted, the
// third moves into place 2, its stored xh "3" differs from "2", and it goes out as a delete of 3
// and an insert of 2.
void prepareSave(DataStore& ds, const QString& mainColumn, const QString& czsj, const QString& czy,
                 const QString& rylsh) {
    long r = 1;
    // The count is read again on each turn because rows drop out, and r stays put after a deletion
    // so that the row moving up is not skipped.
    while (r <= ds.rowCount()) {
        if (ds.getItemString(r, mainColumn).trimmed().isEmpty()) {
            ds.deleteRow(r);  // the next row moves into place r
            continue;
        }
        const QString xh = QString::number(r);
        const ItemStatus status = ds.getItemStatus(r, QString());
        // A row not yet in the database has no old key to remove, so it can simply be given its
        // number.
        const bool stored = status == ItemStatus::NotModified || status == ItemStatus::DataModified;
        // The original value is compared, not the current one, because that is the key the
        // database still holds.
        if (stored && ds.getItem(r, QStringLiteral("xh"), Buffer::Primary, true).toString() != xh) {
            // The new number may still be held by a kept row further on: delete the old key and
            // insert the row afresh (deletes are written before inserts).
            ds.rowsCopy(r, r, Buffer::Primary, &ds, r, Buffer::Primary);
            // The copy went in at r and pushed the stored row to r + 1; deleting that one is what
            // removes the old key.
            ds.deleteRow(r + 1);
            // Marks the copy as new, so the update writes it as an insert.
            ds.setItemStatus(r, QString(), Buffer::Primary, ItemStatus::NewModified);
        }
        if (!rylsh.isEmpty()) ds.setItem(r, QStringLiteral("rylsh"), rylsh);
        ds.setItem(r, QStringLiteral("xh"), xh);
        ds.setItem(r, QStringLiteral("czsj"), czsj);
        ds.setItem(r, QStringLiteral("czy"), czy);
        ++r;
    }
}

const PageLookup* pageLookup(const SubRecordPage& page, const QString& column) {
    for (const PageLookup& l : page.lookups)
        if (l.column == column) return &l;
    return nullptr;
}

// The pairs do not tell a failed read from a text without a match. The caller has to look at the
// transaction's code before it writes them.
QList<std::pair<QString, QString>> lookupWrites(Transaction& tr, const PageLookup& l, const QString& text) {
    const Found f = lookup(tr, l.source, text, l.list);
    switch (l.write) {
        case W::Code:
            return {{l.column, f.code}};
        case W::Name:
            return {{l.column, f.name}};
        // Two columns are filled from one entry: the code goes to gzbh and the name to the column
        // typed in.
        case W::CodeAndName:
            return {{QStringLiteral("gzbh"), f.code}, {l.column, f.name}};
    }
    return {};
}

// False may come after some rows are already deleted, so the caller must roll back on it.
bool deleteStaffRows(Transaction& tr, const QString& rylsh, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (tr.execute(QStringLiteral("DELETE FROM rs_ygzl WHERE rylsh = ?"), {rylsh}) < 0)
        return fail(tr.sqlerrtext);
    // Exactly one master row must go. With none, the method stops before it touches the sub-record
    // tables.
    if (tr.sqlnrows != 1) return fail(QStringLiteral("职员资料已不在数据库中"));
    // A staff member may have no rows in a table, so only a negative result counts as a failure
    // here.
    for (const QString& t : subRecordTables())
        if (tr.execute(QStringLiteral("DELETE FROM %1 WHERE rylsh = ?").arg(Transaction::ident(t)), {rylsh}) <
            0)
            return fail(tr.sqlerrtext);
    return true;
}

}  // namespace pelmo::staffrec
