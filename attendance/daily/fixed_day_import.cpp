#include "attendance/daily/fixed_day_import.h"

#include "attendance/daily/rules/daily_row.h"
#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/day_rules.h"
#include "attendance/daily/rules/four_slot.h"
#include "attendance/punch/punch_store.h"
#include "runtime/core/clock.h"
#include "runtime/core/heldfiles.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QRegularExpression>

namespace pelmo::kqdaily {

namespace {

const QString kRows = QStringLiteral("kq_kqrbb");
const QString kPunches = QStringLiteral("kq_kqkjl");
constexpr int kLineLength = 26;
constexpr int kCardLength = 8;  // the card's characters in a line
// The device and run mark of a punch the text import stores: the punches a day's import replaces.
const QString kDevice = QStringLiteral("01");
const QString kRunMark = QStringLiteral("9999");
// The daily window's summary button, which the outcome points to.
const QString kSummaryCaption = QStringLiteral("&P 汇总");

bool isDay(const QString& day) { return day.size() == 8 && datetext::isDate(day); }

DayImportOutcome refused(const QString& why) {
    DayImportOutcome out;
    out.kind = DayImportOutcome::Refused;
    out.message = why;
    return out;
}

/// Who a file's card is among the staff in service: the one whose card number it is, else whose second
/// name it is, else, the file holding the first 8 characters of a card, whose longer card begins with
/// it. A card that several answer at the first step that knows it names nobody.
class CardOwners {
public:
    explicit CardOwners(Transaction& tr) {
        for (const Values& r :
             tr.selectAll(QStringLiteral("SELECT rylsh, ygkh, ywxm FROM rs_ygzl WHERE lgbz = '1'"))) {
            const QString card = r[1].toString();
            if (!card.isEmpty()) m_byCard[card] << r[0].toString();
            if (card.size() > kCardLength) m_byFirstCharacters[card.left(kCardLength)] << r[0].toString();
            if (!r[2].isNullOrEmpty()) m_byName[r[2].toString()] << r[0].toString();
        }
    }
    /// The serial of the card's owner; empty when it names nobody.
    QString serialOf(const QString& card) const {
        for (const auto* owners : {&m_byCard, &m_byName, &m_byFirstCharacters}) {
            const auto it = owners->constFind(card);
            if (it != owners->cend()) return it->size() == 1 ? it->first() : QString();
        }
        return QString();
    }

private:
    QHash<QString, QStringList> m_byCard, m_byName, m_byFirstCharacters;
};

}  // namespace

collect::FileRead readDayFile(const QByteArray& bytes) {
    return collect::readPunchBytes(bytes, [](const QString& text, collect::FileRecord& r) {
        if (text.size() < kLineLength) return QStringLiteral("不足 %1 个字符").arg(kLineLength);
        r.ygkh = text.left(kCardLength);
        while (r.ygkh.endsWith(u' ')) r.ygkh.chop(1);
        r.skrq = text.mid(9, 8);
        r.sksj = text.mid(18, 8);
        if (!isDay(r.skrq)) return QStringLiteral("的日期\"%1\"不是有效的日期").arg(r.skrq);
        // Exactly "hh:mm:ss": a line missing a blank before its time would read "7:05:00 " as 07:05.
        static const QRegularExpression hhmmss(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
        if (!hhmmss.match(r.sksj).hasMatch() || !datetext::isTime(r.sksj))
            return QStringLiteral("的时间\"%1\"不是有效的时间").arg(r.sksj);
        return QString();
    });
}

QString dayFilePath(const QString& folder, const QString& day) {
    const QString name = day.left(6) + QStringLiteral(".TXT");
    const QDir dir(folder);
    const QStringList found = dir.entryList({name}, QDir::Files | QDir::Readable, QDir::Name);
    if (found.contains(name)) return dir.filePath(name);
    // Another case of the extension.
    for (const QString& f : dir.entryList(QDir::Files | QDir::Readable, QDir::Name))
        if (f.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return QString();
}

DayImportOutcome importFixedDay(Transaction& tr, const QString& day, const QString& folder,
                                const ImportRun& run, const std::function<bool()>& again,
                                const DailyStore::HandChangedReplace& handChanged) {
    // Everything is checked before anything is written.
    if (!isDay(day)) return refused(QStringLiteral("导入日期\"%1\"不是有效的日期!!!").arg(day));
    if (folder.trimmed().isEmpty()) return refused(QStringLiteral("请先选择考勤文本文件所在的文件夹!!!"));
    if (!QDir(folder).exists()) return refused(QStringLiteral("文件夹 %1 不存在!!!").arg(folder));
    const QString path = dayFilePath(folder, day);
    const QString name = day.left(6) + QStringLiteral(".TXT");
    if (path.isEmpty())
        return refused(QStringLiteral("文件夹 %1 中没有考勤文本文件 %2!!!").arg(folder, name));
    QFile file(path);
    if (!heldfiles::open(file, QIODevice::ReadOnly))
        return refused(QStringLiteral("考勤文本文件 %1 不能读取!!!").arg(path));
    const collect::FileRead read = readDayFile(file.readAll());
    if (read.badLine > 0)
        return refused(QStringLiteral("考勤文本文件 %1 第 %2 行%3, 没有导入任何数据!!!")
                           .arg(path)
                           .arg(read.badLine)
                           .arg(read.reason));
    QList<collect::FileRecord> lines;
    for (const collect::FileRecord& l : read.records)
        if (l.skrq == day) lines << l;
    if (lines.isEmpty())
        return refused(
            QStringLiteral("考勤文本文件 %1 中没有 %2 的打卡记录!!!").arg(path, datetext::display(day)));

    DayImportOutcome out;
    out.lines = lines.size();
    const long long earlier =
        tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kqrq = ?").arg(kRows), {day})
            .value_or(Value(0))
            .toInt();
    if (earlier > 0 && again && !again()) {
        out.kind = DayImportOutcome::Cancelled;
        return out;
    }
    // Rows corrected by hand go with the day's: asked about as a summary asks, with no lock held. The keys
    // agreed to are checked again under the lock.
    QSet<QString> confirmed;
    if (earlier > 0 && handChanged) {
        const QList<MarkedRow> marked = handChangedRows(tr, {kRows}, day, day, day);
        if (tr.sqlcode == -1) {
            out.kind = DayImportOutcome::Failed;
            out.message = QStringLiteral("导入失败: %1!!!").arg(tr.sqlerrtext);
            return out;
        }
        QList<DailyStore::HandChanged> rows;
        for (const MarkedRow& m : marked) {
            rows << m.row;
            confirmed.insert(m.row.rylsh);
        }
        if (tr.inTransaction()) tr.rollback();
        if (!rows.isEmpty() && !handChanged(rows)) {
            out.kind = DayImportOutcome::Cancelled;
            return out;
        }
    }

    // What the placement and the judgement read: staff, shifts, holidays, items, registrations, and the
    // day's rows of the fixed schedule.
    const auto failed = [&] {
        out.kind = DayImportOutcome::Failed;
        out.message = QStringLiteral("导入失败: %1!!!").arg(tr.sqlerrtext);
        return out;
    };
    const std::unique_ptr<MemoryLookups> lookups = readLookups(tr, day, day, TableSet::Fixed);
    if (!lookups || tr.sqlcode == -1) return failed();
    QStringList times;
    for (int n = 1; n <= 4; ++n) times << QStringLiteral("kqsj%1").arg(n) << QStringLiteral("kqjg%1").arg(n);
    for (const Values& r : tr.selectAll(
             QStringLiteral("SELECT rylsh, %1 FROM kq_kqpbb WHERE kqrq = ?").arg(times.join(u", ")), {day})) {
        DayTimes t;
        for (int i = 0; i < 8; ++i) t[i] = r[1 + i].toString();
        lookups->setDayTimes(r[0].toString(), day, t);
    }
    if (tr.sqlcode == -1) return failed();
    const CardOwners owners(tr);
    if (tr.sqlcode == -1) return failed();
    QStringList inService;
    for (const Values& r :
         tr.selectAll(QStringLiteral("SELECT rylsh FROM rs_ygzl WHERE lgbz = '1' ORDER BY rylsh")))
        inService << r[0].toString();
    if (tr.sqlcode == -1) return failed();

    // The day's rows made anew, the punches placed in file order, each row judged.
    PunchImport import(*lookups, run, imports::fixedDay());
    for (const QString& rylsh : inService)
        if (const Staff* s = lookups->staff(rylsh)) import.seed(*s, day);
    punch::Batch batch(tr, TableSet::Fixed);
    QStringList punched;   // the staff with punches, in the order of their first
    QSet<QString> inRows;  // "serial|time" of each punch placed into a row
    QList<int> lineOf;     // the file's line of each punch added
    for (const collect::FileRecord& l : lines) {
        // Every punch keeps the card of its line; one whose card names nobody is stored without a staff
        // member, so it is not lost, and goes into no day's row.
        const QString rylsh = owners.serialOf(l.ygkh);
        punch::Punch p;
        p.rylsh = rylsh;
        p.card = l.ygkh;
        p.skrq = l.skrq;
        p.sksj = l.sksj;
        p.skjh = kDevice;
        p.hzkh = kRunMark;
        p.hzrq = run.runDate;
        p.hzsj = run.runTime;
        p.czy = run.operatorName;
        batch.add(p);
        lineOf << l.line;
        if (rylsh.isEmpty()) {
            ++out.unknown;
            continue;
        }
        if (!punched.contains(rylsh)) punched << rylsh;
        inRows.insert(rylsh + u'|' + l.sksj);
        Punch placed;
        placed.rylsh = rylsh;
        placed.skrq = l.skrq;
        placed.sksj = l.sksj;
        import.place(placed);
    }
    // Punches with nothing to be judged against are named rather than left as a day of rest.
    for (const QString& rylsh : punched) {
        const Staff* s = lookups->staff(rylsh);
        if (!s || !import.row(rylsh, day)) continue;
        const FourSlotTimes times =
            fourSlotTimes(lookups->shift(s->bcbh.toString()), lookups->dayTimes(rylsh, day), weekdayOf(day));
        if (!judgesPunches(times))
            out.unjudged << QStringLiteral("%1(%2)").arg(s->ygxm.toString(), s->ygbh.toString());
    }
    // Judged as the summary judges them, every figure and word; a day outside the employment keeps no row.
    QList<Values> rows;
    for (DailyRow row : import.rows())
        if (judgeImportedRow(profiles::kqrb1(), row.v, *lookups, &out.punchedOutside))
            rows << Values(row.v.begin(), row.v.end());

    bool changedMeanwhile = false;
    const SaveOutcome saved = saveStep(tr, [&] {
        if (tr.lockKey(kRows + u'|' + day) != 0) return false;
        // A row corrected by hand since the question is not replaced unasked.
        if (handChanged) {
            const QList<MarkedRow> marked = handChangedRows(tr, {kRows}, day, day, day);
            if (tr.sqlcode == -1) return false;
            for (const MarkedRow& m : marked)
                if (!confirmed.contains(m.row.rylsh)) {
                    changedMeanwhile = true;
                    return false;
                }
        }
        if (tr.execute(QStringLiteral("DELETE FROM %1 WHERE kqrq = ?").arg(kRows), {day}) == -1) return false;
        // Only what a text import stored goes: punches downloaded from a clock stay.
        if (earlier > 0 &&
            tr.execute(
                QStringLiteral("DELETE FROM %1 WHERE skrq = ? AND skjh = ? AND hzkh = ?").arg(kPunches),
                {day, kDevice, kRunMark}) == -1)
            return false;
        if (!batch.write(punch::Batch::Commit::ByCaller)) {
            tr.sqlerrtext = batch.error();
            return false;
        }
        if (!rows.isEmpty() && tr.insertRows(kRows, dailyColumns(), rows) != 0) return false;
        // The day's rows are the text import's until a summary makes them anew: a summary asks before
        // replacing only the rows it made.
        return tr.execute(QStringLiteral("UPDATE %1 SET wbdr = '1' WHERE kqrq = ?").arg(kRows), {day}) != -1;
    });
    if (changedMeanwhile) {
        out.kind = DayImportOutcome::Failed;
        out.message =
            QStringLiteral("本日日报表刚被其他工作站修改过, 本日原有的考勤数据保持不变, 请重新导入!!!");
        return out;
    }
    if (!saved) {
        out.kind = DayImportOutcome::Failed;
        // A punch the database refused is told by its line and field, the database's words in details.
        const QString where =
            batch.refusedPunch() >= 0
                ? collect::refusalText(lineOf.value(batch.refusedPunch()), batch.refusedColumn())
                : QString();
        out.message = QStringLiteral("导入失败, 本日原有的考勤数据保持不变: %1!!!")
                          .arg(where.isEmpty() ? saved.error : where);
        if (!where.isEmpty()) out.details = saved.error;
        return out;
    }
    // The day's other punches (a clock's download) stay in the punch table and the summary places them;
    // one the file repeats is in the rows already.
    for (const Values& r :
         tr.selectAll(QStringLiteral("SELECT rylsh, sksj FROM %1 WHERE skrq = ? AND rylsh <> '' AND "
                                     "NOT (skjh = ? AND hzkh = ?)")
                          .arg(kPunches),
                      {day, kDevice, kRunMark}))
        if (!inRows.contains(r[0].toString() + u'|' + r[1].toString())) ++out.others;
    for (qsizetype i = 0; i < batch.size(); ++i) {
        if (batch.outcome(i) == punch::Outcome::Written) ++out.added;
        if (batch.outcome(i) == punch::Outcome::Duplicate) ++out.repeated;
    }
    out.rows = rows.size();
    return out;
}

QString punchedOutsideText(const QList<DailyStore::Outcome::PunchedOutside>& staff) {
    QString text = QStringLiteral(
        "以下职员入职时间之前或离职时间之后的打卡日子没有记入日报表 (入职时间、离职时间在 职员资料 中设置):");
    for (const auto& o : staff) text += QStringLiteral("\n%1(%2): %3 天").arg(o.ygxm, o.ygbh).arg(o.days);
    return text;
}

QString dayImportText(const DayImportOutcome& o) {
    QString text =
        QStringLiteral("本日考勤数据已经导入完毕!!!\n读入本日打卡记录 %1 条, 新增 %2 条, 日报表 %3 行")
            .arg(o.lines)
            .arg(o.added)
            .arg(o.rows);
    if (o.repeated > 0) text += QStringLiteral("\n已有的打卡记录 %1 条未重复保存").arg(o.repeated);
    if (o.unknown > 0)
        text += QStringLiteral(
                    "\n卡号未对应在职员工的打卡记录 %1 条, 已按文件中的卡号存入 考勤卡记录(固定表), "
                    "没有计入日报表")
                    .arg(o.unknown);
    if (!o.unjudged.isEmpty())
        text += QStringLiteral(
                    "\n以下职员当天没有可对照的上下班时间, 打卡没有判断迟到早退: %1\n(上下班时间取自当天的"
                    "排班, 当天没有排班时取本人班次的时间; 班次的上下班时间在 班次设置 中设置, 职员的班次在 "
                    "职员资料 中设置)")
                    .arg(o.unjudged.join(u'、'));
    if (o.others > 0)
        text +=
            QStringLiteral(
                "\n考勤卡记录(固定表) 中本日另有 %1 条打卡记录(如考勤机下载的), 已经保留, 没有计入本次导入的"
                "日报表, 请用 \"%2\" 汇总本日")
                .arg(o.others)
                .arg(captionName(kSummaryCaption));
    if (!o.punchedOutside.isEmpty()) text += u'\n' + punchedOutsideText(o.punchedOutside);
    return text;
}

}  // namespace pelmo::kqdaily
