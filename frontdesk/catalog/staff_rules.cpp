/*
 * Completes the rows of the staff list before a save and copies them into the staff master table
 * rs_ygzl. The small functions normalise numbers, badges and dates or look up codes, and
 * mirrorIntoStaffMaster runs its statements on the caller's transaction. For each row it finds the
 * master row that belongs to the staff member, makes sure the number is free, updates or inserts,
 * and then stores the link in cy_fwyk. The first failed statement or taken number ends the run,
 * with the earlier changes still pending for the caller to roll back.
 */
#include "frontdesk/catalog/staff_rules.h"
#include "base/settings/system_settings.h"

#include "frontdesk/catalog/catalog_rules.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace pelmo::staff {

namespace {

const QString kInService = QStringLiteral("在职");
const QString kLeft = QStringLiteral("离职");
// Serials are compared by max(rylsh), so the fixed width with leading zeros keeps text order equal
// to number order: 000009 sorts before 000010, whereas 9 would sort after 10.
constexpr int kSerialWidth = 6;

// Folds "no value" into a null Value, so that callers need only one test. Code that must tell a
// failed read apart calls selectValue itself, as heldOrgCodes does.
Value selectOne(Transaction& tr, const QString& sql, const Values& args = {}) {
    auto v = tr.selectValue(sql, args);
    return v ? *v : Value();
}

}  // namespace

Value padNumber(const Value& typed, int width) {
    // Null leaves before the padding, which would otherwise turn a missing badge into a badge of
    // zeros.
    if (typed.isNull()) return typed;
    return catalog::zeroPad(typed.toString().trimmed(), width);
}

Completion completeRow(const Value& fwyh, const Value& fwkh, const Value& bz) {
    Completion c;
    const QString number = fwyh.toString().trimmed();
    // A number of nothing but spaces counts as empty. The other fields then keep their defaults,
    // so callers must look at remove before using them.
    if (number.isEmpty()) {
        c.remove = true;
        return c;
    }
    c.fwyh = catalog::zeroPad(number, kStaffNumberWidth);
    c.fwkh = padNumber(fwkh, kBadgeWidth);
    c.bz = bz.toString().trimmed();
    if (c.bz.isEmpty()) c.bz = kInService;
    return c;
}

Value entryDate(const Value& czrq) {
    // Anchored, with two digits required for month and day: 2024.03.05 becomes 20240305, while
    // 2024.3.5 passes through unchanged.
    static const QRegularExpression dotted(QStringLiteral("^(\\d{4})\\.(\\d{2})\\.(\\d{2})$"));
    const QRegularExpressionMatch m = dotted.match(czrq.toString());
    if (czrq.isNull() || !m.hasMatch()) return czrq;
    return Value(m.captured(1) + m.captured(2) + m.captured(3));
}

QString companyCode(Transaction& tr) {
    QString hq = systemSetting(tr, QStringLiteral("XT_LSBH"));
    if (hq.isEmpty()) hq = QStringLiteral("0001");
    // The default 0001 gives 01. A code of two characters or fewer gives an empty company code,
    // since mid does not pad.
    return hq.mid(2, 2);
}

std::optional<QString> postOfTitle(Transaction& tr, const QString& zwjb) {
    if (zwjb.trimmed().isEmpty()) return std::nullopt;
    // The name is the bridge between the two lists: xt_dmb turns the title's code into a name, and
    // rs_dmb turns that name into the post's code. If several posts bear the name, the lowest code
    // wins.
    const Value title = selectOne(tr, QStringLiteral("SELECT mc FROM xt_dmb WHERE xm = ? AND bm = ?"),
                                  {QStringLiteral("职位名称"), zwjb});
    if (title.isNullOrEmpty()) return std::nullopt;
    const Value post =
        selectOne(tr, QStringLiteral("SELECT bm FROM rs_dmb WHERE xm = ? AND mc = ? ORDER BY bm"),
                  {QStringLiteral("职务名称"), title});
    if (post.isNullOrEmpty()) return std::nullopt;
    return post.toString();
}

QString clashMessage(const NumberClash& clash) {
    // Both values go into one arg call, so a name that itself contains a percent sign and a digit
    // is not taken for a placeholder.
    QString text = QStringLiteral("编号 %1 已经是职员资料中在职员工 %2 的工号，工号不能重复，请另填编号!!!")
                       .arg(clash.ygbh, clash.holder);
    if (!clash.ownYgbh.isEmpty())
        text += QStringLiteral("\n%1 在职员资料中的工号是 %2，填 %2 即为同一员工。")
                    .arg(clash.ygxm, clash.ownYgbh);
    return text;
}

std::optional<OrgCodes> heldOrgCodes(Transaction& tr, const OrgCodes& wanted) {
    // Each unit under the one above it, as the organisation's editors keep them.
    const struct {
        const char* sql;
        const QString* code;
        // Null for the company, which has no unit above it; otherwise it is bound as the second
        // parameter.
        const QString* parent;
    } levels[] = {
        {"SELECT count(*) FROM rs_gszl WHERE gsbh = ?", &wanted.gsbh, nullptr},
        {"SELECT count(*) FROM rs_bmzl WHERE bmbh = ? AND gsbh = ?", &wanted.bmbh, &wanted.gsbh},
        {"SELECT count(*) FROM rs_kszl WHERE ksbh = ? AND bmbh = ?", &wanted.ksbh, &wanted.bmbh},
        {"SELECT count(*) FROM rs_bzzl WHERE bzbh = ? AND ksbh = ?", &wanted.bzbh, &wanted.ksbh},
    };
    OrgCodes held;
    QString* out[] = {&held.gsbh, &held.bmbh, &held.ksbh, &held.bzbh};
    // The first empty or unlisted code ends the walk. With company 01 and department 0102 listed
    // but section 010201 not, the result holds 01 and 0102, and section and team stay empty even
    // if the team is listed.
    for (int i = 0; i < 4; ++i) {
        if (levels[i].code->isEmpty()) break;
        Values args{*levels[i].code};
        if (levels[i].parent) args << *levels[i].parent;
        const std::optional<Value> n = tr.selectValue(QString::fromLatin1(levels[i].sql), args);
        if (!n) return std::nullopt;
        if (n->toInt() < 1) break;
        *out[i] = *levels[i].code;
    }
    return held;
}

MirrorResult mirrorIntoStaffMaster(Transaction& tr, const QList<MirrorRow>& rows, const QString& czy,
                                   const QDateTime& stamp) {
    MirrorResult res;
    const QString gsbh = companyCode(tr);
    const QString czrq = datetext::date(stamp.date());
    const QString czsj = datetext::time(stamp.time());
    // Takes the error text from the transaction, so it must run directly after the failing
    // statement, before another one replaces sqlerrtext.
    auto fail = [&]() {
        res.ok = false;
        res.error = tr.sqlerrtext;
        return res;
    };

    // The statement of a new row: every column the mirror gives, the rest empty text or 0.
    static const QStringList empties = QString(
                                           "ywxm sfzh csrq xb jg mz hkxz hyzk brsf zzmm rdsj whcd byyx sxzy "
                                           "bysj wyyz wyjb xw cjgzsj jbdwsj htlx htbh "
                                           "htqssj htzzsj jszc pdsj yhtc gzjb gwgz gzzh dhhm chhm zzdh jtzz "
                                           "yzbm zzzh ldsch jhsy yhzhh gjjzh shbxh "
                                           "bxqssj bxzzsj lgsj lgyy rylb klx zlxx zrxx kqbz zkrq zkr bz")
                                           .split(u' ');
    static const QStringList zeros =
        QString("nl sg sl gl bdwgl yjfnx bdwjfnx sjjfnx jbgz byjq ljjq dkcs xccs jccs ljcs ljje xfje ksye")
            .split(u' ');
    // The values in args further down are bound by position and must keep exactly this order.
    static const QStringList bound{"rylsh", "gsbh", "bmbh", "ksbh", "bzbh", "ygbh", "ygxm",
                                   "xzzw",  "lgbz", "ygkh", "bcbh", "czrq", "czsj", "czy"};
    QStringList cols = bound;
    QStringList marks(bound.size(), QStringLiteral("?"));
    // Each column gets its mark in the same step, so the two lists stay equally long and the
    // INSERT stays well formed.
    for (const QString& c : empties) cols << c, marks << QStringLiteral("''");
    for (const QString& c : zeros) cols << c, marks << QStringLiteral("0");
    const QString insertSql = QStringLiteral("INSERT INTO rs_ygzl (%1) VALUES (%2)")
                                  .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // A master row no staff member but this one (venue and number) links.
    static const QString unlinked = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM cy_fwyk f WHERE f.rylsh = rs_ygzl.rylsh AND NOT (f.ctbm = ? AND f.fwyh = "
        "?))");

    for (qsizetype i = 0; i < rows.size(); ++i) {
        const MirrorRow& r = rows[i];
        // Company 01 and venue 02 give department 0102, section 010201 and team 01020101. A row
        // without a venue is placed under 01.
        const QString ctbm = r.ctbm.isNullOrEmpty() ? QStringLiteral("01") : r.ctbm.toString();
        const QString bmbh = gsbh + ctbm;
        const QString ksbh = bmbh + QStringLiteral("01");
        const QString bzbh = ksbh + QStringLiteral("01");
        const std::optional<QString> post = postOfTitle(tr, r.zwjb.toString());
        const Values self{r.ctbm, r.fwyh};

        // The master row this staff member owns: its link; else (mirrored before links were kept) the row
        // of its number in its venue's team, or the row of its number and name in service (the same person
        // entered in the personnel window), that nobody else links.
        QString own;
        QString ownNumber;
        Value ownCard;
        if (!r.rylsh.isNullOrEmpty()) {
            const QList<Values> linked =
                tr.selectAll(QStringLiteral("SELECT ygbh, ygkh FROM rs_ygzl WHERE rylsh = ?"), {r.rylsh});
            if (tr.sqlcode < 0) return fail();
            // A link whose master row no longer exists leaves own empty, and the search by number
            // below takes over.
            if (!linked.isEmpty()) {
                own = r.rylsh.toString();
                ownNumber = linked.first().value(0).toString();
                ownCard = linked.first().value(1);
            }
        }
        if (own.isEmpty()) {
            const QList<Values> found = tr.selectAll(
                QStringLiteral(
                    "SELECT rylsh, ygkh FROM rs_ygzl WHERE ygbh = ? AND ((bmbh = ? AND ksbh = ? AND "
                    "bzbh = ?) OR (ygxm = ? AND lgbz = '1')) AND %1 ORDER BY rylsh")
                    .arg(unlinked),
                {r.fwyh, bmbh, ksbh, bzbh, r.fwyxm, self[0], self[1]});
            // An empty list alone does not tell "nobody found" from a failed query, hence the test
            // of sqlcode after each selectAll.
            if (tr.sqlcode < 0) return fail();
            if (!found.isEmpty()) {
                own = found.first().value(0).toString();
                ownNumber = r.fwyh.toString();
                ownCard = found.first().value(1);
            }
        }

        // A number is given to a new row, or to a row of another number: never one a staff member in
        // service holds.
        if (own.isEmpty() || ownNumber != r.fwyh.toString()) {
            // Rows are handled in order within one transaction, so a number that an earlier row
            // has given up is already free here. A row that keeps its number skips this query.
            const QList<Values> holders = tr.selectAll(
                QStringLiteral("SELECT ygxm FROM rs_ygzl WHERE ygbh = ? AND lgbz = '1' AND rylsh <> ? "
                               "ORDER BY rylsh"),
                {r.fwyh, own});
            if (tr.sqlcode < 0) return fail();
            if (!holders.isEmpty()) {
                NumberClash& c = res.clash;
                c.row = int(i);
                c.ygbh = r.fwyh.toString();
                c.holder = holders.first().value(0).toString();
                c.ygxm = r.fwyxm.toString();
                const QList<Values> same = tr.selectAll(
                    QStringLiteral(
                        "SELECT ygbh FROM rs_ygzl WHERE ygxm = ? AND lgbz = '1' AND %1 ORDER BY rylsh")
                        .arg(unlinked),
                    {r.fwyxm, self[0], self[1]});
                if (tr.sqlcode < 0) return fail();
                // Suggested only when exactly one person matches; with two of the same name the
                // message names neither.
                if (same.size() == 1) c.ownYgbh = same.first().value(0).toString();
                res.ok = false;
                return res;
            }
        }

        if (!own.isEmpty()) {
            // Only what the staff window holds; shift, entry date and in-service flag are the personnel
            // and attendance windows' to keep, and so is a clock card that is not the front desk's badge.
            const bool badgeCard = ownCard.isNullOrEmpty() || (!r.storedFwkh.isNullOrEmpty() &&
                                                               ownCard.toString() == r.storedFwkh.toString());
            // If the master card and the stored badge are both 012 and the new badge is 015, the
            // card becomes 015. A card 88001 beside the stored badge 012 stays 88001.
            const Value card = badgeCard ? r.fwkh : ownCard;
            // An empty title clears the post. A title that is filled in but has no matching post
            // leaves xzzw as it was, so an unknown code does not wipe it.
            const long rc =
                post || r.zwjb.isNullOrEmpty()
                    ? tr.execute(QStringLiteral("UPDATE rs_ygzl SET ygbh = ?, ygkh = ?, ygxm = ?, xzzw = ? "
                                                "WHERE rylsh = ?"),
                                 {r.fwyh, card, r.fwyxm, post.value_or(QString()), own})
                    : tr.execute(
                          QStringLiteral("UPDATE rs_ygzl SET ygbh = ?, ygkh = ?, ygxm = ? WHERE rylsh = ?"),
                          {r.fwyh, card, r.fwyxm, own});
            if (rc < 0) return fail();
            ++res.updated;
        } else {
            const std::optional<OrgCodes> org = heldOrgCodes(tr, {gsbh, bmbh, ksbh, bzbh});
            if (!org) return fail();
            const Value bcbh = r.lzsj.isNullOrEmpty() ? Value(QStringLiteral("01")) : r.lzsj;
            // Any status other than the exact text of kLeft, null included, enters the new row as
            // in service.
            const QString lgbz = r.zzbz.toString() == kLeft ? QStringLiteral("4") : QStringLiteral("1");
            // The leading null keeps the place of rylsh, the serial found during the insert.
            const Values args{Value(),   org->gsbh, org->bmbh, org->ksbh,
                              org->bzbh, r.fwyh,    r.fwyxm,   post.value_or(QString()),
                              lgbz,      r.fwkh,    bcbh,      czrq,
                              czsj,      czy};
            auto serial = insertWithNextNumber(
                tr, QStringLiteral("SELECT max(rylsh) FROM rs_ygzl"), {},
                [](const Value& greatest) {
                    return Value(catalog::nextCode(greatest, kSerialWidth,
                                                   catalog::zeroPad(QStringLiteral("1"), kSerialWidth)));
                },
                insertSql, args, 0);
            if (!serial) return fail();
            own = serial->toString();
            ++res.inserted;
        }
        // The staff row is found by venue and number, so it must already be stored under its
        // present number when the mirror runs. An unchanged link costs no statement.
        if (own != r.rylsh.toString() &&
            tr.execute(QStringLiteral("UPDATE cy_fwyk SET rylsh = ? WHERE ctbm = ? AND fwyh = ?"),
                       {own, self[0], self[1]}) < 0)
            return fail();
    }
    return res;
}

}  // namespace pelmo::staff
