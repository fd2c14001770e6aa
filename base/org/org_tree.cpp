/*
 * Loads the organisation's five levels and shows them as a tree, then turns the chosen item into a
 * filter for list queries. TreeSources reads the views, rowsOf() and grouped() sort the rows and
 * file them under the codes of their parents, and wf_dw_init() walks those groups from company
 * down to staff. An item stores only its own code, so its full lineage is recovered by walking up
 * its parents. A rebuild relies on the same code paths to find the open and current items again,
 * because handles do not outlast it. The choice then goes through currentUnit() to UnitFilter.
 */
#include "base/org/org_tree.h"

#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/treeview.h"
#include "runtime/ui/window.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace pelmo::org {

namespace {

/// One row of a source store, with the columns the tree reads.
struct Row {
    // Codes below the row's own level stay empty, so they compare equal in the sort. `own` becomes
    // the item's data, and `order` decides among rows with the same parents.
    QString gsbh, bmbh, ksbh, bzbh, own, name, order;
};

/// Every row the store holds (shown and filtered out), sorted by `order` (the codes, staff by number).
QList<Row> rowsOf(const DataStore* ds, Level level) {
    QList<Row> out;
    if (!ds) return out;
    // Both tables are indexed by Level, with an empty entry for None, and must keep the order of
    // that enum.
    static const char* const kOwn[] = {"", "gsbh", "bmbh", "ksbh", "bzbh", "rylsh"};
    static const char* const kName[] = {"", "gsmc", "bmmc", "ksmc", "bzmc", "ygxm"};
    const QString own = QLatin1String(kOwn[level]);
    const QString name = QLatin1String(kName[level]);
    // Staff are identified by rylsh but listed by ygbh; at the other levels the code does both.
    const QString order = level == Staff ? QStringLiteral("ygbh") : own;
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        // Row numbers start again at 1 in each buffer, so each needs its own count.
        const long n = b == Buffer::Primary ? ds->rowCount() : ds->filteredCount();
        for (long r = 1; r <= n; ++r) {
            auto item = [&](const QString& c) { return ds->getItemString(r, c, b); };
            Row row;
            row.gsbh = item(QStringLiteral("gsbh"));
            if (level >= Department) row.bmbh = item(QStringLiteral("bmbh"));
            if (level >= Section) row.ksbh = item(QStringLiteral("ksbh"));
            if (level >= Team) row.bzbh = item(QStringLiteral("bzbh"));
            row.own = item(own);
            row.name = item(name);
            row.order = item(order);
            out << row;
        }
    }
    // Codes compare as text, so "10" comes before "9". Rows that tie keep the order they were read
    // in, shown rows before filtered ones.
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) {
        if (a.gsbh != b.gsbh) return a.gsbh < b.gsbh;
        if (a.bmbh != b.bmbh) return a.bmbh < b.bmbh;
        if (a.ksbh != b.ksbh) return a.ksbh < b.ksbh;
        if (a.bzbh != b.bzbh) return a.bzbh < b.bzbh;
        return a.order < b.order;
    });
    return out;
}

/// The codes of the units above a row, as one key: rows are grouped under the unit whose codes they carry.
QString key(const QStringList& codes) { return codes.join(u'\x1f'); }

// Takes the level - 1 codes above the row: a team (4) is filed under gsbh, bmbh and ksbh, a
// company under the empty key. The separator in key() keeps "1", "12" apart from "11", "2".
QString parentKey(const Row& r, Level level) {
    const QStringList codes{r.gsbh, r.bmbh, r.ksbh, r.bzbh};
    return key(codes.mid(0, level - 1));
}

QHash<QString, QList<Row>> grouped(const DataStore* ds, Level level) {
    QHash<QString, QList<Row>> out;
    // Rows arrive sorted and are appended in turn, so each group is already in display order. A
    // null store gives no groups.
    for (const Row& r : rowsOf(ds, level)) out[parentKey(r, level)] << r;
    return out;
}

/// The codes from the top down to the item: the item's own data last.
QStringList pathOf(const TreeView& tree, long handle) {
    QStringList path;
    // A handle of 0 or less, as when nothing is current, gives an empty path.
    for (long h = handle; h > 0; h = tree.findItem(TreeNavigation::Parent, h))
        path.prepend(tree.data(h).toString());
    return path;
}

/// The item at the end of the path of codes; 0 when it is gone.
long findPath(const TreeView& tree, const QStringList& path) {
    // The search goes down one level per code, and the first sibling with that code wins. An empty
    // path returns 0, the same answer as for an item that is gone.
    long parent = 0;
    for (const QString& code : path) {
        long found = 0;
        for (long h : tree.childItems(parent)) {
            if (tree.data(h).toString() == code) {
                found = h;
                break;
            }
        }
        if (!found) return 0;
        parent = found;
    }
    return parent;
}

void collectExpanded(const TreeView& tree, long parent, QList<QStringList>& out) {
    for (long h : tree.childItems(parent)) {
        // Collapsed items are searched too, so an open item beneath a closed one is remembered. A
        // parent is listed before its descendants.
        if (tree.isExpanded(h)) out << pathOf(tree, h);
        collectExpanded(tree, h, out);
    }
}

long insert(TreeView& tree, long parent, const QString& label, const QString& code, int level) {
    TreeViewItem item;
    item.label = label;
    item.data = Value(code);
    item.pictureIndex = level;
    item.selectedPictureIndex = level;
    return tree.insertItemLast(parent, item);
}

/// Whether a store's last read failed: the organisation is then not known.
bool unread(const TreeStores& stores) {
    for (const DataStore* ds :
         {stores.companies, stores.departments, stores.sections, stores.teams, stores.staff})
        if (ds && ds->lastReadFailed()) return true;
    return false;
}

}  // namespace

QString placeholderText() { return QStringLiteral("请先设置公司资料"); }

QString unreadText() { return QStringLiteral("公司资料读取失败"); }

TreeSources::TreeSources(QObject* owner)
    : m_gs(std::make_unique<DataStore>(owner)),
      m_bm(std::make_unique<DataStore>(owner)),
      m_ks(std::make_unique<DataStore>(owner)),
      m_bz(std::make_unique<DataStore>(owner)),
      m_yg(std::make_unique<DataStore>(owner)) {}

TreeSources::~TreeSources() = default;

bool TreeSources::retrieve(Transaction& tr, bool withStaff) {
    m_withStaff = withStaff;
    bool ok = true;
    const std::pair<DataStore*, const char*> views[] = {{m_gs.get(), "d_rs_gsmc"},
                                                        {m_bm.get(), "d_rs_bmmc"},
                                                        {m_ks.get(), "d_rs_ksmc"},
                                                        {m_bz.get(), "d_rs_bzmc"},
                                                        {m_yg.get(), "d_rs_zyzl_l"}};
    for (const auto& [ds, view] : views) {
        // Staff has to stay last in the table: the break ends the loop, and a view placed after it
        // would be missed whenever staff is not wanted.
        if (ds == m_yg.get() && !withStaff) break;
        // A view already set is not set again, so a second retrieve() only reads. When one view
        // fails the loop still goes on to the others.
        if (ds->dataObject() != QLatin1String(view) && !ds->setDataObject(QString::fromLatin1(view))) {
            ok = false;
            continue;
        }
        ds->setTransObject(&tr);
        // Only a negative result counts as a failure; a view without rows is a normal read.
        if (ds->retrieve() < 0) ok = false;
    }
    // Told as a data view tells a read the database as a whole failed: once an action.
    if (!ok) tellReadFailure(tr, QStringLiteral("数据读取失败!!!"));
    return ok;
}

TreeStores TreeSources::stores() const {
    // Without staff the pointer is null, so staff rows left from an earlier read do not get into
    // the tree.
    return {m_gs.get(), m_bm.get(), m_ks.get(), m_bz.get(), m_withStaff ? m_yg.get() : nullptr};
}

void setPictures(TreeView& tree) {
    if (tree.pictureCount() >= Staff) return;
    tree.clearPictures();
    // Pictures are added in level order because insert() uses the level itself as the picture
    // index.
    for (int level = Company; level <= Staff; ++level) tree.addPicture(TreeView::stockPicture(level));
}

void wf_dw_init(TreeView& tree, const TreeStores& stores) {
    // An organisation that could not be read is not one without companies: what the tree shows stays.
    if (unread(stores)) {
        // The message goes only into an empty tree, so repeated failures do not add it twice.
        if (tree.childItems(0).isEmpty()) {
            setPictures(tree);
            insert(tree, 0, unreadText(), QString(), Company);
        }
        return;
    }
    // A tree shown before is rebuilt as the stores now stand, keeping what the user had open.
    const QStringList current = pathOf(tree, tree.currentItem());
    QList<QStringList> expanded;
    collectExpanded(tree, 0, expanded);
    // The old handles end here, so both the current and the expanded paths have to be collected
    // before this line.
    tree.deleteItem(0);
    setPictures(tree);

    const QList<Row> companies = rowsOf(stores.companies, Company);
    if (companies.isEmpty()) {
        insert(tree, 0, placeholderText(), QString(), Company);
    } else {
        // Each store is grouped once, and the loops below look children up by key instead of
        // scanning all rows for every unit.
        const auto departments = grouped(stores.departments, Department);
        const auto sections = grouped(stores.sections, Section);
        const auto teams = grouped(stores.teams, Team);
        const auto staff = grouped(stores.staff, Staff);
        for (const Row& gs : companies) {
            const long hGs = insert(tree, 0, gs.name, gs.own, Company);
            // The key of a single code is the code itself, so gs.own serves directly. Rows whose
            // parent codes match no unit are never looked up and do not appear.
            for (const Row& bm : departments.value(gs.own)) {
                if (bm.name.isEmpty()) continue;
                const long hBm = insert(tree, hGs, bm.name, bm.own, Department);
                // For company "01" and department "02" this finds the sections carrying both
                // codes; a department "02" of another company has its own group.
                for (const Row& ks : sections.value(key({gs.own, bm.own}))) {
                    if (ks.name.isEmpty()) continue;
                    const long hKs = insert(tree, hBm, ks.name, ks.own, Section);
                    for (const Row& bz : teams.value(key({gs.own, bm.own, ks.own}))) {
                        if (bz.name.isEmpty()) continue;
                        const long hBz = insert(tree, hKs, bz.name, bz.own, Team);
                        for (const Row& yg : staff.value(key({gs.own, bm.own, ks.own, bz.own}))) {
                            if (!yg.name.isEmpty()) insert(tree, hBz, yg.name, yg.own, Staff);
                        }
                    }
                }
            }
        }
    }

    // Paths come parent first, so an outer item is opened before those inside it. Units that have
    // gone give 0 and are skipped.
    for (const QStringList& path : expanded) {
        if (const long h = findPath(tree, path)) tree.expandItem(h);
    }
    if (!current.isEmpty()) {
        if (const long h = findPath(tree, current)) tree.selectItem(h);
    }
}

UnitChoice currentUnit(const TreeView& tree) {
    UnitChoice c;
    const long h = tree.currentItem();
    if (h <= 0) return c;
    c.level = tree.level(h);
    c.code = tree.data(h).toString();
    c.label = tree.label(h);
    const QStringList path = pathOf(tree, h);
    QString* const codes[] = {&c.gsbh, &c.bmbh, &c.ksbh, &c.bzbh, &c.rylsh};
    // The path runs from the top down, so its position picks the field: a section's three codes
    // fill gsbh, bmbh and ksbh, and the rest stay empty.
    for (int i = 0; i < path.size() && i < 5; ++i) *codes[i] = path.at(i);
    return c;
}

bool chooseUnit(const TreeView& tree, int action, UnitFilter& selection) {
    selection = UnitFilter();
    if (action != 0) return false;
    const UnitChoice chosen = currentUnit(tree);
    // The placeholder and the unread message pass this test as level 1. Their code is empty, so
    // the call answers true with a filter for which isEmpty() holds.
    if (chosen.level < Company || chosen.level > Staff) return false;
    selection = UnitFilter::of(chosen);
    return true;
}

UnitFilter UnitFilter::of(const UnitChoice& choice) {
    UnitFilter f;
    switch (choice.level) {
        case Company:
            f.gsbh = choice.code;
            break;
        case Department:
            f.bmbh = choice.code;
            break;
        case Section:
            f.ksbh = choice.code;
            break;
        case Team:
            f.bzbh = choice.code;
            break;
        case Staff:
            f.rylsh = choice.code;
            break;
        default:
            break;
    }
    return f;
}

bool UnitFilter::isEmpty() const {
    return gsbh.isEmpty() && bmbh.isEmpty() && ksbh.isEmpty() && bzbh.isEmpty() && rylsh.isEmpty();
}

void UnitFilter::where(QStringList& conditions, Values& binds, const QString& prefix) const {
    const QString p = prefix.isEmpty() ? QString() : Transaction::ident(prefix) + u'.';
    const std::pair<const char*, const QString*> parts[] = {
        {"rylsh", &rylsh}, {"gsbh", &gsbh}, {"bmbh", &bmbh}, {"ksbh", &ksbh}, {"bzbh", &bzbh}};
    for (const auto& [column, value] : parts) {
        if (value->isEmpty()) continue;
        // Condition and value are added together to keep marks and values paired. With prefix
        // "rs_ygzl" and only bmbh set, one condition on that table's bmbh is appended, and one
        // value.
        conditions << p + QLatin1String(column) + QStringLiteral(" = ?");
        binds << Value(*value);
    }
}

bool UnitFilter::matches(const std::function<QString(const QString& column)>& value) const {
    const std::pair<const char*, const QString*> parts[] = {
        {"rylsh", &rylsh}, {"gsbh", &gsbh}, {"bmbh", &bmbh}, {"ksbh", &ksbh}, {"bzbh", &bzbh}};
    for (const auto& [column, code] : parts) {
        // The callback is asked only for codes that are set, and all of those must be equal. An
        // empty filter accepts every row.
        if (!code->isEmpty() && value(QLatin1String(column)) != *code) return false;
    }
    return true;
}

void connectTree(Window& host, TreeView& tree, std::function<void()> choose) {
    // Both handlers keep their own copy of `choose`, so whatever it refers to must live as long as
    // the tree can send events.
    tree.onClicked([&host, choose](long) { host.post(choose); });
    tree.onDoubleClicked([choose](long) { choose(); });
}

}  // namespace pelmo::org
