/*
 * Stores, loads and evaluates the menu rights of operator levels, kept as rows of xt_yhqx.
 * writeMenuRights creates a level's rows once from a menu bar, MenuRights holds the granted
 * entries in memory, and menuStates and allowedReports apply them to a bar. Built-in accounts
 * bypass the table when rights are read for a session. Writing and evaluating both use walkMenu,
 * so the stored codes and the compared ones are counted the same way.
 */
#include "frontdesk/frame/menu_rights.h"

#include "base/accounts/builtin_accounts.h"
#include "runtime/app/session.h"
#include "runtime/db/transaction.h"

namespace pelmo {

namespace {

bool isBuiltInLevel(const QString& code) { return isBuiltInAccountCode(code); }

}  // namespace

MenuRightsWrite writeMenuRights(Transaction& sqlca, const QString& levelCode, const QString& ywbh,
                                const MenuItem& bar, const MenuNotify& notify) {
    MenuRightsWrite result;
    if (levelCode.isEmpty()) return result;

    // The same value goes into each row: a built-in level starts with everything granted, any
    // other level with nothing granted until its rows are changed.
    const QString right = isBuiltInLevel(levelCode) ? QStringLiteral("1") : QStringLiteral("0");
    // Existing rows are left as they are, so granted rights survive a second call. A missing
    // result means the query failed and leads to the rollback below; a null count is taken as
    // zero.
    const std::optional<Value> count = sqlca.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM xt_yhqx WHERE ywbh = ? AND yhbh = ?"), {ywbh, levelCode});
    if (count && !count->isNull() && count->toInt() != 0) {
        result.outcome = MenuRightsWrite::Outcome::Exists;
        return result;
    }

    // Every statement is checked: a row lost on the way would leave the level without a right it was given.
    bool failed = !count.has_value();
    if (!failed)
        walkMenu(
            bar,
            [&](const MenuVisit& v) {
                // The walk cannot be broken off, so after the first failed insert the remaining
                // visits do nothing.
                if (failed) return;
                const long rc = sqlca.execute(
                    QStringLiteral(
                        "INSERT INTO xt_yhqx ( yhbh , ywbh , ywmc , cdbh , cdmc , cdcs , sjcd , cdqx ) "
                        "VALUES ( ? , ? , ? , ? , ? , ? , ? , ? )"),
                    {levelCode, ywbh, v.item->name, v.code, menuCaptionForRights(v.item->text),
                     QString::number(v.depth), v.parentCode, right});
                if (rc == 0)
                    ++result.rows;
                else
                    failed = true;
            },
            [](const MenuVisit& v) {
                const MenuItem& it = *v.item;
                // The hyphen test drops separators, but also any item with "-" within its caption,
                // together with its children. An empty caption passes, a null one does not.
                return it.visible && !it.text.isNull() && !it.text.contains(QLatin1Char('-'));
            });

    if (!failed && sqlca.commit() == 0) {
        result.outcome = MenuRightsWrite::Outcome::Written;
        return result;
    }
    // The rows count as one unit: a failed count, insert or commit undoes them all, and the result
    // reports zero rows.
    sqlca.rollback();
    result.outcome = MenuRightsWrite::Outcome::Failed;
    result.rows = 0;
    if (notify) notify(QStringLiteral("系统信息"), QStringLiteral("菜单信息保存失败!!!"));
    return result;
}

MenuRights MenuRights::all() {
    MenuRights r;
    r.m_all = true;
    return r;
}

MenuRights MenuRights::load(Transaction& sqlca, const QString& levelCode, const QString& ywbh) {
    MenuRights r;
    if (levelCode.isEmpty()) return r;
    const QList<Values> rows =
        sqlca.selectAll(QStringLiteral("SELECT ywmc, cdbh, cdqx FROM xt_yhqx WHERE yhbh = ? AND ywbh = ?"),
                        {levelCode, ywbh});
    // Rows not set to "1" grant nothing. The code is kept only when the class name is blank, so a
    // named row never grants by position. Trimming removes padding that would spoil the exact
    // matches in allows().
    for (const Values& row : rows) {
        if (row.value(2).toString().trimmed() != QLatin1String("1")) continue;
        const QString cls = row.value(0).toString().trimmed();
        if (!cls.isEmpty())
            r.m_classes.insert(cls);
        else
            r.m_codesWithoutClass.insert(row.value(1).toString().trimmed());
    }
    return r;
}

MenuRights MenuRights::forSession(Session& s) {
    // The account code decides on the bypass, but the rows are looked up by the level in gs_pyhqx;
    // an empty level yields no rights.
    if (isBuiltInAccountCode(s.gs_pcode)) return all();
    return load(s.sqlca, s.gs_pyhqx, s.gs_ywbh);
}

bool MenuRights::allows(const QString& className, const QString& code) const {
    if (m_all) return true;
    return m_classes.contains(className) || m_codesWithoutClass.contains(code);
}

QString moduleNotInstalledText() { return QStringLiteral("该功能模块没有安装!"); }

bool everyLevelHas(const MenuAction& a) {
    return a.kind == MenuAction::Kind::Help || a.kind == MenuAction::Kind::Exit;
}

bool opensWindow(const MenuAction& a) {
    return a.kind == MenuAction::Kind::Open || a.kind == MenuAction::Kind::Reopen;
}

QHash<QString, MenuItemState> menuStates(const MenuItem& bar, const MenuRights& rights,
                                         const std::function<bool(const QString&)>& installed) {
    QHash<QString, MenuItemState> states;
    QHash<QString, bool> shownByCode;  // code -> shown, for the parent test
    walkMenu(bar, [&](const MenuVisit& v) {
        const MenuItem& it = *v.item;
        MenuItemState st;
        // A granted item below a hidden submenu stays hidden: if "0607" is not shown, "060701" is
        // not either.
        const bool parentShown = v.depth == 0 || shownByCode.value(v.parentCode, false);
        // Separators have no rights row; they follow their menu (the menu folds the ones left over). Help
        // and exit are there for every level: an operator can always read the manual and leave.
        st.visible =
            parentShown && (it.isSeparator() || everyLevelHas(it.action) || rights.allows(it.name, v.code));
        st.enabled = st.visible;
        // Without an installed callback, the visible items that open windows are all disabled.
        if (st.visible && opensWindow(it.action) && !(installed && installed(it.action.window))) {
            st.enabled = false;
            st.statusTip = moduleNotInstalledText();
        }
        shownByCode.insert(v.code, st.visible);
        states.insert(it.name, st);
    });
    return states;
}

// A report named by an item follows the rights of the items naming it, and one allowed item is
// enough. Any other report needs an allowed item that opens the window without naming a report. If
// A is named but refused and B is unnamed, a granted general item lets through B only.
QStringList allowedReports(const MenuItem& bar, const MenuRights& rights, const QString& windowClass,
                           const QStringList& reports) {
    QHash<QString, bool> named;  // report named by an item -> one of its items is allowed
    bool wholeWindow = false;    // an allowed item opens the window on no report of its own
    walkMenu(bar, [&](const MenuVisit& v) {
        const MenuAction& a = v.item->action;
        if (!opensWindow(a) || a.window != windowClass) return;
        QString report;
        for (const MenuGlobalWrite& w : a.writes)
            if (w.global == u"gs_find.sname") report = w.value;
        const bool allowed = rights.allows(v.item->name, v.code);
        if (report.isEmpty())
            wholeWindow = wholeWindow || allowed;
        else
            named[report] = named.value(report) || allowed;
    });
    QStringList out;
    for (const QString& r : reports)
        if (named.contains(r) ? named.value(r) : wholeWindow) out << r;
    return out;
}

bool dashboardAllows(Transaction& sqlca, const Session& s, const QString& itemClass) {
    if (isBuiltInAccountCode(s.gs_pcode)) return true;
    if (s.gs_pyhqx.isEmpty()) return false;
    const QList<Values> rows = sqlca.selectAll(
        QStringLiteral("SELECT cdqx FROM xt_yhqx WHERE yhbh = ? AND ywmc = ?"), {s.gs_pyhqx, itemClass});
    // One granting row is enough, whatever the order of the rows; no rows at all means refusal.
    for (const Values& row : rows) {
        if (row.value(0).toString().trimmed() == QLatin1String("1")) return true;
    }
    return false;
}

}  // namespace pelmo
