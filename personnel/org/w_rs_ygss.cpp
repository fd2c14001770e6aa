/*
 * Runs the dormitory window: a list view and a form view share one list and form editor, and most
 * button handlers only pass the click on to it. The constructor attaches both views under the key
 * column before open() hands the editor the database connection. Copying is an add whose new row
 * is filled from the stored record, and a changed number is normalised on its way into the form.
 */
#include "personnel/org/w_rs_ygss.h"

#include "base/functions/f_resize.h"
#include "personnel/org/editor_frame.h"
#include "runtime/app/session.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"

namespace pelmo {

namespace {
// The key column: it ties the list row to the form, to the copy query and to the item change
// check.
const QString kNumber = QStringLiteral("ssbh");

bool isDigits(const QString& s) {
    // An empty text is no number, so normaliseNumber() does not pad a blank entry to "0000" and
    // cb_modi_clicked() does not open one.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}
}  // namespace

w_rs_ygss::w_rs_ygss(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    st_title = create<StaticText>(QStringLiteral("st_title"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_copy = create<Button>(QStringLiteral("cb_copy"), QStringLiteral("&P 复制"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_rs_ssmc"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_rs_ssmc_w"));
    setWindowTitle(QStringLiteral("员工宿舍"));
    layOutEditor(*this, gb_2, st_title, gb_4, {cb_add, cb_modi, cb_dele, cb_copy, cb_ok, cb_cancel, cb_quit},
                 {dw_1, dw_2});

    m_editor.attach(dw_1, dw_2, kNumber);
    m_editor.setButtons({cb_add, cb_modi, cb_dele, cb_copy, cb_quit}, {cb_ok, cb_cancel}, cb_add);

    connectEditorButtons(*this);
    // cb_copy belongs to this class and not to EditorButtons, so connectEditorButtons() does not
    // know it and its click is connected here.
    cb_copy->onClicked([this] { cb_copy_clicked(); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
}

QString w_rs_ygss::normaliseNumber(const QString& typed) {
    const QString v = typed.trimmed();
    // "7" becomes "0007"; "12345", "A1" and an empty entry stay as they are after trimming.
    return isDigits(v) && v.size() < 4 ? QString(4 - v.size(), u'0') + v : v;
}

void w_rs_ygss::open() {
    st_title->setText(QStringLiteral("员工宿舍"));
    f_resize(*this);
    m_editor.open(session().sqlca);
}

void w_rs_ygss::cb_add_clicked() { m_editor.add(); }

void w_rs_ygss::cb_copy_clicked() {
    const long row = dw_1->getRow();
    // Rows count from 1, so anything lower means that there is no current row to copy.
    if (row < 1) return;
    Values stored;
    session().sqlca.selectInto(
        QStringLiteral("SELECT ssmc, sslx, ldmc, cwsl, ssdz, lxdh, lxr FROM rs_ygss WHERE ssbh = ?"),
        {dw_1->getItemString(row, kNumber)}, stored);
    // The callback holds `stored` by reference, so it has to run before this method returns.
    m_editor.add([&](long r) {
        // A dormitory gone meanwhile gives empty texts and no beds; the note and the beds stay behind.
        static const char* const kCopied[] = {"ssmc", "sslx", "ldmc", "cwsl", "ssdz", "lxdh", "lxr"};
        // The names in kCopied must stay in the order of the SELECT: the loop pairs them by
        // position, and index 3, `cwsl`, is the one value stored as an integer.
        for (int i = 0; i < 7; ++i) {
            const Value v = stored.value(i);
            dw_2->setItem(r, QLatin1String(kCopied[i]), i == 3 ? Value(v.toInt()) : Value(v.toString()));
        }
        // The source's number is its key, so the copy starts without one.
        dw_2->setItem(r, kNumber, QString());
        dw_2->setItem(r, QStringLiteral("ssrs"), 0);
    });
}

void w_rs_ygss::cb_modi_clicked() {
    if (dw_1->rowCount() < 1) return;
    const QString number = dw_1->getItemString(dw_1->getRow(), kNumber).trimmed();
    // Only a number made of digits opens in the form; otherwise the focus goes to cb_modi and the
    // list stays.
    if (!isDigits(number)) {
        cb_modi->setFocus();
        return;
    }
    m_editor.modify(number);
}

void w_rs_ygss::cb_dele_clicked() { m_editor.remove(session().sqlca, cb_dele); }

void w_rs_ygss::cb_ok_clicked() { m_editor.confirm(session().sqlca, session().gs_pname); }

void w_rs_ygss::cb_cancel_clicked() { m_editor.cancel(); }

long w_rs_ygss::dw_2_itemchanged(long row, const QString& column, const QString& data) {
    if (column.trimmed() != kNumber) return 0;
    // The normalised number is written here, so the answer is 2 and not the 0 given for columns
    // left as typed.
    dw_2->setItem(row, kNumber, normaliseNumber(data));
    dw_2->setColumn(kNumber);
    dw_2->setFocus();
    return 2;
}

}  // namespace pelmo
