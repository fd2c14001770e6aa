/*
 * Passes days and answers between openers and dialogs through the fields of one `str_data`, and
 * fills and reads the dialogs' code lists. The same `sname` and `svalue` carry the offered days in
 * and are emptied for the answer, so their order of use matters. A list entry is the text "[code]
 * name", and the code is cut out of that text again, so filling and reading depend on the same
 * brackets.
 */
#include "base/dialogs/kq_dialog.h"

#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/codeitem.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

#include <QPalette>

namespace pelmo::kqdialog {

void clearAnswer(str_data& g) {
    g.scode.clear();
    g.sname.clear();
    g.svalue.clear();
    g.sfilter.clear();
    g.wtitle.clear();
    g.dwname.clear();
}

// Clearing comes first, as it would wipe the two days if it ran after them.
void offerDays(str_data& g, const QDate& from, const QDate& to) {
    clearAnswer(g);
    g.sname = datetext::date(from);
    g.svalue = datetext::date(to);
}

// Each day is judged alone: "20261130" is parsed, while a text of another length or eight
// characters that are no date give `fallback`.
std::pair<QDate, QDate> offeredDays(const str_data& g, const QDate& fallback) {
    const auto day = [&](const QString& text) {
        const QDate d = text.trimmed().size() == 8 ? datetext::toDate(text.trimmed()) : QDate();
        return d.isValid() ? d : fallback;
    };
    return {day(g.sname), day(g.svalue)};
}

void paint(Window& dialog) {
    QPalette p = dialog.palette();
    p.setColor(QPalette::Window, QColor(128, 0, 0));
    p.setColor(QPalette::WindowText, QColor(0, 255, 0));
    dialog.setPalette(p);
    dialog.setAutoFillBackground(true);
}

void fillCodes(DropDownListBox& list, Transaction& tr, const QString& sql) {
    list.reset();
    list.setSorted(true);
    // checkChosen() relies on this entry: a total of 1 means there is nothing to choose.
    list.addItem(QString());
    const auto cursor = tr.declare(sql);
    if (!cursor) return;
    Values row;
    while (cursor->fetch(row) == 0)
        list.addItem(codeitem::format(row.value(0).toString(), row.value(1).toString()));
    cursor->close();
}

// In "[012] Early" the "]" is at 4, so mid(1, 3) gives "012"; no "]", or one at 0, gives the empty
// text.
QString chosenCode(const DropDownListBox& list) {
    const QString text = list.text().trimmed();
    const qsizetype pos = text.indexOf(u']');
    if (pos < 1) return QString();
    return text.mid(1, pos - 1);
}

bool checkChosen(DropDownListBox& list, const QString& chooseText, const QString& noneText) {
    if (list.text().trimmed().indexOf(u']') >= 0) return true;
    messageBox(QStringLiteral("系统提示"), list.totalItems() > 1 ? chooseText : noneText);
    list.setFocus();
    return false;
}

void openRowsInForm(DataView& list, const std::function<void()>& view) {
    list.onKey([view](int vk, int) -> long {
        if (vk != vk::Enter) return 0;
        view();
        return 1;
    });
    list.onDoubleClicked([view](long, const QString&) { view(); });
    list.onRowFocusChanged([&list](long row) {
        if (row >= 1 && list.rowCount() >= 1) list.highlightRow(row);
    });
}

}  // namespace pelmo::kqdialog
