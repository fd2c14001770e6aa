/*
 * Holds the fixed list of attendance items and writes it to table kq_kqxm. ensureItems() counts
 * the rows first and calls resetItems() only for an empty table, whereas resetItems() itself
 * deletes whatever is there. Both return false at the first failed statement and leave commit or
 * rollback to the caller.
 */
#include "base/schema/attendance_items.h"

#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqsetup {

namespace {

Item item(const char* code, const char* name) { return {QString::fromLatin1(code), QString::fromUtf8(name)}; }

}  // namespace

const QList<Item>& builtInItems() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<Item> items{item("01", "正常上班"),   item("02", "正常下班"),   item("03", "平日加班"),
                                   item("04", "节假日加班"), item("05", "周六日加班"), item("06", "迟到"),
                                   item("07", "早退"),       item("08", "旷工"),       item("09", "事假"),
                                   item("10", "病假"),       item("11", "婚假"),       item("12", "产假"),
                                   item("13", "丧假"),       item("14", "工伤"),       item("15", "年休"),
                                   item("16", "补休"),       item("17", "停工"),       item("18", "休息"),
                                   item("19", "出差"),       item("20", "外出"),       item("55", "其它")};
    return items;
}

bool resetItems(Transaction& tr, const QDateTime& now, const QString& operatorName) {
    if (tr.execute(QStringLiteral("DELETE FROM kq_kqxm")) < 0) return false;  // none there (100) is fine
    const QString date = datetext::date(now.date());
    // Without separators: 08:05:09 becomes "080509".
    const QString time = now.time().toString(QStringLiteral("hhmmss"));
    for (const Item& i : builtInItems()) {
        // A failure here comes after the delete and perhaps some inserts, so the caller must roll
        // back to get the old items back.
        if (tr.execute(
                QStringLiteral("INSERT INTO kq_kqxm (kqbm, kqmc, jssj, jsdj, jsbl, jsfx, jsfs, czrq, czsj, "
                               "czy, bz) VALUES (?, ?, 0, 0, 0, ' ', ' ', ?, ?, ?, ' ')"),
                {i.kqbm, i.kqmc, date, time, operatorName}) < 0)
            return false;
    }
    return true;
}

bool ensureItems(Transaction& tr, const QDateTime& now, const QString& operatorName, bool* added) {
    if (added) *added = false;
    const auto items = tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM kq_kqxm"));
    // No value means the query failed, which is kept apart from a count of 0.
    if (!items) return false;
    if (items->toInt() > 0) return true;
    if (!resetItems(tr, now, operatorName)) return false;
    if (added) *added = true;
    return true;
}

}  // namespace pelmo::kqsetup
