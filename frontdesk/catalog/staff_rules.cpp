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
constexpr int kSerialWidth = 6;

Value selectOne(Transaction& tr, const QString& sql, const Values& args = {}) {
    auto v = tr.selectValue(sql, args);
    return v ? *v : Value();
}

}  // namespace

Value padNumber(const Value& typed, int width) {
    if (typed.isNull()) return typed;
    return catalog::zeroPad(typed.toString().trimmed(), width);
}

Completion completeRow(const Value& fwyh, const Value& fwkh, const Value& bz) {
    Completion c;
    const QString number = fwyh.toString().trimmed();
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
    static const QRegularExpression dotted(QStringLiteral("^(\\d{4})\\.(\\d{2})\\.(\\d{2})$"));
    const QRegularExpressionMatch m = dotted.match(czrq.toString());
    if (czrq.isNull() || !m.hasMatch()) return czrq;
    return Value(m.captured(1) + m.captured(2) + m.captured(3));
}

QString companyCode(Transaction& tr) {
    QString hq = systemSetting(tr, QStringLiteral("XT_LSBH"));
    if (hq.isEmpty()) hq = QStringLiteral("0001");
    return hq.mid(2, 2);
}

std::optional<QString> postOfTitle(Transaction& tr, const QString& zwjb) {
    if (zwjb.trimmed().isEmpty()) return std::nullopt;
    const Value title = selectOne(tr, QStringLiteral("SELECT mc FROM xt_dmb WHERE xm = ? AND bm = ?"),
                                  {QStringLiteral("职位名称"), zwjb});
    if (title.isNullOrEmpty()) return std::nullopt;
    const Value post =
        selectOne(tr, QStringLiteral("SELECT bm FROM rs_dmb WHERE xm = ? AND mc = ? ORDER BY bm"),
                  {QStringLiteral("职务名称"), title});
    if (post.isNullOrEmpty()) return std::nullopt;
    return post.toString();
}

MirrorResult mirrorIntoStaffMaster(Transaction& tr, const QList<MirrorRow>& rows, const QString& czy,
                                   const QDateTime& stamp) {
    MirrorResult res;
    const QString gsbh = companyCode(tr);
    const QString czrq = datetext::date(stamp.date());
    const QString czsj = datetext::time(stamp.time());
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
    static const QStringList bound{"rylsh", "gsbh", "bmbh", "ksbh", "bzbh", "ygbh", "ygxm",
                                   "xzzw",  "lgbz", "ygkh", "bcbh", "czrq", "czsj", "czy"};
    QStringList cols = bound;
    QStringList marks(bound.size(), QStringLiteral("?"));
    for (const QString& c : empties) cols << c, marks << QStringLiteral("''");
    for (const QString& c : zeros) cols << c, marks << QStringLiteral("0");
    const QString insertSql = QStringLiteral("INSERT INTO rs_ygzl (%1) VALUES (%2)")
                                  .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));

    for (const MirrorRow& r : rows) {
        const QString ctbm = r.ctbm.isNullOrEmpty() ? QStringLiteral("01") : r.ctbm.toString();
        const QString bmbh = gsbh + ctbm;
        const QString ksbh = bmbh + QStringLiteral("01");
        const QString bzbh = ksbh + QStringLiteral("01");
        const std::optional<QString> post = postOfTitle(tr, r.zwjb.toString());
        const Values self{r.ctbm, r.fwyh};

        // The master row this staff member owns: its link, else (mirrored before links were kept) the
        // row of its number in its venue's team that nobody else links.
        QString own;
        if (!r.rylsh.isNullOrEmpty()) {
            auto linked =
                tr.selectValue(QStringLiteral("SELECT count(*) FROM rs_ygzl WHERE rylsh = ?"), {r.rylsh});
            if (!linked) return fail();
            if (linked->toInt() > 0) own = r.rylsh.toString();
        }
        if (own.isEmpty()) {
            const QList<Values> found = tr.selectAll(
                QStringLiteral(
                    "SELECT rylsh FROM rs_ygzl WHERE ygbh = ? AND bmbh = ? AND ksbh = ? AND bzbh = ? "
                    "AND NOT EXISTS (SELECT 1 FROM cy_fwyk f WHERE f.rylsh = rs_ygzl.rylsh "
                    "AND NOT (f.ctbm = ? AND f.fwyh = ?)) ORDER BY rylsh"),
                {r.fwyh, bmbh, ksbh, bzbh, self[0], self[1]});
            if (tr.sqlcode < 0) return fail();
            if (!found.isEmpty()) own = found.first().value(0).toString();
        }

        if (!own.isEmpty()) {
            // Only what the staff window holds; shift, entry date and in-service flag are the personnel
            // and attendance windows' to keep.
            const long rc =
                post || r.zwjb.isNullOrEmpty()
                    ? tr.execute(QStringLiteral("UPDATE rs_ygzl SET ygbh = ?, ygkh = ?, ygxm = ?, xzzw = ? "
                                                "WHERE rylsh = ?"),
                                 {r.fwyh, r.fwkh, r.fwyxm, post.value_or(QString()), own})
                    : tr.execute(
                          QStringLiteral("UPDATE rs_ygzl SET ygbh = ?, ygkh = ?, ygxm = ? WHERE rylsh = ?"),
                          {r.fwyh, r.fwkh, r.fwyxm, own});
            if (rc < 0) return fail();
            ++res.updated;
        } else {
            const Value bcbh = r.lzsj.isNullOrEmpty() ? Value(QStringLiteral("01")) : r.lzsj;
            const QString lgbz = r.zzbz.toString() == kLeft ? QStringLiteral("4") : QStringLiteral("1");
            const Values args{Value(), gsbh,   bmbh, ksbh, bzbh, r.fwyh, r.fwyxm, post.value_or(QString()),
                              lgbz,    r.fwkh, bcbh, czrq, czsj, czy};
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
        if (own != r.rylsh.toString() &&
            tr.execute(QStringLiteral("UPDATE cy_fwyk SET rylsh = ? WHERE ctbm = ? AND fwyh = ?"),
                       {own, self[0], self[1]}) < 0)
            return fail();
    }
    return res;
}

}  // namespace pelmo::staff
