/*
 * Keeps the work shifts with two views in one box: dw_1 lists the shifts, dw_2 holds the one shown
 * or edited, and showForm() switches between them. ii_action tells viewing (0) from adding (1) and
 * changing (2), and Esc leaves the form only at 0. Adding and changing fill dw_2; cb_ok_clicked()
 * checks and saves it, and both OK and Cancel end in backToList(), which ends the edit. Deleting
 * works on dw_1 directly, so the two views are saved separately.
 */
#include "attendance/setup/w_kq_bcsj.h"

#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");
const QString kCode = QStringLiteral("bcbh");
const QString kPunches = QStringLiteral("dkcs");

/// The label of a period time ("tsb2" is "上班<2>:"); empty for other columns.
QString periodLabel(const QString& column) {
    if (column.size() != 4 || (!column.startsWith(u"tsb") && !column.startsWith(u"txb"))) return QString();
    return (column.startsWith(u"tsb") ? QStringLiteral("上班<%1>:") : QStringLiteral("下班<%1>:"))
        .arg(column.at(3));
}

/// A period time as typed ("08:30", "0830"): four digits hhmm of a time of day, or empty.
bool isPeriodTime(const QString& typed) {
    // Separators are skipped and the digits judged: "08:30" gives "0830" and passes, "8:30" gives
    // three digits and fails, "2460" fails on hour 24. Text without a digit counts as empty, since
    // a shift need not use all its periods.
    QString digits;
    for (QChar c : typed)
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) return true;
    if (digits.size() != 4) return false;
    return digits.left(2).toInt() <= 23 && digits.mid(2).toInt() <= 59;
}

// When the query gives no value the count is taken as 0, so the number passes as free and the save
// itself decides.
bool numberTaken(Transaction& tr, const QString& bcbh) {
    return tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM kq_bcsj WHERE bcbh = ?"), {bcbh})
               .value_or(Value(0))
               .toInt() > 0;
}

}  // namespace

w_kq_bcsj::w_kq_bcsj(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("班次时间"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_kq_bcsj"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_kq_bcsj_w"));

    st_title->setTextColor(Qt::red);
    st_title->setTextSize(16, true);
    auto* bar = new QHBoxLayout(gb_4);
    bar->addWidget(st_title);
    bar->addStretch(1);
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_quit}) bar->addWidget(b);
    auto* views = new QVBoxLayout(gb_2);
    views->addWidget(dw_1);
    views->addWidget(dw_2);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_4);
    all->addWidget(gb_2, 1);

    editor.attach(dw_1);
    editor.setButtons({cb_add, cb_modi, cb_dele, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    editor.setCodeColumn(kCode);
    // The list is never edited: Enter shows its shift, and the highlight follows the current row always.
    kqdialog::openRowsInForm(*dw_1, [this] { viewCurrent(); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
    dw_2->onKey([this](int vk, int) -> long { return dw_2_key(vk); });

    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    cb_quit->onClicked([this] { close(); });
}

void w_kq_bcsj::open() {
    st_title->setText(QStringLiteral("班次时间"));
    f_resize(*this);
    // Both views need the transaction before anything is retrieved; the form starts empty and
    // hidden behind the list.
    dw_1->setTransObject(&session().sqlca);
    dw_2->setTransObject(&session().sqlca);
    dw_2->reset();
    showForm(false);
    editor.open();
}

void w_kq_bcsj::key(int vk, int) { ListEditor::windowKey(*this, vk, cb_quit); }

void w_kq_bcsj::showForm(bool form) {
    dw_1->setVisible(!form);
    dw_2->setVisible(form);
}

void w_kq_bcsj::viewCurrent() {
    const long row = dw_1->getRow();
    if (row < 1) return;
    // Remembered so that Esc can find this shift in the list again. ii_action is not touched: the
    // form is only being viewed.
    is_bcbh = dw_1->getItemString(row, kCode);
    dw_2->retrieve({is_bcbh});
    showForm(true);
    dw_2->setFocus();
}

void w_kq_bcsj::cb_add_clicked() {
    dw_1->retrieve();
    // The form must hold just the new row, because cb_ok_clicked() saves the whole of dw_2.
    dw_2->reset();
    const long row = dw_2->insertRow(0);
    if (row < 1) {
        cb_add->setFocus();
        return;
    }
    dw_2->setRow(row);
    dw_2->setColumn(kCode);
    showForm(true);
    dw_2->setFocus();
    wf_cb_disable();
    // From here Esc no longer leaves the form; OK or Cancel ends the edit.
    ii_action = 1;
}

void w_kq_bcsj::cb_modi_clicked() {
    if (dw_1->rowCount() < 1) return;
    const QString bcbh = dw_1->getItemString(dw_1->getRow(), kCode);
    if (bcbh.trimmed().isEmpty()) {
        cb_modi->setFocus();
        return;
    }
    // The form is read from the database by number, not copied from the list row, so the change
    // starts from the shift as stored now.
    dw_2->retrieve({bcbh});
    dw_2->setColumn(kCode);
    showForm(true);
    dw_2->setFocus();
    wf_cb_disable();
    ii_action = 2;
}

void w_kq_bcsj::backToList() {
    editor.endEdit();
    showForm(false);
    cb_add->setFocus();
}

void w_kq_bcsj::cb_ok_clicked() {
    // Moves the typing still in the current field into the row; when that is refused, the form
    // stays open and nothing is saved.
    if (dw_2->acceptText() != 1) return;
    const long row = dw_2->getRow() >= 1 ? dw_2->getRow() : 1;
    if (dw_2->rowCount() >= 1) {
        const QString bcbh = dw_2->getItemString(row, kCode).trimmed();
        const ItemStatus st = dw_2->getItemStatus(row, QString());
        // A row not yet stored has no earlier number to compare with, so its number is looked up
        // in any case. A stored shift is looked up only when its number changed: "03" left as it
        // is would find its own row and be refused as a repeat, while "03" changed to "05" must be
        // checked.
        const bool added = st == ItemStatus::New || st == ItemStatus::NewModified;
        if (bcbh.isEmpty() && added) {
            // With no row left the punch count below is skipped, the save has no new row to insert
            // and the window goes back to the list.
            dw_2->reset();  // a new shift without a number is dropped: nothing to write
        } else if (bcbh.isEmpty()) {
            // A stored shift is deleted by its delete button, never by leaving its number empty.
            messageBox(kTitle, QStringLiteral("班次编号不能为空!!!"));
            dw_2->setColumn(kCode);
            dw_2->setFocus();
            return;
        } else if ((added ||
                    bcbh != dw_2->dataStore()->getItem(row, kCode, Buffer::Primary, true).toString()) &&
                   numberTaken(session().sqlca, bcbh)) {
            // Said here by its name rather than as the database's refusal of the whole save.
            messageBox(kTitle, QStringLiteral("编码不能重复!!!"));
            dw_2->setColumn(kCode);
            dw_2->setFocus();
            return;
        }
    }
    // A shift whose punches per day are left empty would take every day as attended without a punch:
    // it expects one punch for each period time entered.
    if (dw_2->rowCount() >= 1 && dw_2->getItem(row, kPunches).isNull()) {
        // Counts the filled ones of tsb1 to tsb5 and txb1 to txb5. A shift with tsb1, txb1, tsb2
        // and txb2 gets 4; the most is 10. With none filled the column stays null, and a count the
        // user entered, even 0, is never replaced.
        int times = 0;
        for (int i = 1; i <= 5; ++i)
            for (const char* side : {"tsb", "txb"})
                if (!dw_2->getItemString(row, QString::fromLatin1(side) + QString::number(i))
                         .trimmed()
                         .isEmpty())
                    ++times;
        if (times > 0) dw_2->setItem(row, kPunches, times);
    }
    // After a failure what was typed stays in the form, still being edited: a second press saves it. A
    // shift another workstation changed meanwhile is shown again as it is stored.
    if (saveTelling(session().sqlca, {dw_2->dataStore()}) == FormSave::Failed) return;
    // Reached on any outcome but a failure, so the list is shown again also when another
    // workstation's change won.
    backToList();
}

// Nothing typed is written; the rows left in dw_2 are replaced by the next reset or retrieve.
void w_kq_bcsj::cb_cancel_clicked() { backToList(); }

void w_kq_bcsj::cb_dele_clicked() {
    editor.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this](long row) {
            // The row leaves the list's buffer first and the save then carries the deletion to the
            // database. If deleteRow() fails, the save is not tried.
            return dw_1->deleteRow(row) && saveStep(session().sqlca, {dw_1->dataStore()}).ok;
        },
        cb_dele);
}

// The result decides what becomes of the typing: 0 accepts it, 1 refuses it and 2 keeps the value
// already in the row.
int w_kq_bcsj::dw_2_itemchanged(long row, const QString& column, const QString& data) {
    if (column == kCode) {
        const QString typed = data.trimmed();
        // Pads to two characters: "5" is stored as "05", an emptied number as "00", and "123"
        // stays. The padded text is set here, so 2 must be returned or the raw typing would
        // overwrite it.
        dw_2->setItem(row, kCode, typed.size() < 2 ? QString(2 - typed.size(), u'0') + typed : typed);
        dw_2->setColumn(kCode);
        dw_2->setFocus();
        return 2;
    }
    const QString label = periodLabel(column);
    // An empty label means the column is no period time and is not checked. For tsb2 the message
    // begins with "上班<2>:".
    if (!label.isEmpty() && !isPeriodTime(data)) {
        messageBox(kTitle, label + QStringLiteral("时间不正确!!!"));
        return 1;
    }
    return 0;
}

long w_kq_bcsj::dw_2_key(int vk) {
    // While a shift is added or changed Esc does nothing here, so an edit cannot be left with its
    // buttons and ii_action still set.
    if (vk != vk::Escape || ii_action != 0) return 0;
    // Looked up by number, because the row's position may have changed since it was shown. If no
    // shift was shown or it is gone, the first row becomes current.
    const long found =
        is_bcbh.isEmpty()
            ? 0
            : dw_1->find([this](const RowRef& r) { return r.str(kCode) == is_bcbh; }, 1, dw_1->rowCount());
    showForm(false);
    if (dw_1->rowCount() >= 1) dw_1->setRow(found > 0 ? found : 1);
    dw_1->setFocus();
    return 1;
}

}  // namespace pelmo
