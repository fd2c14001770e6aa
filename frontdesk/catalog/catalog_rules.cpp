/*
 * Makes the codes that identify catalogue items and turns typed text into stored codes. The text
 * helpers carry a greatest stored code to its zero-padded successor, and the numbering queries
 * feed them max() for a venue or a category prefix. insertNumbered joins reading, numbering and
 * inserting in a retry loop whose steps the caller supplies. Nothing here commits or rolls back by
 * itself, so ending the transaction is left to the caller.
 */
#include "frontdesk/catalog/catalog_rules.h"

#include "runtime/db/transaction.h"

namespace pelmo::catalog {

long long codeNumber(const QString& code) {
    const QString t = code.trimmed();
    if (t.isEmpty()) return 0;
    // toLongLong would accept a leading sign, so the characters are checked first: "-5" and "+5"
    // count as 0, while " 00012 " gives 12.
    for (QChar c : t)
        if (c < u'0' || c > u'9') return 0;
    bool ok = false;
    const long long n = t.toLongLong(&ok);
    // Digits alone can still exceed the range of long long; such a text counts as 0 too.
    return ok ? n : 0;
}

QString zeroPad(const QString& text, int width) {
    if (text.size() >= width) return text;
    return QString(width - text.size(), u'0') + text;
}

QString nextCode(const Value& greatest, int width, const QString& whenNone) {
    if (greatest.isNullOrEmpty()) return whenNone;
    // Padding to one width makes max() on text agree with the numeric order: "00099" gives 99 + 1
    // = 100, written "00100", which sorts after it.
    return zeroPad(QString::number(codeNumber(greatest.toString()) + 1), width);
}

QString completeItemNumber(const QString& typed) {
    if (typed.isEmpty()) return typed;
    const QChar first = typed.at(0);
    // The first character alone decides: "1A" becomes "0001A", while "A1" stays as typed.
    if (first >= u'0' && first <= u'9' && typed.size() < kItemNumberWidth)
        return zeroPad(typed, kItemNumberWidth);
    return typed;
}

QString itemCode(const QString& ctbm, const QString& cpbh) { return ctbm.left(2) + cpbh; }

namespace {

Value selectOne(Transaction& tr, const QString& sql, const Values& args) {
    auto v = tr.selectValue(sql, args);
    return v ? *v : Value();
}

}  // namespace

QString nextItemNumber(Transaction& tr, const QString& ctbm) {
    const Value greatest =
        selectOne(tr, QStringLiteral("SELECT max(cpbh) FROM cy_cpzl WHERE ctbm = ?"), {ctbm});
    return nextCode(greatest, kItemNumberWidth, zeroPad(QStringLiteral("1"), kItemNumberWidth));
}

QString nextItemNumberInCategory(Transaction& tr, const QString& ctbm, const QString& lbbh) {
    // Categories below the same four characters share one number sequence. For lbbh "010203" the
    // pattern is "0102%"; a greatest number "02017" gives "02018", and with no item yet the result
    // is "02" + "001" = "02001".
    const Value greatest =
        selectOne(tr, QStringLiteral("SELECT max(cpbh) FROM cy_cpzl WHERE ctbm = ? AND lbbm LIKE ?"),
                  {ctbm, lbbh.left(4) + u'%'});
    return nextCode(greatest, kItemNumberWidth, lbbh.mid(2, 2) + QStringLiteral("001"));
}

// Codes repeat without regard to the case of Latin letters ("a12" repeats "A12"), on every backend alike.
bool itemNumberTaken(Transaction& tr, const QString& ctbm, const QString& cpbh, const QString& ownCpbm) {
    QString sql = QStringLiteral("SELECT count(*) FROM cy_cpzl WHERE ctbm = ? AND ") +
                  tr.dialect().equalsIgnoreCase(QStringLiteral("cpbh"), QStringLiteral("?"));
    Values args{ctbm, cpbh};
    // While modifying, the stored row would match its own number, so it is left out by its key.
    // Condition and argument are added together to keep placeholders and values in step.
    if (!ownCpbm.isEmpty()) {
        sql += QStringLiteral(" AND cpbm <> ?");
        args << ownCpbm;
    }
    return selectOne(tr, sql, args).toInt() > 0;
}

// Searches across venues, unlike itemNumberTaken: itemCode puts just two characters of the venue
// code into the key, so venues that share them share one range of keys.
bool itemCodeTaken(Transaction& tr, const QString& cpbm, const QString& ownCpbm) {
    QString sql = QStringLiteral("SELECT count(*) FROM cy_cpzl WHERE ") +
                  tr.dialect().equalsIgnoreCase(QStringLiteral("cpbm"), QStringLiteral("?"));
    Values args{cpbm};
    if (!ownCpbm.isEmpty()) {
        sql += QStringLiteral(" AND cpbm <> ?");
        args << ownCpbm;
    }
    return selectOne(tr, sql, args).toInt() > 0;
}

std::optional<CategoryHit> lookupCategory(Transaction& tr, const QString& text, const QString& ctbm) {
    // Every venue has its own categories: a name found in the item's venue wins over the same name
    // elsewhere.
    const auto rows =
        tr.selectAll(QStringLiteral("SELECT lbbh, dyj, CASE WHEN ctbm = ? THEN 0 ELSE 1 END AS own "
                                    "FROM cy_cplb WHERE lbbh = ? OR lbmc = ? ORDER BY own, lbbh"),
                     {ctbm, text, text});
    // Rows without a code are passed over, so a later match, even one of another venue, can still
    // answer.
    for (const Values& r : rows)
        if (!r.value(0).isNullOrEmpty()) return CategoryHit{r.value(0).toString(), r.value(1)};
    return std::nullopt;
}

// Units have no venue preference; when several rows match, the sort makes the lowest dwbm win.
std::optional<QString> lookupUnit(Transaction& tr, const QString& text) {
    const auto rows = tr.selectAll(
        QStringLiteral("SELECT dwbm FROM cy_jldw WHERE dwbh = ? OR dwbm = ? OR dwmc = ? ORDER BY dwbm"),
        {text, text, text});
    for (const Values& r : rows)
        if (!r.value(0).isNullOrEmpty()) return r.value(0).toString();
    return std::nullopt;
}

std::optional<QString> lookupDepartment(Transaction& tr, const QString& text, const QString& ctbm) {
    // The first argument feeds the CASE, the other three the WHERE. Sorting by own puts the
    // venue's departments (0) before the others (1).
    const auto rows =
        tr.selectAll(QStringLiteral("SELECT bmbm, CASE WHEN ctbm = ? THEN 0 ELSE 1 END AS own FROM cy_bmmc "
                                    "WHERE bmbh = ? OR bmbm = ? OR bmmc = ? ORDER BY own, bmbm"),
                     {ctbm, text, text, text});
    for (const Values& r : rows)
        if (!r.value(0).isNullOrEmpty()) return r.value(0).toString();
    return std::nullopt;
}

std::optional<QString> lookupVenue(Transaction& tr, const QString& text) {
    const auto rows = tr.selectAll(
        QStringLiteral("SELECT ctbm FROM cy_ctmc WHERE ctbm = ? OR ctmc = ? ORDER BY ctbm"), {text, text});
    for (const Values& r : rows)
        if (!r.value(0).isNullOrEmpty()) return r.value(0).toString();
    return std::nullopt;
}

std::optional<QString> insertNumbered(Transaction& tr, const QString& maxSql, const Values& maxArgs,
                                      const std::function<QString(const Value&)>& next,
                                      const std::function<bool(const QString&)>& insert,
                                      const std::function<bool(const QString&)>& keyTaken, int attempts) {
    for (int i = 0; i < attempts; ++i) {
        Values row;
        const long code = tr.selectInto(maxSql, maxArgs, row);
        if (code == -1) return std::nullopt;
        // When no row came back, next gets a default Value, which lets it start a new sequence.
        const QString key = next(code == 0 && !row.isEmpty() ? row.first() : Value());
        if (insert(key)) return key;
        // keyTaken may run a query that overwrites the status, so the insert's code and text are
        // saved first. They are put back when the key is free: the insert then failed for another
        // reason, and a retry would not help.
        const long failedCode = tr.sqlcode;
        const QString failedText = tr.sqlerrtext;
        if (!keyTaken(key)) {
            tr.sqlcode = failedCode;
            tr.sqlerrtext = failedText;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace pelmo::catalog
