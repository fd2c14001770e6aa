#pragma once

#include "base/lists/ticked_staff.h"
#include "base/schema/table_set.h"
#include "runtime/db/failure.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pelmo {

class Transaction;

/// The punch collection window's work that needs no window: the punch list's query, deleting a punch,
/// the punch text file and hand-entered punches. Every punch goes through punch::write, so a punch
/// (staff serial, date, second) is stored once whoever writes it at the same moment.
namespace collect {

/// The punch list: punches of the set's punch table for `jsrq` (the year's, or the fixed one) dated
/// `ksrq`..`jsrq` (both "yyyymmdd", inclusive). A search text matches the end of `ygbh` or `ygkh` or a
/// part of `ygxm`, and then nothing else applies; otherwise the query dialog's condition over the list's
/// own columns (of the punch row), `staff` (a condition over the staff master: the punches of the staff
/// it admits) and the chosen node's code on the punch row. Every value is bound. Empty sql when `jsrq`
/// carries no year.
kqstaff::Query punchListQuery(const Transaction& tr, const QString& ksrq, const QString& jsrq,
                              const kqstaff::StaffFilter& filter, TableSet tables = TableSet::Yearly,
                              const Condition& staff = {});
/// The punch table the list reads for the range's last day; empty when it carries no year.
QString listTable(const QString& jsrq, TableSet tables = TableSet::Yearly);

/// Deletes one punch from the table of its own date's year and commits. False, rolled back, with the
/// reason in `error`, when the statement or the commit failed or the date names no table.
bool removePunch(Transaction& tr, const QString& rylsh, const QString& skrq, const QString& sksj,
                 QString* error = nullptr);

/// One record of a punch text file: department, card number, "yyyymmddhhmmss", device and four fields
/// nobody reads, tab-separated, one a line.
struct FileRecord {
    int line = 0;  // line number in the file, from 1
    QString ygkh;  // card number, trimmed
    QString skrq;  // "yyyymmdd"
    QString sksj;  // "hh:mm:ss"
    QStringList fields;
};

/// A whole file read: the records, or the first malformed line (other than eight fields, bytes that are
/// neither UTF-8 nor GBK, a card number over its width, a date-time that is not fourteen digits of a real
/// date and time).
struct FileRead {
    QList<FileRecord> records;
    int badLine = 0;  // 0: every line is good
    QString reason;
};

/// Blank lines are skipped; a record without a card number is kept (it matches nobody).
FileRead readPunchFile(const QString& text);
/// The file's bytes: UTF-8 when they all are, else GBK, where a line holding bytes GBK does not know is
/// malformed.
FileRead readPunchBytes(const QByteArray& bytes);
/// Fills the record of a line that is not blank (its number is set); returns why the line is malformed,
/// empty when it is good.
using LineParser = std::function<QString(const QString& line, FileRecord& record)>;
/// The records of a punch file of another layout, each line read by `parse`, as readPunchBytes() reads
/// its bytes.
FileRead readPunchBytes(const QByteArray& bytes, const LineParser& parse);
/// Reads the file at `path`; false when it cannot be read.
bool readPunchFileAt(const QString& path, FileRead& read);

/// Counts of a run that stores punches.
struct StoreRun {
    long added = 0;         // punches written
    long unknown = 0;       // records of a card no staff member in service carries (or none)
    long handled = 0;       // records or staff-days gone through (written or already there)
    long refused = 0;       // punches the database refused
    QString lastError;      // the database's reason of the last refusal
    bool failed = false;    // a file: the database refused it, or a look-up failed: nothing of it was kept
    int refusedLine = 0;    // a file the database refused: the line of the punch it named; 0 when none
    QString refusedColumn;  // and the punch column it named; empty when none
    DbFailure failure;      // why the file failed, or why the hand entry stopped, with its kind
    /// Hand entry: the database as a whole failed (connection lost, busy, ...); what was written stays,
    /// the `left` days from the one that met it on were not stored.
    bool stopped = false;
    long left = 0;
};

/// Stores the file's records in file order, as one change: a record of a card that no staff member in
/// service carries is left out and counted; the shift is that of the staff member's schedule of the day,
/// else the own shift. When the database refuses the file, or a look-up of the run fails (a failed read is
/// no unknown card), nothing of it is kept (`failed`, the punches that were to be written counted as
/// refused). `progress` gets the record's number and the count before each record.
StoreRun importRecords(Transaction& tr, const QList<FileRecord>& records, const QDateTime& now,
                       const QString& czy, const std::function<void(long, long)>& progress = {});

/// The hand-entry dialog's answer: both dates set and of one month, the time "hh:mm:ss".
bool handEntryValid(const QString& ksrq, const QString& jsrq, const QString& sksj);

/// One punch at `sksj` on each day `ksrq`..`jsrq` for the staff member, device "00", with the staff
/// member's own shift. `run.handled` counts the days gone through (written or already there); day
/// numbers that are no calendar date (the 31st of a short month) are passed over. A failure of the
/// database as a whole stops the run (`stopped`): a run that has stopped stores nothing more.
void enterByHand(Transaction& tr, const QString& rylsh, const QString& ksrq, const QString& jsrq,
                 const QString& sksj, const QDateTime& now, const QString& czy, StoreRun& run);

/// The completion message of a file import: the punches added, and the records of unknown cards.
QString fileImportText(const StoreRun& run);

/// Where the database refused a punch file, in words: "文件第 4 行的卡号不能存入数据库" for the line and
/// the punch column the refusal named, the line alone when it named no column it has a name for; empty
/// when it named no line. Every punch file import tells a refusal by it.
QString refusalText(int line, const QString& column);

/// Why the time-clock type (setting RS_KQJ) does not allow the collection window's action, naming the
/// setting and where it is set; empty when it does. The punch text file is the second kind's ("XK"); a
/// download takes either kind ("ZK", "XK"). The type is compared in upper case.
enum class ClockUse { FileImport, Download };
QString clockTypeRefusal(const QString& type, ClockUse use);

/// The position (from 1) of the first of the letters A..F, tried in that order, found from the second
/// character on; 0 when none is (case-sensitive).
int letterPosition(const QString& text);

}  // namespace collect
}  // namespace pelmo
