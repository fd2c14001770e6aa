/*
 * Lists, removes, imports and hand-enters punches. A punch file goes through two stages: its bytes
 * are decoded and split into records, all of them or none, and importRecords() then links the
 * cards to staff and stores the punches as one batch. Hand entry takes another route and writes
 * day by day, so it can stop midway and count what was left. Both routes keep their tallies in a
 * StoreRun, whose fields feed the messages.
 */
#include "attendance/collect/punch_collect.h"

#include "attendance/punch/punch_store.h"
#include "base/schema/yearly_tables.h"
#include "runtime/core/clock.h"
#include "runtime/core/gbk.h"
#include "runtime/core/heldfiles.h"
#include "runtime/db/transaction.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace pelmo::collect {

namespace {

const QString kColumns = QStringLiteral(
    "rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, zlxx, zrxx, dkcs, skrq, sksj, skjh, "
    "hzkh, hzrq, hzsj, czrq, czsj, czy, bz");

constexpr int kFileFields = 8;
constexpr int kCardBytes = 20;  // the card number field of the file

// Accepts ASCII digits only, which QChar::isDigit() would not ensure, and refuses an empty text.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return !text.isEmpty();
}

}  // namespace

// The last day alone picks the table, so a list reads one table whatever its first day is.
QString listTable(const QString& jsrq, TableSet tables) {
    return yearly::table(tables, QStringLiteral("kq_jl"), jsrq);
}

// Each condition is added in the same order as its binds, because the placeholders are matched by
// position. When the date gives no table, the returned query has an empty `sql`.
kqstaff::Query punchListQuery(const Transaction& tr, const QString& ksrq, const QString& jsrq,
                              const kqstaff::StaffFilter& f, TableSet tables, const Condition& staff) {
    kqstaff::Query q;
    const QString table = listTable(jsrq, tables);
    if (table.isEmpty()) return q;
    const Dialect& d = tr.dialect();
    QStringList where{QStringLiteral("skrq >= ?"), QStringLiteral("skrq <= ?")};
    q.binds << ksrq << jsrq;
    // A search text replaces the other filters: `f.where`, `staff` and the node conditions are not
    // applied. Number and card match by their ending, the name anywhere: "12" binds "%12", "%12"
    // and "%12%".
    if (!f.text.isEmpty()) {
        where << u'(' +
                     QStringList{d.like(QStringLiteral("ygbh"), QStringLiteral("?")),
                                 d.like(QStringLiteral("ygkh"), QStringLiteral("?")),
                                 d.like(QStringLiteral("ygxm"), QStringLiteral("?"))}
                         .join(QStringLiteral(" OR ")) +
                     u')';
        q.binds << QStringLiteral("%") + f.text << QStringLiteral("%") + f.text
                << QStringLiteral("%") + f.text + QStringLiteral("%");
    } else {
        // The condition names the punch row's own columns; the punch must belong to a staff member.
        if (!f.where.isEmpty())
            where << f.where.toSql(q.binds, d, table)
                  << QStringLiteral("%1.rylsh IN (SELECT rs_ygzl.rylsh FROM rs_ygzl)").arg(table);
        if (!staff.isEmpty())
            where << QStringLiteral("%1.rylsh IN (SELECT rs_ygzl.rylsh FROM rs_ygzl WHERE %2)")
                         .arg(table, staff.toSql(q.binds, d, QStringLiteral("rs_ygzl")));
        kqstaff::nodeConditions(f, where, q.binds);
    }
    // The arg() call with three strings substitutes in one pass, so a percent sign inside the
    // conditions is not taken for a place marker.
    q.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY skrq, sksj, rylsh")
                .arg(kColumns, table, where.join(QStringLiteral(" AND ")));
    return q;
}

bool removePunch(Transaction& tr, const QString& rylsh, const QString& skrq, const QString& sksj,
                 QString* error) {
    const QString table = yearly::table(QStringLiteral("kq_jl"), skrq);
    if (table.isEmpty()) {
        if (error) *error = QStringLiteral("打卡日期无效: %1").arg(skrq);
        return false;
    }
    // Only a negative result is an error, so a punch that is already gone counts as removed.
    if (tr.execute(QStringLiteral("DELETE FROM %1 WHERE rylsh = ? AND skrq = ? AND sksj = ?").arg(table),
                   {rylsh, skrq, sksj}) < 0 ||
        tr.commit() != 0) {
        // The text is copied before the rollback runs on the same transaction, so it tells why the
        // delete or commit failed.
        if (error) *error = tr.sqlerrtext;
        tr.rollback();
        return false;
    }
    return true;
}

namespace {

/// The record of a line of eight tab-separated fields.
QString tabRecord(const QString& line, FileRecord& r) {
    const QStringList fields = line.split(u'\t');
    // split() keeps empty fields, so seven tabs make eight fields even when some are blank.
    if (fields.size() != kFileFields)
        return QStringLiteral("有 %1 个字段, 应为 %2 个").arg(fields.size()).arg(kFileFields);
    r.fields = fields;
    r.ygkh = fields.value(1).trimmed();
    // Measured in GBK bytes, not characters: a Chinese character takes two, so ten of them fill
    // the field.
    if (gbk::byteLength(r.ygkh) > kCardBytes) return QStringLiteral("卡号过长");
    const QString when = fields.value(2).trimmed();
    // "20240305081530" gives "20240305" and "08:15:30". left() and mid() tolerate a short text, so
    // the pieces can be cut before the check; the length test is still needed, since digits after
    // the fourteenth would otherwise be dropped unnoticed.
    r.skrq = when.left(8);
    r.sksj = when.mid(8, 2) + u':' + when.mid(10, 2) + u':' + when.mid(12, 2);
    if (when.size() != 14 || !allDigits(when) || !datetext::isDate(r.skrq) || !datetext::isTime(r.sksj))
        return QStringLiteral("打卡时间\"%1\"不是有效的年月日时分秒").arg(when);
    return QString();
}

/// The records of the lines; a line in `undecodable` (numbered from 1) holds bytes of no code page.
FileRead readLines(const QStringList& lines, const QSet<int>& undecodable, const LineParser& parse) {
    FileRead out;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r')) line.chop(1);
        // One bad line voids the whole file: the records read so far are cleared, so a caller
        // never gets part of it.
        const auto bad = [&](const QString& why) {
            out.records.clear();
            out.badLine = i + 1;
            out.reason = why;
            return out;
        };
        if (undecodable.contains(i + 1)) return bad(QStringLiteral("含有既非UTF-8也非GBK编码的字符"));
        // Blank lines are skipped but still counted, so `line` and `badLine` match the file as an
        // editor numbers it. The empty piece after a final line feed ends here too.
        if (line.trimmed().isEmpty()) continue;
        FileRecord r;
        r.line = i + 1;
        if (const QString why = parse(line, r); !why.isEmpty()) return bad(why);
        out.records << r;
    }
    return out;
}

}  // namespace

FileRead readPunchFile(const QString& text) { return readLines(text.split(u'\n'), {}, tabRecord); }

FileRead readPunchBytes(const QByteArray& bytes, const LineParser& parse) {
    // UTF-8 is decided for the file as a whole; only bytes that fail that test are read as GBK.
    if (gbk::isUtf8(bytes)) return readLines(gbk::decodeAuto(bytes).split(u'\n'), {}, parse);
    // A line feed is never part of a GBK character: each line is decoded on its own, and one that GBK
    // cannot read comes back with the replacement character.
    QStringList lines;
    QSet<int> undecodable;
    for (const QByteArray& raw : bytes.split('\n')) {
        lines << gbk::decode(raw);
        // The size is taken after the append, so it is the line's number from 1, as readLines()
        // expects.
        if (lines.last().contains(QChar::ReplacementCharacter)) undecodable << int(lines.size());
    }
    return readLines(lines, undecodable, parse);
}

FileRead readPunchBytes(const QByteArray& bytes) { return readPunchBytes(bytes, tabRecord); }

// False means only that the file could not be opened, and `read` is then untouched. Bad content
// still returns true and is told by `badLine` and `reason`.
bool readPunchFileAt(const QString& path, FileRead& read) {
    QFile file(path);
    if (!heldfiles::open(file, QIODevice::ReadOnly)) return false;
    read = readPunchBytes(file.readAll());
    return true;
}

namespace {

// `handled` covers punches now in the table, new or not, while `added` covers the new ones: seven
// written, two duplicates and one failed give added 7, handled 9, refused 1.
void count(StoreRun& run, punch::Outcome outcome, const QString& error, bool countMissingStaff) {
    switch (outcome) {
        case punch::Outcome::Written:
            ++run.added;
            ++run.handled;
            break;
        case punch::Outcome::Duplicate:
            ++run.handled;
            break;
        case punch::Outcome::NoStaff:
            if (countMissingStaff) ++run.handled;
            break;
        case punch::Outcome::Failed:
            ++run.refused;
            run.lastError = error;
            break;
    }
}

void store(Transaction& tr, const punch::Punch& p, StoreRun& run, bool countMissingStaff) {
    const punch::Result r = punch::write(tr, p);
    // A failure of the database as a whole would hit the following punches too, so it stops the
    // run and the punch counts as left, not refused. Any other failure concerns this punch alone
    // and the run goes on.
    if (r.outcome == punch::Outcome::Failed && r.failure.ofDatabase()) {
        run.stopped = true;
        run.failure = r.failure;
        run.lastError = r.error;
        ++run.left;
        return;
    }
    count(run, r.outcome, r.error, countMissingStaff);
}

// The caller passes one moment for the run, so its punches carry the same `hzrq` and `hzsj`.
punch::Punch stamped(const QString& rylsh, const QDateTime& now, const QString& czy) {
    punch::Punch p;
    p.rylsh = rylsh;
    p.hzrq = datetext::date(now.date());
    p.hzsj = datetext::time(now.time());
    p.czy = czy;
    return p;
}

}  // namespace

StoreRun importRecords(Transaction& tr, const QList<FileRecord>& records, const QDateTime& now,
                       const QString& czy, const std::function<void(long, long)>& progress) {
    StoreRun run;
    // The file is one change: its cards, staff, shifts and stored punches are read once a run.
    punch::Batch batch(tr);
    QList<int> lineOf;  // the file's line of each punch added
    const long n = records.size();
    for (long i = 0; i < n; ++i) {
        const FileRecord& rec = records.at(i);
        if (progress) progress(i + 1, n);
        const QString rylsh = rec.ygkh.isEmpty() ? QString() : batch.serialOfCard(rec.ygkh, true);
        // Tested before the empty serial, so that a failed look-up is not counted as an unknown
        // card.
        if (batch.readFailed()) break;
        if (rylsh.isEmpty()) {
            ++run.unknown;
            continue;
        }
        punch::Punch p = stamped(rylsh, now, czy);
        p.skrq = rec.skrq;
        p.sksj = rec.sksj;
        p.shift = batch.shiftOfDay(rylsh, rec.skrq);
        if (batch.readFailed()) break;
        batch.add(p);
        lineOf << rec.line;
    }
    run.failed = !batch.write();
    if (run.failed) {
        run.failure = batch.failure();
        run.lastError = batch.error();
        // A negative index means that no single punch is to blame; no line is then named.
        if (batch.refusedPunch() >= 0) {
            run.refusedLine = lineOf.value(batch.refusedPunch());
            run.refusedColumn = batch.refusedColumn();
        }
        run.unknown = 0;  // nothing of the file is taken, the cards not looked up either
    }
    for (qsizetype i = 0; i < batch.size(); ++i) count(run, batch.outcome(i), batch.error(), false);
    return run;
}

// Both days must share year and month, because enterByHand() steps through them as plain numbers.
bool handEntryValid(const QString& ksrq, const QString& jsrq, const QString& sksj) {
    return ksrq.size() == 8 && jsrq.size() == 8 && allDigits(ksrq) && allDigits(jsrq) &&
           ksrq.left(6) == jsrq.left(6) && sksj.size() == 8 && sksj.at(2) == u':' && sksj.at(5) == u':';
}

// `run` is added to, not reset, so one run can span several staff members; once stopped, it writes
// nothing more for later ones either. Invalid input leaves it unchanged.
void enterByHand(Transaction& tr, const QString& rylsh, const QString& ksrq, const QString& jsrq,
                 const QString& sksj, const QDateTime& now, const QString& czy, StoreRun& run) {
    if (!handEntryValid(ksrq, jsrq, sksj)) return;
    punch::Punch p = stamped(rylsh, now, czy);
    p.sksj = sksj;
    p.skjh = QStringLiteral("00");
    for (long day = ksrq.toLong(); day <= jsrq.toLong(); ++day) {
        p.skrq = QStringLiteral("%1").arg(day, 8, 10, QChar(u'0'));
        // Counting can pass the month's end: 20240228 to 20240231 tries four numbers, and 30 and
        // 31 are dropped here without being counted.
        if (!datetext::isDate(p.skrq)) continue;
        // If the third of five days stops the run, store() counts that day and this branch the
        // last two, so `left` is 3.
        if (run.stopped)
            ++run.left;
        else
            store(tr, p, run, true);
    }
}

QString fileImportText(const StoreRun& run) {
    QString text = QStringLiteral("共导入考勤记录: %1 条").arg(run.added);
    if (run.unknown > 0) text += QStringLiteral(", 卡号未对应在职员工的记录 %1 条未导入").arg(run.unknown);
    return text;
}

QString refusalText(int line, const QString& column) {
    // The punch record's columns as the punch lists head them.
    static const QHash<QString, QString> names{
        {"rylsh", "员工流水号"}, {"gsbh", "公司"},     {"bmbh", "部门"},     {"ksbh", "科室"},
        {"bzbh", "班组"},        {"bcbh", "班次"},     {"ygbh", "编号"},     {"ygkh", "卡号"},
        {"ygxm", "姓名"},        {"xzzw", "职务"},     {"kqfs", "方式"},     {"zlxx", "星期六"},
        {"zrxx", "星期日"},      {"dkcs", "打卡次数"}, {"skrq", "日期"},     {"sksj", "时间"},
        {"skjh", "考勤机"},      {"hzkh", "汇总卡"},   {"hzrq", "汇总日期"}, {"hzsj", "汇总时间"},
        {"czrq", "操作日期"},    {"czsj", "操作时间"}, {"czy", "操作员"},    {"bz", "备注"}};
    // Zero is what a run without a refused line carries; the empty text lets the caller leave the
    // sentence out.
    if (line <= 0) return QString();
    const QString name = names.value(column.toLower());
    return name.isEmpty() ? QStringLiteral("文件第 %1 行不能存入数据库").arg(line)
                          : QStringLiteral("文件第 %1 行的%2不能存入数据库").arg(line).arg(name);
}

// An empty result means the use is allowed: XK passes for both uses, ZK only for a download. Case
// is ignored, but the message quotes the type as it was given.
QString clockTypeRefusal(const QString& type, ClockUse use) {
    const auto setTo = [](const QString& value) {
        return QStringLiteral("请在[考勤管理]-[基础资料]-[考勤参数]中把RS_KQJ(考勤机类型)设为%1!!!")
            .arg(value);
    };
    const QString kind = type.toUpper();
    if (kind.isEmpty())
        return use == ClockUse::FileImport
                   ? QStringLiteral("未设置考勤机类型,不能导入考勤数据文件。") + setTo(QStringLiteral("XK"))
                   : QStringLiteral("未设置考勤机类型,不能下载考勤数据。") + setTo(QStringLiteral("ZK或XK"));
    if (kind != u"ZK" && kind != u"XK")
        return QStringLiteral("考勤机类型\"%1\"无效。").arg(type) + setTo(QStringLiteral("ZK或XK"));
    if (use == ClockUse::FileImport && kind == u"ZK")
        return QStringLiteral(
                   "考勤机类型为ZK:打卡记录由\"下载记录\"从考勤机数据库下载,文件导入只用于XK类考勤机。"
                   "如需导入文件,") +
               setTo(QStringLiteral("XK"));
    return QString();
}

// Gives a position counted from 1, or 0 for none. The first character is not searched, and the
// letters are tried in alphabetical order, so "12B3A" gives 5 for the A although B stands earlier.
int letterPosition(const QString& text) {
    for (const QChar letter : QStringLiteral("ABCDEF")) {
        const qsizetype at = text.indexOf(letter, 1);
        if (at > 0) return int(at) + 1;
    }
    return 0;
}

}  // namespace pelmo::collect
