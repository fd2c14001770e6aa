#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

namespace pelmo {

class DataStore;
class Transaction;
class TreeView;
class Window;

/// The organisation tree that most attendance, personnel and payroll windows show beside their list:
/// companies, under each its departments, sections, teams and (optionally) staff members. Written once
/// here; a host window composes it instead of writing its own loader.
///
/// Contract for a host window (`tv_bm` is its TreeView):
///   1. Build the sources: either own hidden ones (`org::TreeSources sources;`, then
///      `sources.retrieve(session().sqlca)`), or point `org::TreeStores` at data stores the window
///      already retrieved (views `d_rs_gsmc`, `d_rs_bmmc`, `d_rs_ksmc`, `d_rs_bzmc`, `d_rs_zyzl_l`).
///      The views belong to the personnel library: the program loads it before any window opens; a
///      test of the attendance library loads it too (`registry->loadLibraries({"venka"}, dir)`).
///   2. `org::wf_dw_init(*tv_bm, stores)` fills the tree (and `ii_action = 0` in the host, as before).
///   3. `org::connectTree(*this, *tv_bm, [this] { tv_bm_doubleclicked(); })`: a click chooses the item
///      after the click has been handled; a double-click chooses it at once.
///   4. In the host's choice: return while `ii_action != 0`; otherwise
///      `const org::UnitChoice c = org::currentUnit(*tv_bm);` and keep `org::UnitFilter::of(c)` (the
///      chosen level's code only, as the lists filter by it) or the codes of `c`'s whole lineage; then
///      run the host's query with `filter.where(...)`, whose values are bound.
/// The tree reads nothing from the database itself, and never changes the filter or sort of a store
/// it is given.
namespace org {

/// Levels of the tree's items; each item's picture is its level.
enum Level { None = 0, Company = 1, Department = 2, Section = 3, Team = 4, Staff = 5 };

/// Text of the only item of a tree without companies.
QString placeholderText();  // "请先设置公司资料"
/// Text of the only item of a tree whose organisation could not be read (level 1, empty data).
QString unreadText();  // "公司资料读取失败"

/// The rows the tree is built from. Every row a store holds counts, shown or filtered out (deleted rows
/// do not). `staff` may be null: the tree then ends at the teams (the organisation editor).
struct TreeStores {
    const DataStore* companies = nullptr;    // gsbh, gsmc
    const DataStore* departments = nullptr;  // gsbh, bmbh, bmmc
    const DataStore* sections = nullptr;     // gsbh, bmbh, ksbh, ksmc
    const DataStore* teams = nullptr;        // gsbh, bmbh, ksbh, bzbh, bzmc
    const DataStore* staff = nullptr;        // gsbh, bmbh, ksbh, bzbh, ygbh, rylsh, ygxm
};

/// Hidden sources a host owns: the five views, every row, bound and retrieved together.
class TreeSources {
public:
    /// `owner` (may be null) is the QObject parent of the stores: a window's own stores are read again
    /// after a reconnect (readAgainAfterReconnect()), and the window told (Window::rowsReadAgain()).
    explicit TreeSources(QObject* owner = nullptr);
    ~TreeSources();
    TreeSources(const TreeSources&) = delete;
    TreeSources& operator=(const TreeSources&) = delete;

    /// Binds the five views to the transaction and retrieves them (staff only when `withStaff`).
    /// Returns false when a view is not registered or a retrieve failed; a read the database as a whole
    /// failed is told as DataView::retrieve() tells it (the tree then says it could not be read).
    bool retrieve(Transaction& tr, bool withStaff = true);
    TreeStores stores() const;
    DataStore& companies() const { return *m_gs; }
    DataStore& departments() const { return *m_bm; }
    DataStore& sections() const { return *m_ks; }
    DataStore& teams() const { return *m_bz; }
    DataStore& staff() const { return *m_yg; }

private:
    std::unique_ptr<DataStore> m_gs, m_bm, m_ks, m_bz, m_yg;
    bool m_withStaff = true;
};

/// Gives the tree its five level pictures (company, department, section, team, staff), once.
void setPictures(TreeView& tree);

/// Fills the tree: companies by `gsbh`; under each, its departments by `bmbh`, their sections by
/// `ksbh`, their teams by `bzbh` and their staff by `ygbh`. A row sits under the unit whose codes it
/// carries (equal codes, not code prefixes). Below the company level a row without a name is left out
/// with everything under it; a company without a name is shown with an empty label. Without companies
/// the tree holds the single placeholder item (level 1, empty data).
///
/// Item: label the name (`gsmc` .. `ygxm`), data the own code (`gsbh`, `bmbh`, `ksbh`, `bzbh`, or the
/// staff serial `rylsh`), picture and selected picture its level.
///
/// A tree that holds items already is rebuilt: it shows the organisation as the stores now hold it, the
/// current item stays current (found again by its codes; none when it is gone) and expanded items stay
/// expanded. Nothing else is expanded: a new tree opens with all companies collapsed.
///
/// When the last read of a store failed (DataStore::lastReadFailed()) the organisation is not known: a
/// tree that holds items keeps them as they are, an empty one gets the single item unreadText() (level 1,
/// empty data), never the placeholder of an organisation without companies.
void wf_dw_init(TreeView& tree, const TreeStores& stores);

/// The tree's current item, read as a unit: its level, own code and label, and the codes of its
/// lineage (the own code included: a team carries gsbh, bmbh, ksbh and bzbh). Level None when nothing is
/// current. The placeholder reads as a company with an empty code.
struct UnitChoice {
    int level = None;
    QString code;
    QString label;
    QString gsbh, bmbh, ksbh, bzbh, rylsh;
};
UnitChoice currentUnit(const TreeView& tree);

/// The selection that a host's list query filters by: the chosen level's code alone (a department
/// chooses every staff member whose `bmbh` it is, whatever the company); the others stay empty.
struct UnitFilter {
    QString gsbh, bmbh, ksbh, bzbh, rylsh;

    static UnitFilter of(const UnitChoice& choice);
    bool isEmpty() const;
    /// Appends "<prefix>col = ?" for each code that is set, with the code to bind, in the order rylsh,
    /// gsbh, bmbh, ksbh, bzbh. `prefix` is a checked table name or alias ("rs_ygzl"), or "".
    void where(QStringList& conditions, Values& binds, const QString& prefix = QString()) const;
    /// Whether a row with these columns (a staff row) passes the filter.
    bool matches(const std::function<QString(const QString& column)>& value) const;
};

/// A list window's choice from the tree: its five selection codes emptied, then, only while the window
/// browses (`action` 0) and the current item is a unit or a staff member, the chosen level's code set.
/// True when one was set: the window then reads its list.
bool chooseUnit(const TreeView& tree, int action, UnitFilter& selection);

/// Wires the tree's events as the hosts use them: a click runs `choose` once the click has been
/// handled (the clicked item is current by then), a double-click runs it at once.
void connectTree(Window& host, TreeView& tree, std::function<void()> choose);

}  // namespace org
}  // namespace pelmo
