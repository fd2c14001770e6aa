/*
 * Holds the decisions behind the staff record window as free functions that keep no state between
 * calls beyond constant tables. Numbering, new-record defaults and the repeat check read the
 * database through the caller's transaction, and nothing here writes to it. Identity number, card
 * and delete rules work on the values passed in. Photo lookup first builds candidate names, then
 * tests them against a folder. The list query only composes SQL and its values, for the caller to
 * run.
 */
#include "personnel/staff/rules/staff_rules.h"
#include "personnel/staff/rules/lookups.h"

#include "runtime/core/gbk.h"
#include "runtime/core/heldfiles.h"
#include "runtime/db/dialect.h"
#include "runtime/db/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelmo::staffrec {

namespace {

const QString kInService = QStringLiteral("1");

QString trimmed(const Value& v) { return v.toString().trimmed(); }

}  // namespace

QString padCode(const QString& typed, int width) {
    const QString v = typed.trimmed();
    // Width is counted in GBK bytes, where a Chinese character takes two: a two-character name at
    // width 4 has nothing missing and stays as typed.
    const int missing = width - gbk::byteLength(v);
    // This is a text comparison, not a numeric one. "12" sorts below "9999" and is filled up,
    // while "A12" sorts above it because "A" follows "9".
    if (missing <= 0 || !(v < QString(width, u'9'))) return v;
    return QString(missing, u'0') + v;
}

QString serialMaxSql() { return QStringLiteral("SELECT max(rylsh) FROM rs_ygzl"); }

QString staffNumberMaxSql() { return QStringLiteral("SELECT max(ygbh) FROM rs_ygzl"); }

QString nextNumber(const Value& greatest, int width) {
    bool ok = false;
    const long long n = trimmed(greatest).toLongLong(&ok);
    // "000041" is read as 41 and gives 42. Anything unreadable or negative starts from 0, so the
    // first number at width 4 is "0001".
    const QString next = QString::number((ok && n >= 0 ? n : 0) + 1);
    return next.size() < width ? QString(width - next.size(), u'0') + next : next;
}

OfferedNumbers offerNumbers(Transaction& tr) {
    OfferedNumbers o;
    // Code 100 means no row, which is treated as an empty table and offers the first number. Any
    // other failure leaves the text empty, so the two cases stay apart.
    if (auto v = tr.selectValue(serialMaxSql()); v || tr.sqlcode == 100)
        o.rylsh = nextSerial(v.value_or(Value()));
    if (auto v = tr.selectValue(staffNumberMaxSql()); v || tr.sqlcode == 100)
        o.ygbh = nextStaffNumber(v.value_or(Value()));
    return o;
}

const QList<std::pair<QString, Value>>& newStaffDefaults() {
    static const QList<std::pair<QString, Value>> defaults = [] {
        QList<std::pair<QString, Value>> d;
        const std::pair<const char*, Value> values[] = {
            {"mz", "01"},       {"jg", ""},     {"hyzk", "1"},    {"whcd", "01"},   {"xw", "1"},
            {"sxzy", "01"},     {"zzmm", "01"}, {"xzzw", "01"},   {"jszc", "01"},   {"gwgz", ""},
            {"kqbz", "上下班"}, {"dkcs", 2},    {"zlxx", "休息"}, {"zrxx", "休息"}, {"rylb", "01"},
            {"hkxz", "1"},      {"htlx", "01"}, {"lgbz", "1"},    {"ygkh", ""}};
        for (const auto& [c, v] : values) d.append({QString::fromLatin1(c), v});
        return d;
    }();
    return defaults;
}

QList<std::pair<QString, Value>> newStaffValues(Transaction& tr) {
    // Works on a copy, because the defaults are one shared list for the whole process.
    QList<std::pair<QString, Value>> values = newStaffDefaults();
    for (auto& [column, value] : values) {
        const QString code = value.toString();
        if (column == u"lgbz" || code.isEmpty()) continue;
        const FormCodeMember* member = formCodeMember(column);
        // Columns without a code list, such as kqbz and dkcs, keep their default unchecked.
        if (!member || member->source != Source::CodeList) continue;
        const Found held = lookup(tr, Source::CodeList, code, member->list);
        // Being found is not enough, since lookup also matches names and ignores letter case. The
        // stored code must equal the default exactly, or the column starts empty.
        if (!held.found || held.code != code) value = QString();
    }
    return values;
}

Identity deriveFromIdentity(const QString& sfzh) {
    Identity id;
    QString sexChar;
    if (sfzh.size() == 18) {
        // Positions count from 0, so 6 is the seventh character and 16 the seventeenth.
        id.csrq = sfzh.mid(6, 8);
        sexChar = sfzh.mid(16, 1);
    } else if (sfzh.size() == 15) {
        const QString year = sfzh.mid(6, 2);
        // Two digits compare correctly as text: "85" becomes "1985" and "05" becomes "2005".
        id.csrq =
            (year >= QStringLiteral("20") ? QStringLiteral("19") : QStringLiteral("20")) + sfzh.mid(6, 6);
        sexChar = sfzh.mid(14, 1);
    } else {
        return id;
    }
    // Valid speaks only of the length; neither the digits nor the date they form have been
    // checked.
    id.valid = true;
    const int digit = sexChar.toInt();  // a character that is no digit reads as 0
    id.xb = digit % 2 == 0 ? QStringLiteral("2") : QStringLiteral("1");
    return id;
}

std::optional<long long> inServiceHolders(Transaction& tr, const QString& column, const QString& value,
                                          const QString& self) {
    const Dialect& d = tr.dialect();
    // A column name cannot be bound to a marker, so it goes into the SQL as an identifier while
    // the value is bound.
    const QString col = Transaction::ident(column);
    auto n =
        tr.selectValue(QStringLiteral("SELECT count(*) FROM rs_ygzl WHERE %1 AND lgbz = ? AND rylsh <> ?")
                           .arg(d.equalsIgnoreCase(col, QStringLiteral("?"))),
                       {value, kInService, self});
    // A failed read stays distinct from a count of 0, so a caller must not take nullopt to mean
    // that there is no repeat.
    if (!n) return std::nullopt;
    return n->toInt();
}

// Wrapping twice changes nothing, so repeated saves do not pile up brackets. An empty card would
// become "[]"; completeCard returns before that can happen.
QString wrapCard(const QString& card) {
    const QString c = card.trimmed();
    if (c.startsWith(u'[') && c.endsWith(u']')) return c;
    return u'[' + c + u']';
}

QString plainCard(const QString& card) {
    const QString c = card.trimmed();
    // Takes off one pair of brackets and trims again, so "[ 123 ]" gives "123".
    if (c.size() >= 2 && c.startsWith(u'[') && c.endsWith(u']')) return c.mid(1, c.size() - 2).trimmed();
    return c;
}

CardCompletion completeCard(const QString& ygkh, const QString& lgbz, const QString& jbdwsj,
                            const QString& lgsj, const QString& today) {
    // The values follow the field order of CardCompletion, which differs from the parameter order.
    // All are texts, so a swap would still compile.
    CardCompletion c{lgbz.trimmed(), jbdwsj.trimmed(), ygkh.trimmed(), lgsj.trimmed()};
    if (c.ygkh.isEmpty()) return c;
    // Must come before the test below, so that an empty flag takes the in-service branch and
    // leaves the card unwrapped.
    if (c.lgbz.isEmpty()) c.lgbz = kInService;
    if (c.lgbz == kInService) {
        if (c.jbdwsj.isEmpty()) c.jbdwsj = today;
    } else {
        c.ygkh = wrapCard(c.ygkh);
        if (c.lgsj.isEmpty()) c.lgsj = today;
    }
    return c;
}

bool mayDeleteStaff(const Value& czrq, const QString& today, bool privileged) {
    // A null save date never equals today, so such a record is left to privileged operators.
    return privileged || (!czrq.isNull() && czrq.toString().trimmed() == today);
}

QStringList photoNames(const QString& lgbz, const QString& ygbh, const QString& ygxm, const QString& rylsh) {
    auto plain = [](const QString& name) {
        if (name.isEmpty() || name == u"." || name == u"..") return false;
        // A colon is refused along with the separators because on Windows it can introduce a drive
        // or a file stream.
        for (QChar ch : name)
            if (ch == u'/' || ch == u'\\' || ch == u':' || ch.category() == QChar::Other_Control)
                return false;
        return true;
    };
    const QString name = ygxm.trimmed();
    QString first;
    if (lgbz.trimmed() == kInService)
        first = ygbh.trimmed().isEmpty() ? name : ygbh.trimmed();
    else
        first = rylsh.trimmed();
    QStringList out;
    // Repeats are dropped: in service with a blank number, the first choice is already the name,
    // which leaves the name and "abcd".
    for (const QString& n : {first, name, QStringLiteral("abcd")})
        if (plain(n) && !out.contains(n)) out << n;
    return out;
}

QString findPhoto(const QString& folder, const QStringList& names) {
    if (folder.isEmpty()) return QString();
    const QDir dir(folder);
    // The canonical path resolves links and is empty for a folder that does not exist. The folder
    // must be resolved like the files, or the comparison below would fail for a folder reached
    // through a link.
    const QString root = QFileInfo(dir.absolutePath()).canonicalFilePath();
    if (root.isEmpty()) return QString();
    for (const QString& n : names) {
        const QFileInfo info(dir.filePath(n + QStringLiteral(".JPG")));
        if (!info.exists() || !info.isFile()) continue;
        // The one candidate that exists decides, as the fallbacks do: a picture too large or not
        // readable is not shown, and no later name is tried.
        const QString real = info.canonicalFilePath();
        // The resolved file must lie directly in the folder; a link into a subfolder is refused
        // too.
        if (QFileInfo(real).absolutePath() != root) return QString();
        if (info.size() <= 0 || info.size() >= 300000) return QString();
        QFile f(real);
        // Opened only to prove that it can be read; the file closes on return and the caller
        // receives the path.
        if (!heldfiles::open(f, QIODevice::ReadOnly)) return QString();
        return info.absoluteFilePath();
    }
    return QString();
}

QString photoFolder(const QString& rsZp, const QString& workdir) {
    const QString zp = rsZp.trimmed();
    if (zp.isEmpty()) return QString();
    if (QDir::isAbsolutePath(zp)) return QDir::cleanPath(zp);
    // Without a working folder, a relative path is taken from the current directory of the
    // process.
    return QDir::cleanPath(QDir(workdir.isEmpty() ? QDir::currentPath() : workdir).filePath(zp));
}

QString photoShare(const QString& rsIp, const QString& rsFwq, const QString& rsZp) {
    const QString zp = rsZp.trimmed();
    if (zp.isEmpty()) return QString();
    QString server = rsIp.trimmed();
    if (server.isEmpty()) server = rsFwq.trimmed();
    if (server.isEmpty()) return QString();
    // The four backslashes in the literal are two in the text, so server "S" and folder "P" give
    // two backslashes, S, one backslash and P.
    return QStringLiteral("\\\\") + server + u'\\' + zp;
}

const QStringList& listColumns() {
    // The text is split at single spaces, so each piece but the last must keep its trailing space,
    // or two column names would run together.
    static const QStringList cols =
        QString(
            "rylsh gsbh bmbh ksbh bzbh ygbh ygxm ywxm sfzh csrq nl xb sg sl jg mz "
            "hkxz hyzk brsf zzmm rdsj whcd byyx sxzy bysj wyyz wyjb xw cjgzsj gl "
            "jbdwsj bdwgl htlx htbh htqssj htzzsj jszc pdsj yhtc xzzw gzjb gwgz "
            "gzzh dhhm chhm zzdh jtzz yzbm ssbh cwbh zzzh ldsch yhzhh gjjzh shbxh "
            "bxqssj bxzzsj yjfnx bdwjfnx sjjfnx lgbz lgsj lgyy rylb ygkh bcbh "
            "jbgz jhsy ljcs czrq czsj czy bz")
            .split(u' ');
    return cols;
}

ListQuery staffListQuery(const Dialect& d, const QString& search, const QString& condition,
                         const Values& conditionBinds, bool conditionNamesLgbz) {
    ListQuery q;
    QString where;
    const QString text = search.trimmed();
    // A search text replaces both the dialog condition and the in-service default; the two kinds
    // of filter are not combined.
    if (!text.isEmpty()) {
        where = textSearch(d, text, {QStringLiteral("ygbh"), QStringLiteral("ygkh"), QStringLiteral("sfzh")},
                           {QStringLiteral("ldsch"), QStringLiteral("ygxm")}, q.binds);
    } else {
        QStringList all;
        // Each condition and its values are added together, which keeps the binds in marker order.
        if (!conditionNamesLgbz) {
            all << QStringLiteral("lgbz = ?");
            q.binds << Value(kInService);
        }
        if (!condition.trimmed().isEmpty()) {
            // The brackets keep an OR inside the condition from widening the result past the
            // in-service test joined by AND.
            all << u'(' + condition + u')';
            q.binds << conditionBinds;
        }
        where = all.join(QStringLiteral(" AND "));
    }
    QStringList order;
    // The serial comes last to settle the order of rows that agree in all the other columns.
    for (const char* c : {"gsbh", "bmbh", "ksbh", "bzbh", "ygbh", "rylsh"})
        order << d.orderText(QString::fromLatin1(c));
    // WHERE is left out altogether when no filter remains, as with a blank condition while
    // conditionNamesLgbz is true.
    q.sql = QStringLiteral("SELECT %1 FROM rs_ygzl%2 ORDER BY %3")
                .arg(listColumns().join(QStringLiteral(", ")),
                     where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where,
                     order.join(QStringLiteral(", ")));
    return q;
}

}  // namespace pelmo::staffrec
