/*
 * Runs the permission level window: editing levels, editing one level's items, and opening or
 * clearing its rights. `ii_action` steers it, since the confirm button saves the items in state 3
 * and the levels in states 1 and 2. Saves and deletes go through the access functions, which
 * report a refusal as text that is shown here. After a successful save or a cancel, reloadList()
 * leads back to browsing; after most failed saves the edit stays open.
 */
#include "frontdesk/access/w_mf_czqx.h"

#include "base/accounts/builtin_accounts.h"
#include "frontdesk/access/access_rules.h"
#include "frontdesk/access/access_save.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
const QString kSystem = QStringLiteral("系统");
}  // namespace

w_mf_czqx::w_mf_czqx(Session& session, QWidget* parent)
    : AccessWindow(session, QStringLiteral("权限级别"), parent) {
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_qx = create<Button>(QStringLiteral("cb_qx"), QStringLiteral("&G权限"));
    cb_xm = create<Button>(QStringLiteral("cb_xm"), QStringLiteral("&X项目"));
    cb_sx = create<Button>(QStringLiteral("cb_sx"), QStringLiteral("&R刷新"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("Esc 退出"));
    // The buttons must exist by now. The second list is the Tab order, which differs from the
    // order on screen: `cb_qx` comes after `cb_ok`. The third holds the browse buttons, so confirm
    // and cancel are absent from it.
    build(QStringLiteral("d_xt_czqx"),
          {cb_add, cb_modi, cb_dele, cb_qx, cb_xm, cb_sx, cb_ok, cb_cancel, cb_esc},
          {cb_add, cb_modi, cb_dele, cb_xm, cb_sx, cb_ok, cb_qx, cb_cancel, cb_esc},
          {cb_add, cb_modi, cb_dele, cb_qx, cb_xm, cb_sx, cb_esc}, QStringLiteral("bm"));

    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_qx->onClicked([this] { cb_qx_clicked(); });
    cb_xm->onClicked([this] { cb_xm_clicked(); });
    cb_sx->onClicked([this] { cb_sx_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { reloadList(); });
    cb_esc->onClicked([this] { close(); });

    editor.setCodeColumn(QStringLiteral("bm"));
    editor.onNewRow([this](long row, bool appended) {
        // The flag is turned round: an appended row gets blank texts, any other new row gets the
        // date and time.
        stampNewRow(row, !appended);
        return true;
    });
    dw_1->onItemChanged(
        [this](long row, const QString& c, const QString& d) -> long { return dw_1_itemchanged(row, c, d); });
    dw_2->onRowFocusChanged([this](long row) { dw_2_rowfocuschanged(row); });
    dw_2->onClicked([this](long row, const QString& object) { dw_2_clicked(row, object); });
}

// `is_xmlb` is written into new and recoded rows, so it must be set before the first edit; the
// opening itself does not use it.
void w_mf_czqx::open() {
    openLists();
    is_xmlb = access::levelListName();
}

// Item editing leaves `dw_2` writable, so it is locked again before the editor ends the edit.
void w_mf_czqx::reloadList() {
    dw_2->setReadOnly(true);
    editor.endEdit();
}

// Without the date, `sm` and `jb` are blanked instead. The date may be missing here because
// saveLevels() stamps the rows again on confirm.
void w_mf_czqx::stampNewRow(long row, bool withDate) {
    dw_1->setItem(row, QStringLiteral("lb"), kSystem);
    dw_1->setItem(row, QStringLiteral("xm"), is_xmlb);
    if (withDate) {
        dw_1->setItem(row, QStringLiteral("czrq"), datetext::today());
        dw_1->setItem(row, QStringLiteral("czsj"), datetext::nowTime());
    } else {
        dw_1->setItem(row, QStringLiteral("sm"), QString());
        dw_1->setItem(row, QStringLiteral("jb"), QString());
    }
    dw_1->setItem(row, QStringLiteral("bz"), QString());
}

void w_mf_czqx::cb_add_clicked() { editor.add(); }

void w_mf_czqx::cb_modi_clicked() {
    if (!editor.modify()) cb_modi->setFocus();
}

void w_mf_czqx::cb_dele_clicked() {
    QString refused;
    // The delete runs inside removeCurrent() and fills `refused` by reference; the text is shown
    // after it returns. It stays empty when the delete was not carried out or failed for another
    // reason.
    editor.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this, &refused](long row) {
            return access::deleteLevel(*dw_1->dataStore(), row, session().sqlca, &refused);
        },
        cb_dele);
    if (!refused.isEmpty()) messageBox(kTitle, refused, Icon::Exclamation);
}

void w_mf_czqx::cb_ok_clicked() {
    Transaction& sqlca = session().sqlca;
    DataView* edited = ii_action == 3 ? dw_2 : dw_1;
    // acceptText() takes the entry still being typed into the list; if the entry is not accepted,
    // saving would miss it, so the confirm stops.
    if (ii_action == 0 || edited->acceptText() != 1) return;
    QString repeated;
    QString refused;
    const bool saved = ii_action == 3 ? access::saveLevelItems(*dw_2->dataStore(), sqlca, datetext::today(),
                                                               datetext::nowTime())
                                      : access::saveLevels(*dw_1->dataStore(), sqlca, datetext::today(),
                                                           datetext::nowTime(), &repeated, &refused);
    // The causes are tried from the most specific to the least. A row changed elsewhere is the one
    // case that discards the edit. `repeated` and `refused` are filled only by saveLevels(), so a
    // failed item save falls through to the database message, and the general text appears when
    // tellSaveFailure() had nothing to tell.
    if (!saved) {
        // A row another workstation changed meanwhile is not written over: the lists are read again.
        if (tellRowChanged(*edited->dataStore())) return reloadList();
        // Nothing was kept; what was typed stays, still being edited, so that a second press saves it.
        if (!repeated.isEmpty()) {
            editor.refuseStoredRepeat(QStringLiteral("bm"), repeated);
        } else if (!refused.isEmpty()) {
            messageBox(kTitle, refused, Icon::Exclamation);
        } else if (!tellSaveFailure(sqlca)) {
            edited->showRefusedItem();
            messageBox(kTitle, QStringLiteral("数据保存失败，输入数据无效!!!"));
        }
        return;
    }
    reloadList();
}

void w_mf_czqx::cb_xm_clicked() {
    const long row = dw_1->getRow();
    if (row <= 0) return;
    const QString code = dw_1->getItemString(row, QStringLiteral("bm")).trimmed();
    if (code.isEmpty()) return;
    // 0 is no failure: the level may have its item list already. Only a negative result stops
    // here.
    if (access::ensureLevelItems(session().sqlca, code) < 0) {
        // Editing an empty list would look as if the level had no items.
        messageBox(kTitle, QStringLiteral("授权项目生成失败，原记录保持不变!!!"), Icon::Exclamation);
        return;
    }
    dw_2->retrieve({access::itemListName(code)});
    dw_2->setReadOnly(false);
    // Code and name come from the template, so they stay locked while the other columns are
    // edited.
    dw_2->setProtected(QStringLiteral("bm"), true);
    dw_2->setProtected(QStringLiteral("mc"), true);
    dw_2->setFocus();
    wf_cb_disable();
    // Set after wf_cb_disable(), as the editor shares this variable. Without the 3,
    // cb_ok_clicked() would save the level list and leave the edited items unsaved.
    ii_action = 3;
}

void w_mf_czqx::cb_qx_clicked() {
    if (dw_1->rowCount() < 1) return;
    const long row = dw_1->getRow();
    const QString code = dw_1->getItemString(row, QStringLiteral("bm"));
    if (!code.trimmed().isEmpty()) {
        // The opened windows get no parameter, so the level is placed in the session's `gs_find`
        // before either is opened.
        str_data& gs_find = session().gs_find;
        gs_find.scode = code;
        gs_find.sname = dw_1->getItemString(row, QStringLiteral("mc"));
        gs_find.sfilter = dw_1->getItemString(row, QStringLiteral("czy"));
        // Only rows of the current business type count, so a level with rights for another type
        // still gets `w_mf_menu` first. A failed count (-1) is treated like none.
        if (access::countRights(session().sqlca, code, session().gs_ywbh) <= 0)
            openWindow(QStringLiteral("w_mf_menu"));
        openWindow(QStringLiteral("w_xt_ygqx"));
    }
    dw_1->retrieve();
    // The highlight only: the focus stays with the rights window just opened.
    if (row >= 1 && row <= dw_1->rowCount()) dw_1->highlightRow(row);
}

void w_mf_czqx::cb_sx_clicked() {
    if (dw_1->rowCount() < 1) return;
    const long row = dw_1->getRow();
    const QString code = dw_1->getItemString(row, QStringLiteral("bm"));
    if (!code.trimmed().isEmpty() && messageBox(kTitle, QStringLiteral("确实要刷新操作权限吗？"),
                                                Icon::Question, Buttons::YesNo, 2) == 1) {
        const long cleared = access::clearLevelRights(session().sqlca, code);
        // -2 has to be tested before the general negative case, or the administrator text would
        // never appear. Zero rows deleted counts as success.
        if (cleared == -2)
            messageBox(kTitle, noAdministratorLeftText(), Icon::Exclamation);
        else if (cleared < 0)
            messageBox(kTitle, QStringLiteral("权限刷新失败，原记录保持不变!!!"), Icon::Exclamation);
        else
            messageBox(kTitle, QStringLiteral("权限已经刷新完毕，请重新分配权限!!!"));
    }
    if (row > 0)
        editor.highlight(row);
    else
        cb_dele->setFocus();
}

// Returns 0 where the entry is left as it is (another column, or a blank code) and 2 where this
// method has dealt with the cell itself. The code is therefore written by setItem(): " 05 " is
// stored as "05". A repeat refused by the editor also returns 2, with nothing written here.
int w_mf_czqx::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    const QString typed = data.trimmed();
    if (row <= 0 || column.trimmed() != u"bm" || typed.isEmpty()) return 0;
    if (isReservedAccountCode(typed)) {
        // The rights writer gives a built-in code every right: no level takes one.
        messageBox(kTitle, access::reservedCodeText(QStringLiteral("级别编码"), typed), Icon::Exclamation);
        dw_1->setItem(row, QStringLiteral("bm"), QString());
        dw_1->setColumn(QStringLiteral("bm"));
        dw_1->setFocus();
        return 2;
    }
    if (!editor.refuseRepeat(row, QStringLiteral("bm"), typed)) {
        dw_1->setItem(row, QStringLiteral("bm"), typed);
        dw_1->setItem(row, QStringLiteral("xm"), is_xmlb);
    }
    return 2;
}

void w_mf_czqx::dw_2_rowfocuschanged(long row) {
    // Outside browsing the highlight is left alone, so that moving through the items while editing
    // does not change it.
    if (ii_action != 0 || row < 1) return;
    dw_2->highlightRow(row);
}

// Column headings are recognised by the ending "_t": "mc_t" gives the column `mc`, and clicks on
// other objects do nothing.
void w_mf_czqx::dw_2_clicked(long row, const QString& object) {
    Q_UNUSED(row);
    if (!object.endsWith(QLatin1String("_t"), Qt::CaseInsensitive)) return;
    const QString column = object.left(object.size() - 2);
    if (column.compare(QLatin1String("jb"), Qt::CaseInsensitive) == 0) {
        // Rows are flipped one by one, not set alike: "1", "0" and blank become "0", "1" and "1".
        for (long r = 1; r <= dw_2->rowCount(); ++r)
            dw_2->setItem(r, QStringLiteral("jb"),
                          dw_2->getItemString(r, QStringLiteral("jb")) == u"1" ? QStringLiteral("0")
                                                                               : QStringLiteral("1"));
        return;
    }
    // One flag serves all sortable columns, so the direction alternates from click to click even
    // between columns: if `bm` was just sorted ascending, `mc` is sorted descending next.
    const QString order = column + (ib_flag ? QStringLiteral(" A") : QStringLiteral(" D"));
    ib_flag = !ib_flag;
    dw_2->setSort(order);
    dw_2->sort();
}

}  // namespace pelmo
