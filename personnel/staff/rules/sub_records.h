#pragma once

#include "personnel/staff/rules/lookups.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmo {
class DataStore;
class Transaction;
}  // namespace pelmo

/// The eight sub-record pages of a staff record (work history ... fixed pay items): each a grid over one
/// table keyed by the staff serial `rylsh` and the sequence `xh` (text, "1", "2", ...), with the audit
/// tail `czrq`, `czsj`, `czy`, `bz`.
namespace pelmo::staffrec {

/// A column of a page grid looked up when it changes, and what the lookup writes into the row.
struct PageLookup {
    enum class Write { Code, Name, CodeAndName };
    QString column;
    Source source;
    QString list;  // the code list's name (Source::CodeList)
    Write write;
};

/// One page: its number (the window's `ii_table`), controls, view and table, and its columns with a role:
/// the main column a kept row must hold, the column the cursor goes to when the page is opened for
/// entry, and the append rule of Enter (Enter in the append column of the last row appends a row once
/// its required column has a value; the cursor goes to the focus column).
struct SubRecordPage {
    int number;
    QString button;
    QString grid;
    QString view;
    QString table;
    QString mainColumn;
    QString entryColumn;
    QString appendColumn;
    QString requiredColumn;
    QString focusColumn;
    QString caption;  // ": 工作简历" ...
    QList<PageLookup> lookups;
};

/// Pages 3 to 10, in page order.
const QList<SubRecordPage>& subRecordPages();
/// The page of a number; nullptr for any other number.
const SubRecordPage* subRecordPage(int number);
/// The eight tables in the order a whole staff record's rows are deleted.
QStringList subRecordTables();

/// Appends a row stamped for the staff member: `rylsh`, `xh` (its position, unpadded), `czrq` and `czsj`
/// of `now`, `czy`. Returns the new row's number (0 when none could be added).
long appendStampedRow(DataStore& ds, const QString& rylsh, const QDateTime& now, const QString& czy);

/// Readies a page's rows for their update: rows whose main column is empty or blank are dropped (stored
/// ones deleted), the kept rows are numbered "1" to n in the order they stand and stamped with `czsj`
/// and `czy` (`czrq` stays), and `rylsh` is set where `rylsh` is given (a new staff record's serial).
/// A stored row whose number changes is written as a delete of its old key and an insert of the new
/// one, so the renumbering never meets a number another kept row still holds. Rows keep their order.
void prepareSave(DataStore& ds, const QString& mainColumn, const QString& czsj, const QString& czy,
                 const QString& rylsh = QString());

/// The page's lookup of a column; nullptr when the page does not look that column up.
const PageLookup* pageLookup(const SubRecordPage& page, const QString& column);
/// What a page lookup writes: pairs of column and value, in order (empty texts when nothing matched).
QList<std::pair<QString, QString>> lookupWrites(Transaction& tr, const PageLookup& l, const QString& text);

/// Deletes every row of the staff member in the staff master and the eight tables, inside the caller's
/// change. False with the reason when a statement failed, or when the staff master row was not there
/// (deleted on another workstation meanwhile).
bool deleteStaffRows(Transaction& tr, const QString& rylsh, QString* error = nullptr);

}  // namespace pelmo::staffrec
