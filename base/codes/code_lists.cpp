/*
 * Reads code-and-name pairs from the database and turns them into drop-down items. The venue and
 * code-list readers share one helper that tells a failed read from an empty result, while the
 * single-name lookups fall back to a default instead. The drop-down text is made by
 * codeitem::format, and the venue code is taken back out of it with codeitem::parse.
 */
#include "base/codes/code_lists.h"

#include "runtime/core/codeitem.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dropdownlistbox.h"

namespace pelmo {

namespace {

std::optional<QList<CodeEntry>> entries(Transaction& tr, const QString& sql, const Values& args) {
    const QList<Values> rows = tr.selectAll(sql, args);
    // An empty table gives an empty list; only sqlcode -1 gives nullopt, so callers can tell the
    // two apart.
    if (tr.sqlcode == -1) return std::nullopt;
    QList<CodeEntry> out;
    // Codes lose their padding here so that they compare equal to trimmed codes elsewhere; names
    // stay as stored.
    for (const Values& r : rows) out << CodeEntry{r.value(0).toString().trimmed(), r.value(1).toString()};
    return out;
}

}  // namespace

QString CodeEntry::item() const { return codeitem::format(code, name); }

std::optional<QList<CodeEntry>> venues(Transaction& tr) {
    return entries(tr, QStringLiteral("SELECT ctbm, ctmc FROM cy_ctmc ORDER BY ctbm"), {});
}

std::optional<QList<CodeEntry>> codeList(Transaction& tr, const QString& list) {
    return entries(tr, QStringLiteral("SELECT bm, mc FROM xt_dmb WHERE xm = ? ORDER BY bm"), {list});
}

QString listName(Transaction& tr, const QString& list, const QString& code, const QString& fallback) {
    const auto v =
        tr.selectValue(QStringLiteral("SELECT mc FROM xt_dmb WHERE xm = ? AND bm = ?"), {list, code});
    const QString name = v && !v->isNull() ? v->toString() : QString();
    return name.isEmpty() ? fallback : name;
}

std::array<QString, 4> priceLevelNames(Transaction& tr, const QString& list) {
    const char* const defaults[4] = {"标准价", "会员价", "优惠价", "促销价"};
    std::array<QString, 4> names;
    // Each level is looked up by itself, so one missing name does not affect the others; i = 0
    // asks for code "01" and i = 3 for "04".
    for (int i = 0; i < 4; ++i)
        names[size_t(i)] = listName(tr, list, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                    QString::fromUtf8(defaults[i]));
    return names;
}

int fillVenueList(DropDownListBox& list, Transaction& tr, const QString& current) {
    // Items are appended without a reset, unlike in fillCodeItems(), so the caller passes an empty
    // list.
    list.addItem(QString());
    // A failed read counts as no venues: the blank item stays alone and 0 is returned.
    const QList<CodeEntry> all = venues(tr).value_or(QList<CodeEntry>());
    const QString venue = current.trimmed();
    for (const CodeEntry& v : all) {
        list.addItem(v.item());
        if (v.code == venue) list.setText(v.item());
    }
    return int(all.size());
}

QString venueOfItem(const QString& text) { return codeitem::parse(text).code; }

int fillCodeItems(DropDownListBox& list, Transaction& tr, const QString& sql) {
    list.reset();
    list.addItem(QString());
    const QList<Values> rows = tr.selectAll(sql);
    for (const Values& r : rows) list.addItem(codeitem::format(r.value(0).toString(), r.value(1).toString()));
    return int(rows.size());
}

}  // namespace pelmo
