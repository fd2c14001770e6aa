/*
 * Edits the lists that share one table, using the list name in is_key both to choose the rows and
 * to decide which table may use a code. The names offered combine a fixed set with those found in
 * the table, unless a subclass has limited the window to one list.
 */
#include "base/codes/w_xt_dmb.h"

#include "runtime/app/session.h"
#include "runtime/ui/dataview.h"

namespace pelmo {

namespace {

// Lists the program reads, offered even before they hold a code.
const char* const kKnownLists[] = {"职位名称", "会员类别", "价格类别", "提成类别", "提成方式", "统计类别"};

// Lists kept by their own windows (the permission levels and their items), never edited here.
bool ownWindowList(const QString& list) {
    return list == u"权限级别" || list == u"授权项目" || list.startsWith(QStringLiteral("QX"));
}

}  // namespace

// Being static, this can build the base constructor's argument before any member of the object
// exists.
CodeListWindow::ListDef w_xt_dmb::listDef(const QString& title) {
    return {title,
            QStringLiteral("d_xt_dmb_edit"),
            QStringLiteral("bm"),
            QStringLiteral("编码"),
            2,
            Chooser::ListName,
            QStringLiteral("xm"),
            QStringLiteral("mc"),
            QStringLiteral("名称")};
}

w_xt_dmb::w_xt_dmb(Session& session, QWidget* parent)
    : CodeListWindow(session, listDef(QStringLiteral("标准代码")), parent) {}

w_xt_dmb::w_xt_dmb(Session& session, const QString& list, QWidget* parent)
    : CodeListWindow(session, listDef(list), parent), m_only(list) {}

QStringList w_xt_dmb::listNames() {
    // A window limited to one list returns here without reading the table, so the filter below
    // does not apply to it.
    if (!m_only.isEmpty()) return {m_only};
    QStringList names;
    for (const char* n : kKnownLists) names << QString::fromUtf8(n);
    for (const Values& r :
         session().sqlca.selectAll(QStringLiteral("SELECT DISTINCT xm FROM xt_dmb ORDER BY xm"))) {
        const QString n = r.value(0).toString().trimmed();
        // Fixed names come first in their own order, then stored names sorted by the query; a name
        // in both appears once.
        if (!n.isEmpty() && !ownWindowList(n) && !names.contains(n)) names << n;
    }
    return names;
}

void w_xt_dmb::fillNewRow(long row) { dw_1->setItem(row, QStringLiteral("lb"), QStringLiteral("系统")); }

// Uses are looked up only for the two lists named here. A code of another list reports none, so a
// list whose codes are stored elsewhere needs its own branch.
QStringList w_xt_dmb::usesOf(const QString& code) {
    if (is_key == u"职位名称")
        return usingRows(QStringLiteral("员工"),
                         QStringLiteral("SELECT fwyh, fwyxm FROM cy_fwyk WHERE zwjb = ? ORDER BY fwyh"),
                         {code});
    if (is_key == u"会员类别")
        return usingRows(QStringLiteral("会员"),
                         QStringLiteral("SELECT yzbm, xm FROM cy_hyzl WHERE hylx = ? ORDER BY yzbm"), {code});
    return {};
}

}  // namespace pelmo
