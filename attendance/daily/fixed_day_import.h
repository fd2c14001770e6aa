#pragma once

#include "attendance/collect/punch_collect.h"
#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/punch_import.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelmo {

class Transaction;

namespace kqdaily {

/// Reads a monthly punch text file's bytes (UTF-8 when they all are, else GBK): a line holds the card
/// number in characters 1-8 (`ygkh`, trailing blanks dropped), the date "yyyymmdd" in 10-17 and the time
/// "hh:mm:ss" in 19-26; the rest is not read, blank lines are skipped. The first malformed line (shorter
/// than a punch, a date or time that is none, bytes of neither code page) stops it.
collect::FileRead readDayFile(const QByteArray& bytes);

/// The punch text file of a day's month in a folder: "yyyymm.TXT", the extension in any case; empty when
/// the folder holds none.
QString dayFilePath(const QString& folder, const QString& day);

/// What a one-day import did, or why it did nothing.
struct DayImportOutcome {
    enum Kind { Done, Cancelled, Refused, Failed };
    Kind kind = Done;
    QString message;    // Refused, Failed: what to tell the user
    QString details;    // Failed: the database's own words
    long lines = 0;     // lines of the day in the file
    long added = 0;     // punches stored
    long repeated = 0;  // punches stored already
    long unknown = 0;   // lines of a card that names no staff member in service (or several): stored
                        // with that card and no staff member
    long rows = 0;      // day rows written
    long others = 0;    // the day's stored punches of staff that no text import stored (a download's): kept,
                        // and placed by the next summary
    /// The staff whose punched day lies outside their employment: the day keeps no row.
    QList<DailyStore::Outcome::PunchedOutside> punchedOutside;
    /// The staff whose punches of the day had no time to be judged against (no schedule row of the day
    /// and no on or off time of their own shift), as "name(staff number)".
    QStringList unjudged;
    explicit operator bool() const { return kind == Done; }
};

/// The one-day import of the daily window on the fixed tables: the lines of `day` ("yyyymmdd") in the
/// month's punch text file of `folder` are stored in the fixed punch table with the line's card (a card is
/// the card number or the second name of one staff member in service, or the first 8 characters of his
/// longer card; one that names nobody is stored without a staff member), the day's rows of the fixed daily
/// table are made anew for every staff member in service, each punch is placed into the four slots of its row
/// in file order, and each row is judged as the summary judges it (judgeImportedRow()): every figure and
/// word, and no row of a day outside the employment. The day, the folder and the file are checked before
/// anything is written; when the day has rows already `again` is asked (no: Cancelled), and the day's
/// earlier rows and the punches a text import stored are replaced
/// (a clock's downloaded punches stay, counted in `others`). Rows of the day changed by hand are then
/// asked about with `handChanged` as a summary asks (no: Cancelled; none: replaced unasked). One change: a
/// failure keeps the day as it was.
DayImportOutcome importFixedDay(Transaction& tr, const QString& day, const QString& folder,
                                const ImportRun& run, const std::function<bool()>& again,
                                const DailyStore::HandChangedReplace& handChanged = {});

/// What a run says of the staff whose punched days lie outside their employment, with where the dates are
/// set.
QString punchedOutsideText(const QList<DailyStore::Outcome::PunchedOutside>& staff);

/// The completion message of a run that was done.
QString dayImportText(const DayImportOutcome& outcome);

}  // namespace kqdaily
}  // namespace pelmo
