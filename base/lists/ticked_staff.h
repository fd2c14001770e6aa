#pragma once

#include "base/lists/list_window.h"
#include "base/query/condition.h"
#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <memory>

namespace pelmo {

class DataView;
class SingleLineEdit;
class StaticText;
class Transaction;
class Window;

/// The ticked staff list of the batch windows (staff rules, schedules, registrations, pay adjustments): a
/// grid of staff records with a tick column, filled by a search text, a staff condition of the query
/// dialog and an organisation node; the batch actions walk its ticked rows.
namespace kqstaff {

/// What a staff list query reads.
struct StaffFilter {
    QString text;     // trimmed search text; when set, nothing else applies (departed staff are found)
    Condition where;  // the query dialog's condition; replaces the in-service test for one query
    QString rylsh, gsbh, bmbh, ksbh, bzbh;  // the chosen node (at most one set)
    bool inServiceWithCondition = false;    // the condition narrows the in-service staff instead
};

/// A list's statement and its values (no table to check unless set).
using Query = ListQuery;

/// The SELECT of `columns` (the list's select list) from `rs_ygzl`, without ORDER BY. A search text
/// matches the end of `ygbh`, `ygkh` or `sfzh` or a part of `ldsch` or `ygxm` (the operator's % and _ act
/// as wildcards); otherwise the condition is the query dialog's or "in service", then the node's code.
Query staffQuery(const Transaction& tr, const StaffFilter& filter, const QString& columns);
/// The WHERE condition of staffQuery() over `rs_ygzl`, its values appended to `binds`.
QString staffCondition(const Transaction& tr, const StaffFilter& filter, Values& binds);
/// Appends "col = ?" for the node's code (rylsh, bzbh, ksbh, bmbh, gsbh: at most one is set), bound.
void nodeConditions(const StaffFilter& filter, QStringList& where, Values& binds);

/// How a host uses the list.
struct ListOptions {
    /// The tick column arrives as the staff records store it in `bz` ("1" ticked); false: every row
    /// arrives clear, the ticks living in the window only.
    bool storedTicks = true;
    /// A heading other than "选择" sorts the list by its column; false: it does nothing.
    bool headingsSort = true;
};

/// The list's state and its scripts, composed by a host window that owns the controls. Its filter
/// (`is_where` and the node) is the one the host's tree and query button write (ListWindow::setFilter).
class TickedStaff : public ListFilter {
public:
    /// `dw_7` is the host's second list in the same place (hidden by every staff query), or nullptr.
    /// The list reads the columns of `dw_6`'s view.
    TickedStaff(Transaction& sqlca, DataView* dw_6, SingleLineEdit* sle_xm, StaticText* st_sl,
                DataView* dw_7 = nullptr, ListOptions options = {});

    bool ib_flag = false;  // direction of the next header sort: true ascending

    /// Reads the list with the search text, `is_where` and the node; shows the count; clears `is_where`.
    void wf_dw_find();
    /// The host's second list in the staff list's place, counted, with the focus.
    void showSecond();
    /// The search text, `is_where` and the node, as the host's other list reads them too.
    StaffFilter filter() const;
    /// A click on the list: a heading sorts by its column (alternating direction), "选择" flips every tick.
    void clicked(const QString& object);

    /// Rows whose tick column reads "1", first to last.
    QList<long> tickedRows() const;
    /// Every tick cleared, the rows kept.
    void clearTicks();
    /// "row/rows" in the count label, as the batch actions show their progress.
    void progress(long row);
    QString rylsh(long row) const;

private:
    /// The number of rows of the list shown, in the count label.
    void showCount();

    Transaction& m_sqlca;
    DataView* m_dw6;
    SingleLineEdit* m_sle;
    StaticText* m_count;
    DataView* m_dw7;
    DataView* m_shown;  // the list in the place: `m_dw6` or `m_dw7` (not owned)
    ListOptions m_options;
};

/// Sets up the list control: code columns without input, every other row tinted, row highlight.
void setUpList(DataView& dw_6);

/// The host's ticked staff list on `dw_6` (see TickedStaff), set up (setUpList()), with the tree's
/// `sources` wired (wireSourceGrids()) and a click on the list handled (TickedStaff::clicked()).
std::unique_ptr<TickedStaff> attachList(Window& host, DataView* dw_6, SingleLineEdit* sle_xm,
                                        StaticText* st_sl, DataView* dw_7, const QList<DataView*>& sources,
                                        ListOptions options = {});

/// The host's hidden grids of departments, sections and teams (the tree's sources) get the keys and code
/// checks of the unit grids, and every source grid the row highlight.
void wireSourceGrids(Window& host, const QList<DataView*>& sources);

}  // namespace kqstaff
}  // namespace pelmo
