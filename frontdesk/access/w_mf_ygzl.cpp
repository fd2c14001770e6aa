/*
 * Runs the operator account list as one edit session that ends in confirm or cancel. The
 * constructor builds the controls and hooks them to the editor, which carries out add, modify,
 * delete and confirm. Typed cells pass through dw_1_itemchanged, which normalises, completes or
 * refuses them. Confirm drops rows without a code, checks the levels, asks the initial passwords
 * and then saves, in that order. m_initialPasswords lives across these steps, keyed by account
 * code, until a save succeeds or cancel is pressed.
 */
#include "frontdesk/access/w_mf_ygzl.h"

#include "base/accounts/builtin_accounts.h"
#include "frontdesk/access/access_rules.h"
#include "frontdesk/access/access_save.h"
#include "frontdesk/access/w_mf_csmm.h"
#include "runtime/app/session.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
const QString kCode = QStringLiteral("yhbh");
}  // namespace

w_mf_ygzl::w_mf_ygzl(Session& session, QWidget* parent)
    : AccessWindow(session, QStringLiteral("用户帐号"), parent) {
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A增加"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M修改"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D删除"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O确认"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C取消"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("Esc退出"));
    // build takes the button pointers, so the buttons have to be created before this call.
    build(QStringLiteral("d_user"), {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_esc},
          {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_esc}, {cb_add, cb_modi, cb_dele, cb_esc},
          QStringLiteral("yhjb"));

    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] {
        // Passwords kept from a confirm that did not succeed are dropped here. Left in place, a
        // new account later given the same code would be saved with the old entry, because
        // askInitialPasswords skips codes it already holds.
        m_initialPasswords.clear();
        editor.endEdit();
    });
    cb_esc->onClicked([this] { close(); });

    editor.setCodeColumn(kCode, QStringLiteral("yhbh"));
    editor.onNewRow([this](long row, bool) {
        setDefaults(row);
        return true;
    });
    dw_1->onItemChanged(
        [this](long row, const QString& c, const QString& d) -> long { return dw_1_itemchanged(row, c, d); });
    dw_2->onRowFocusChanged([this](long row) {
        // Rows count from 1, so a smaller number means there is no row to highlight.
        if (row < 1) return;
        dw_2->highlightRow(row);
    });
}

void w_mf_ygzl::open() { openLists(); }

void w_mf_ygzl::setDefaults(long row) {
    // The password comes at confirm, typed by the administrator for this account alone. The level and
    // the venue stay empty until they are chosen: no level or venue "0" exists.
    for (const char* c : {"zkbz", "jzbz", "ccbz", "zpbz"})
        dw_1->setItem(row, QString::fromLatin1(c), QStringLiteral("0"));
}

// The outer trim removes the blank left by a missing name: code "0012" without a name gives "用户
// 0012".
QString w_mf_ygzl::accountOf(long row) const {
    const DataStore& ds = *dw_1->dataStore();
    return (QStringLiteral("用户 ") + ds.getItemString(row, kCode).trimmed() + u' ' +
            ds.getItemString(row, QStringLiteral("yhxm")).trimmed())
        .trimmed();
}

void w_mf_ygzl::refuseField(long row, const QString& column, const QString& why) {
    tell(accountOf(row) + QStringLiteral("：") + why);
    // The cursor is placed after the message, so the focus ends on the cell to correct.
    dw_1->setRow(row);
    dw_1->setColumn(column);
    dw_1->setFocus();
}

bool w_mf_ygzl::refuseWithoutLevel() {
    const DataStore& ds = *dw_1->dataStore();
    for (long r = 1; r <= ds.rowCount(); ++r) {
        // Only changed or new rows are checked, so a stored account that has no level does not
        // stop the saving of others.
        if (ds.getItemStatus(r, QString()) == ItemStatus::NotModified) continue;
        if (!ds.getItemString(r, QStringLiteral("yhjb")).trimmed().isEmpty()) continue;
        editor.highlight(r);
        refuseField(r, QStringLiteral("yhjb"), QStringLiteral("没有选择权限级别，不能保存!!!"));
        return true;
    }
    return false;
}

// Passwords already given stay when a later one is cancelled. With three new accounts and a cancel
// at the second, the first keeps its entry and the next confirm starts asking at the second.
bool w_mf_ygzl::askInitialPasswords() {
    DataStore& ds = *dw_1->dataStore();
    for (long r = 1; r <= ds.rowCount(); ++r) {
        const ItemStatus st = ds.getItemStatus(r, QString());
        const QString code = ds.getItemString(r, kCode);
        if ((st != ItemStatus::New && st != ItemStatus::NewModified) || m_initialPasswords.contains(code))
            continue;
        editor.highlight(r);
        const QString account = code + QLatin1Char(' ') + ds.getItemString(r, QStringLiteral("yhxm"));
        const std::optional<QString> stored = w_mf_csmm::ask(*this, account.trimmed());
        if (!stored) return false;
        m_initialPasswords.insert(code, *stored);
    }
    return true;
}

// The result says whether there was a reason to tell, so callers can use the call itself as the
// refusal test: an empty text means go on.
bool w_mf_ygzl::tell(const QString& why) {
    if (why.isEmpty()) return false;
    messageBox(kTitle, why, Icon::Exclamation);
    return true;
}

void w_mf_ygzl::cb_add_clicked() { editor.add(); }

void w_mf_ygzl::cb_modi_clicked() {
    if (dw_1->rowCount() < 1) return;
    const long row = dw_1->getRow();
    // A row without a code is not opened for modifying; the focus goes back to the button instead.
    if (dw_1->getItemString(row, kCode).trimmed().isEmpty()) {
        cb_modi->setFocus();
        return;
    }
    dw_1->retrieve();
    editor.modify(row);
}

void w_mf_ygzl::cb_dele_clicked() {
    const long row = dw_1->getRow();
    if (row >= 1 && !session().gs_pcode.isEmpty() && dw_1->getItemString(row, kCode) == session().gs_pcode) {
        // Without its own account the operator could not log in again.
        messageBox(kTitle, QStringLiteral("不能删除当前登录的用户!!!"), Icon::Exclamation);
        editor.highlight(row);
        return;
    }
    // Checked before removeCurrent, so the operator is not asked to confirm a deletion that is
    // refused anyway.
    if (row >= 1 && tell(access::refusedAccountDelete(*dw_1->dataStore(), row))) {
        editor.highlight(row);
        return;
    }
    // Filled by deleteAccount through the reference captured below and told once removeCurrent has
    // returned; it stays empty, and tell silent, when there was no refusal.
    QString refused;
    editor.removeCurrent(
        QStringLiteral("确实要删除当前用户吗？"),
        [this, &refused](long row) {
            return access::deleteAccount(*dw_1->dataStore(), row, session().sqlca, &refused);
        },
        cb_dele);
    tell(refused);
}

void w_mf_ygzl::cb_ok_clicked() {
    editor.confirm([this] {
        DataStore& ds = *dw_1->dataStore();
        // Blank rows go first; otherwise an added row left empty would be stopped for its missing
        // level or asked for a password.
        access::removeBlankCodeRows(ds, kCode);
        // The login takes the menu rights by the level: an account without one could open nothing.
        if (refuseWithoutLevel()) {
            editor.toldWhy();
            return false;
        }
        // A new account is saved only with the initial password its operator is told.
        if (!askInitialPasswords()) {
            editor.toldWhy();
            return false;
        }
        QString repeated;
        QString refused;
        if (access::saveAccounts(ds, session().sqlca, &repeated, &refused, m_initialPasswords)) {
            // Cleared only after a successful save. After a failed one the entries remain, so the
            // next confirm does not ask for them again.
            m_initialPasswords.clear();
            return true;
        }
        // A repeated code takes precedence over a refusal text, so at most one of the two is
        // reported.
        if (!repeated.isEmpty())
            editor.refuseStoredRepeat(kCode, repeated);
        else if (tell(refused))
            editor.toldWhy();
        return false;
    });
}

// Returns 0 for columns without a rule here and for an emptied code, 1 for an unknown level or
// venue, and 2 when this method has dealt with the cell itself. An emptied level or venue also
// returns 2, with nothing written.
int w_mf_ygzl::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    const QString typed = data.trimmed();
    const QString col = column.trimmed();
    Transaction& sqlca = session().sqlca;
    if (col == kCode) {
        const DataStore& ds = *dw_1->dataStore();
        const ItemStatus st = ds.getItemStatus(row, QString());
        const QString was = ds.getItem(row, kCode, Buffer::Primary, true).toString();
        // For an existing row the test is on the code it had, not on the typed one. Retyping the
        // same code is passed over silently, a different one is told, and in both cases nothing is
        // written. New rows have no earlier code to protect.
        if (st != ItemStatus::New && st != ItemStatus::NewModified && isBuiltInAccountCode(was)) {
            if (access::normaliseAccountCode(typed) != was) tell(access::builtInRenameText(was));
            return 2;
        }
        if (typed.isEmpty()) return 0;
        const QString code = access::normaliseAccountCode(typed);
        if (isReservedAccountCode(code)) {
            // Built-in status never comes from a code typed here.
            tell(access::reservedCodeText(QStringLiteral("用户编码"), code));
            dw_1->setItem(row, kCode, QString());
            dw_1->setColumn(kCode);
            dw_1->setFocus();
        } else if (!editor.refuseRepeat(row, kCode, code)) {
            // A password already given to the new account goes with it to its new code.
            const QString before = ds.getItemString(row, kCode);
            // The old code has to be read before setItem replaces it. If "0012" becomes "0015",
            // the entry moves to "0015"; without the move askInitialPasswords would ask again.
            if (before != code && m_initialPasswords.contains(before))
                m_initialPasswords.insert(code, m_initialPasswords.take(before));
            dw_1->setItem(row, kCode, code);
        }
        return 2;
    }
    if (col == u"yhjb") {
        if (!typed.isEmpty()) {
            if (const auto level = access::findLevel(sqlca, typed)) {
                // A numeric jb, say "80", puts 80 into zkl and turns zkbz on; with any other jb
                // both cells keep what they hold.
                if (access::isNumber(level->jb)) {
                    dw_1->setItem(row, QStringLiteral("zkl"),
                                  Value(Decimal::fromString(level->jb.trimmed())));
                    dw_1->setItem(row, QStringLiteral("zkbz"), QStringLiteral("1"));
                }
                // An empty xh or sm in the level leaves the flag already in the row.
                if (!level->xh.isEmpty()) dw_1->setItem(row, QStringLiteral("zpbz"), level->xh);
                if (!level->sm.isEmpty()) dw_1->setItem(row, QStringLiteral("ccbz"), level->sm);
                // The login takes the menu rights by this code.
                dw_1->setItem(row, QStringLiteral("yhjb"), level->code);
            } else {
                // The typing stays in the cell for correcting.
                refuseField(row, QStringLiteral("yhjb"),
                            QStringLiteral("权限级别 %1 不存在，请选择[基本设置]-[操作权限]中设定的级别!!!")
                                .arg(typed));
                return 1;
            }
        }
        dw_1->setColumn(QStringLiteral("yhjb"));
        dw_1->setFocus();
        return 2;
    }
    if (col == u"bmbh") {
        if (!typed.isEmpty()) {
            // A venue by its code (a number padded to two digits) or by its name.
            const QString code =
                access::findVenueCode(sqlca, access::normaliseVenueEntry(typed).value_or(typed));
            if (code.isEmpty()) {
                refuseField(
                    row, QStringLiteral("bmbh"),
                    QStringLiteral("企业编号 %1 不存在，请输入[基本设置]-[企业名称]中门店的编码或名称!!!")
                        .arg(typed));
                return 1;
            }
            // The cell receives the code that was found, so a venue typed by name is still stored
            // by its code.
            dw_1->setItem(row, QStringLiteral("bmbh"), code);
        }
        dw_1->setColumn(QStringLiteral("bmbh"));
        dw_1->setFocus();
        return 2;
    }
    return 0;
}

}  // namespace pelmo
