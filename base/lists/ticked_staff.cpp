/*
 * Turns the host's search text, condition and tree node into one staff SELECT, and keeps a label
 * counting whichever of two lists is on show. A query runs through wf_dw_find(): filter() gathers
 * the inputs, staffQuery() builds the SQL with its bound values, and the rows land in dw_6.
 * m_shown is the state that the label depends on, so it is switched before a count is written.
 * Ticks live in the rows of dw_6 themselves, and attachList() wires the clicks that change them.
 */
#include "base/lists/ticked_staff.h"

#include "base/org/org_grid.h"
#include "base/org/org_tree.h"
#include "runtime/app/session.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/window.h"

#include <QStringList>

namespace pelmo::kqstaff {

namespace {

const QString kTick = QStringLiteral("bz");

}  // namespace

QString staffCondition(const Transaction& tr, const StaffFilter& f, Values& binds) {
    const Dialect& d = tr.dialect();
    QStringList where;
    if (!f.text.isEmpty()) {
        return textSearch(d, f.text, {QStringLiteral("ygbh"), QStringLiteral("ygkh"), QStringLiteral("sfzh")},
                          {QStringLiteral("ldsch"), QStringLiteral("ygxm")}, binds);
    }
    // One of these two tests always adds a term, so the WHERE clause is not left empty even when
    // no node is chosen.
    if (f.where.isEmpty() || f.inServiceWithCondition) where << QStringLiteral("lgbz = '1'");
    // The condition's values go into binds before the node's code, in the same order as their ?
    // marks in the joined text.
    if (!f.where.isEmpty()) where << f.where.toSql(binds, d);
    nodeConditions(f, where, binds);
    return where.join(QStringLiteral(" AND "));
}

void nodeConditions(const StaffFilter& f, QStringList& where, Values& binds) {
    const std::pair<const char*, const QString*> nodes[] = {
        {"rylsh", &f.rylsh}, {"bzbh", &f.bzbh}, {"ksbh", &f.ksbh}, {"bmbh", &f.bmbh}, {"gsbh", &f.gsbh}};
    for (const auto& [column, value] : nodes) {
        if (value->isEmpty()) continue;
        where << QString::fromLatin1(column) + QStringLiteral(" = ?");
        binds << *value;
    }
}

Query staffQuery(const Transaction& tr, const StaffFilter& f, const QString& columns) {
    Query q;
    // The two-argument arg() fills both places in one pass, so a % sequence inside the columns or
    // the condition is not taken for a placeholder.
    q.sql = QStringLiteral("SELECT %1 FROM rs_ygzl WHERE %2").arg(columns, staffCondition(tr, f, q.binds));
    return q;
}

TickedStaff::TickedStaff(Transaction& sqlca, DataView* dw_6, SingleLineEdit* sle_xm, StaticText* st_sl,
                         DataView* dw_7, ListOptions options)
    : m_sqlca(sqlca),
      m_dw6(dw_6),
      m_sle(sle_xm),
      m_count(st_sl),
      m_dw7(dw_7),
      m_shown(dw_6),
      m_options(options) {
    // The count follows the rows of the list shown: every read, insert and delete. A list emptied
    // before it was ever read leaves the label blank.
    for (DataView* list : {m_dw6, m_dw7}) {
        if (!list) continue;
        // The shown list is compared when the signal arrives, so changes in the hidden list leave
        // the label alone. The lambda holds `this`: the TickedStaff has to live as long as these
        // connections can fire.
        const auto follow = [this, list] {
            if (list == m_shown) showCount();
        };
        DataStore* ds = list->dataStore();
        QObject::connect(ds, &DataStore::reset_, m_count, [this, list, ds] {
            if (list == m_shown && (ds->isRetrieved() || !m_count->text().isEmpty())) showCount();
        });
        QObject::connect(ds, &DataStore::rowInserted, m_count, follow);
        QObject::connect(ds, &DataStore::rowDeleted, m_count, follow);
    }
}

void TickedStaff::showCount() { m_count->setText(countText(*m_shown)); }

StaffFilter TickedStaff::filter() const {
    StaffFilter f;
    f.text = m_sle->text().trimmed();
    f.where = is_where;
    nodeInto(f);
    return f;
}

void TickedStaff::wf_dw_find() {
    QStringList columns;
    // With storedTicks off, the constant takes the place of the stored column under the same name,
    // so the result still matches the view column for column.
    for (const QString& c : m_dw6->dataStore()->columnNames())
        columns << (c == kTick && !m_options.storedTicks ? QStringLiteral("'0' AS bz")
                                                         : Transaction::ident(c));
    const Query q = staffQuery(m_sqlca, filter(), columns.join(QStringLiteral(", ")));
    // Set before the read, so that the signals dw_6 sends during it already pass the m_shown test.
    m_shown = m_dw6;
    retrieveList(m_sqlca, *m_dw6, q);
    showCount();
    if (m_dw7) m_dw7->setVisible(false);
    m_dw6->setVisible(true);
    m_dw6->setFocus();
    // Dropped even when a search text kept it out of the SQL; the next query without text or a new
    // condition is back to lgbz = '1'.
    is_where = Condition();
}

// Only for hosts that passed a dw_7 to the constructor, since the pointer is used directly.
void TickedStaff::showSecond() {
    m_shown = m_dw7;
    showCount();
    m_dw6->setVisible(false);
    m_dw7->setVisible(true);
    m_dw7->setFocus();
}

void TickedStaff::clicked(const QString& object) {
    // Headings are recognised by their suffix: "YGBH_T" gives the column "ygbh", while a click on
    // a cell or elsewhere ends here.
    if (!object.endsWith(QStringLiteral("_t"), Qt::CaseInsensitive)) return;
    const QString column = object.left(object.size() - 2).toLower();
    if (column == kTick) {
        // This inverts row by row and does not tick everything: 1, 0, 0 becomes 0, 1, 1.
        for (long r = 1; r <= m_dw6->rowCount(); ++r)
            m_dw6->setItem(
                r, kTick, m_dw6->getItemString(r, kTick) == u"1" ? QStringLiteral("0") : QStringLiteral("1"));
        return;
    }
    // One flag serves all columns and starts false, so the first sort is descending and the next
    // ascending, even on another column. It turns only after setSort() has accepted the column.
    if (!m_options.headingsSort ||
        !m_dw6->setSort(column + (ib_flag ? QStringLiteral(" A") : QStringLiteral(" D"))))
        return;
    m_dw6->sort();
    ib_flag = !ib_flag;
}

QList<long> TickedStaff::tickedRows() const {
    QList<long> rows;
    // The numbers are positions at this moment; sorting, inserting or deleting rows makes them
    // point elsewhere.
    for (long r = 1; r <= m_dw6->rowCount(); ++r)
        if (m_dw6->getItemString(r, kTick) == u"1") rows << r;
    return rows;
}

void TickedStaff::progress(long row) {
    // Row 3 of 40 shows as "3/40", and stays until something calls showCount() again.
    m_count->setText(QStringLiteral("%1/%2").arg(row).arg(m_dw6->rowCount()));
}

void TickedStaff::clearTicks() {
    for (long r = 1; r <= m_dw6->rowCount(); ++r)
        if (m_dw6->getItemString(r, kTick) != u"0") m_dw6->setItem(r, kTick, QStringLiteral("0"));
}

QString TickedStaff::rylsh(long row) const { return m_dw6->getItemString(row, QStringLiteral("rylsh")); }

void setUpList(DataView& dw_6) {
    for (const char* code : {"bcbh", "gsbh", "bmbh", "ksbh", "bzbh"})
        dw_6.setProtected(QString::fromLatin1(code), true);
    for (const QString& column : dw_6.shownColumns())
        dw_6.setColumnBackground(column, [](long row) -> std::optional<QColor> {
            if (row % 2 == 0) return QColor(255, 255, 200);
            return std::nullopt;
        });
    dw_6.onRowFocusChanged([&dw_6](long row) {
        if (row >= 1) dw_6.highlightRow(row);
    });
}

std::unique_ptr<TickedStaff> attachList(Window& host, DataView* dw_6, SingleLineEdit* sle_xm,
                                        StaticText* st_sl, DataView* dw_7, const QList<DataView*>& sources,
                                        ListOptions options) {
    auto list = std::make_unique<TickedStaff>(host.session().sqlca, dw_6, sle_xm, st_sl, dw_7, options);
    setUpList(*dw_6);
    wireSourceGrids(host, sources);
    // The handler keeps a plain pointer. Returning the unique_ptr does not move the object, but
    // the host must hold on to it while dw_6 can still report clicks.
    dw_6->onClicked([shown = list.get()](long, const QString& object) { shown->clicked(object); });
    return list;
}

void wireSourceGrids(Window& host, const QList<DataView*>& sources) {
    for (DataView* grid : sources)
        grid->onRowFocusChanged([grid](long row) {
            if (grid->rowCount() >= 1) grid->highlightRow(row);
        });
    // dw_2, dw_3 and dw_4: departments, sections and teams.
    for (int i = 1; i <= 3 && i < sources.size(); ++i) {
        // Index 0 gets the highlight only. Index 1 gives Company + 1 = 2, Department, and index 3
        // gives Team, so the order of sources must follow the levels.
        DataView* grid = sources.at(i);
        const int level = org::Company + i;
        grid->onKey([&host, grid, level](int vk, int) -> long {
            return org::enterInUnitGrid(*grid, org::enterChain(level), vk, [&host, grid](long row) {
                org::stampNewRow(*grid, row, host.session().gs_pname);
            });
        });
        grid->onItemChanged(
            [&host, grid, level](long row, const QString& column, const QString& data) -> long {
                return org::applyItemCheck(*grid, row,
                                           org::checkUnitItem(host.session().sqlca, level, column, data));
            });
    }
}

}  // namespace pelmo::kqstaff
