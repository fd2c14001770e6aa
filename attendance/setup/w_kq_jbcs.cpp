/*
 * Edits the settings rows directly while guarding secret settings and those that decide rights.
 * refusal() is the one rule for guarded keys, asked while typing, in the row check and through
 * lockedText(). Values pass two further checks in order: first their form by checkSettingValue(),
 * then, for settings that hold a code, codeRefusal(). Typing is checked field by field in
 * dw_1_itemchanged(); checkRow() repeats the checks on the whole row, since code and value can be
 * entered in either order.
 */
#include "attendance/setup/w_kq_jbcs.h"

#include "base/schema/attendance_settings.h"
#include "base/settings/code_settings.h"
#include "base/settings/rights_settings.h"
#include "base/settings/secret_settings.h"
#include "base/settings/setting_values.h"
#include "base/settings/workstation.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/messagebox.h"

namespace pelmo {

namespace {
const QString kCode = QStringLiteral("dmbh");
const QString kDescription = QStringLiteral("dmmc");
const QString kValue = QStringLiteral("dmz");
}  // namespace

w_kq_jbcs::w_kq_jbcs(Session& session, QWidget* parent)
    : KqCodeListWindow(session,
                       {.title = QStringLiteral("基本参数"),
                        .view = QStringLiteral("d_kq_jbcs"),
                        .code = kCode,
                        .codeName = QStringLiteral("参数编码"),
                        .keepConfirmedRow = true},
                       QStringLiteral("&P 参数"), parent) {
    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_1_itemchanged(row, column, data);
    });
}

QString w_kq_jbcs::storedCode(const QString& typed) const {
    // The number test keeps a single letter or an empty code as typed; only text that reads as a
    // number and is one character long is padded.
    bool number = false;
    typed.toLongLong(&number);
    return number && typed.size() < 2 ? QStringLiteral("0") + typed : typed;
}

void w_kq_jbcs::open() {
    // Read once, so the rows added together carry the same moment.
    const QDateTime now = Clock::instance().now();
    // A failure adds nothing; the list shows what is there.
    saveStep(session().sqlca, [&] {
        return kqsetup::seedSettings(session().sqlca, now, session().gs_pname, nullptr,
                                     kqsetup::openingSettings());
    });
    // Opened after the seeding, so that the list already shows the rows just added.
    KqCodeListWindow::open();
}

void w_kq_jbcs::cb_prn_clicked() {
    const QDateTime now = Clock::instance().now();
    // Called without a list of keys, so all missing attendance settings are added, not just the
    // opening ones; values already set are kept.
    runWhileBrowsing(QStringLiteral("确实需要重新设定系统参数吗？"),
                     [&] { return kqsetup::seedSettings(session().sqlca, now, session().gs_pname); });
}

QString w_kq_jbcs::refusal(const QString& key) const {
    // Tested before the rights, because a secret is refused to every operator, whatever they may
    // change.
    if (secrets::isSecretKey(key))
        return QStringLiteral("参数 %1 是保密参数，不能在这里设定!!!").arg(key.trimmed());
    if (isRightsSetting(key) && !mayChangeRightsSettings(session()))
        return QStringLiteral("参数 %1 决定操作权限，只有可以使用[系统参数]的用户才能修改!!!")
            .arg(key.trimmed());
    return QString();
}

QString w_kq_jbcs::codeRefusal(const QString& key, const QString& description, const QString& value) {
    // Names the setting in the message: key "07" with description "X" gives "参数 07(X)", without
    // one "参数 07".
    const QString name = description.trimmed().isEmpty()
                             ? QStringLiteral("参数 %1").arg(key.trimmed())
                             : QStringLiteral("参数 %1(%2)").arg(key.trimmed(), description.trimmed());
    return codesettings::refusal(session().sqlca, key, name, value, workstationVenue(session()));
}

int w_kq_jbcs::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    if (row >= 1) {
        // A row of a guarded setting takes no typing; nor does a code take a guarded key.
        QString why = refusal(dw_1->dataStore()->getItem(row, kCode, Buffer::Primary, true).toString());
        // The stored code was tested first: a row that was guarded when read stays guarded even
        // after its code is changed.
        if (why.isEmpty()) why = refusal(dw_1->getItemString(row, kCode));
        // Tested in the form it would be stored in: "7" is judged as "07", so leaving out the zero
        // does not get past a guarded key.
        if (why.isEmpty() && column == kCode) why = refusal(storedCode(data.trimmed()));
        if (!why.isEmpty()) {
            messageBox(QStringLiteral("系统信息"), why, Icon::Exclamation);
            // The typing is dropped, unlike the 1 returned below for a wrong value, which the user
            // may correct in place.
            return 2;
        }
        if (column == kValue) {
            // A setting that its readers take as a number, a date, a time or a code takes nothing else.
            const SettingValueCheck checked = checkSettingValue(dw_1->getItemString(row, kCode),
                                                                dw_1->getItemString(row, kDescription), data);
            const QString why = !checked.refusal.isEmpty()
                                    ? checked.refusal
                                    : codeRefusal(dw_1->getItemString(row, kCode),
                                                  dw_1->getItemString(row, kDescription), checked.value);
            if (!why.isEmpty()) {
                messageBox(QStringLiteral("系统信息"), why, Icon::Exclamation);
                return 1;  // the typing stays, the cursor in it
            }
            if (checked.value == data) return 0;
            // The check may hand back the value in another form than typed. That form is put in
            // the row, and 2 keeps the typing from overwriting it.
            dw_1->setItem(row, kValue, checked.value);
            return 2;
        }
    }
    return CodeListWindow::dw_1_itemchanged(row, column, data);
}

QString w_kq_jbcs::checkRow(long row) {
    const DataStore& ds = *dw_1->dataStore();
    // Untouched rows are passed over, so a guarded or odd stored row does not block the saving of
    // others.
    if (ds.getItemStatus(row, QString()) == ItemStatus::NotModified) return QString();
    // Both the present and the stored code are asked, so a row can be moved neither to a guarded
    // key nor away from one.
    QString why = refusal(ds.getItemString(row, kCode));
    if (why.isEmpty()) why = refusal(ds.getItem(row, kCode, Buffer::Primary, true).toString());
    // A value typed, or one whose row was given another code, is checked as the code's; a stored value
    // left as it was stays whatever it holds.
    const auto changed = [&](const QString& column) {
        return !(ds.getItem(row, column) == ds.getItem(row, column, Buffer::Primary, true));
    };
    if (why.isEmpty() && (changed(kCode) || changed(kValue)))
        why = checkSettingValue(ds.getItemString(row, kCode), ds.getItemString(row, kDescription),
                                ds.getItemString(row, kValue))
                  .refusal;
    // A new code alone is enough to check again: a value that suited the old key may not suit the
    // new one.
    if (why.isEmpty() && (changed(kCode) || changed(kValue)))
        why = codeRefusal(ds.getItemString(row, kCode), ds.getItemString(row, kDescription),
                          ds.getItemString(row, kValue));
    return why;
}

QString w_kq_jbcs::lockedText(const QString& code) {
    // Deleting a guarded setting, or giving its row another code, changes it as much as a new value.
    return refusal(code);
}

}  // namespace pelmo
