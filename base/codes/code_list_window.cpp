/*
 * Shows one code list in a grid and lets a clerk add, change and delete its rows, with columns,
 * texts and limits taken from a ListDef. The buttons lead to `editor`, which runs the editing
 * state, while the window adds the checks around it. Where the list has a chooser, `is_key` holds
 * the chosen venue or list name: it is the retrieval argument, it fills the key column of new rows
 * and it bounds the search for repeats, so the chooser is disabled during an edit. Confirming and
 * deleting both ask refusalText() first and both write through save().
 */
#include "base/codes/code_list_window.h"

#include "base/codes/code_lists.h"
#include "base/functions/f_resize.h"
#include "base/settings/workstation.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_mask.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");
// Rows named in a message about a code in use; the rest are counted.
constexpr int kNamedUses = 5;

}  // namespace

// Builds the controls and wires the handlers without reading any data; open() does that once the
// transaction is set.
CodeListWindow::CodeListWindow(Session& session, const ListDef& def, QWidget* parent)
    : Window(session, WindowKind::Sheet, parent), m_def(def) {
    setWindowTitle(def.title);
    st_title = create<StaticText>(QStringLiteral("st_title"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), def.view);

    st_title->setTextColor(Qt::red);
    st_title->setTextSize(16, true);
    auto* bar = new QHBoxLayout(gb_1);
    bar->addWidget(st_title);
    bar->addStretch(1);
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_quit}) bar->addWidget(b);
    auto* list = new QVBoxLayout(gb_2);
    // The chooser and its label are created only for lists that have one, which is why the
    // handlers test `ddlb_1` before they use it.
    if (def.chooser != Chooser::None) {
        st_1 = create<StaticText>(QStringLiteral("st_1"), def.chooser == Chooser::Venue
                                                              ? QStringLiteral("消费地点:")
                                                              : QStringLiteral("代码类别:"));
        ddlb_1 = create<DropDownListBox>(QStringLiteral("ddlb_1"));
        auto* choice = new QHBoxLayout;
        choice->addWidget(st_1);
        choice->addWidget(ddlb_1, 1);
        choice->addStretch(2);
        list->addLayout(choice);
        ddlb_1->onSelectionChanged([this](int) { ddlb_1_selectionchanged(); });
    }
    list->addWidget(dw_1, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_1);
    all->addWidget(gb_2, 1);

    editor.attach(dw_1);
    editor.setButtons({cb_add, cb_modi, cb_dele, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    cb_cancel->setGivesUpTyping(true);
    editor.setCodeColumn(def.code);
    // Passed as a callback, so each reading takes `is_key` as it is at that moment and not as it
    // was at construction.
    editor.setArguments([this] { return arguments(); });
    // The key column is set before fillNewRow() and fillAppendedRow() run, so both find the row
    // already under its venue or list name. The second runs only for a row added at the end.
    editor.onNewRow([this](long row, bool appended) {
        if (!m_def.keyColumn.isEmpty()) dw_1->setItem(row, m_def.keyColumn, is_key);
        fillNewRow(row);
        if (appended) fillAppendedRow(row);
        return true;
    });

    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    cb_quit->onClicked([this] { close(); });
    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_1_itemchanged(row, column, data);
    });
}

// The count of values depends on the chooser: none without one, otherwise `is_key` alone, even
// when it is empty. The view's retrieval has to expect the same.
Values CodeListWindow::arguments() const {
    return m_def.chooser == Chooser::None ? Values{} : Values{is_key};
}

// `is_key` must be settled before editor.open(), whose arguments come from it. A venue chooser
// starts on the workstation's venue, a list name chooser on the first name, or on an empty key
// when there are no names.
void CodeListWindow::open() {
    st_title->setText(m_def.title);
    f_resize(*this);
    Transaction& sqlca = session().sqlca;
    dw_1->setTransObject(&sqlca);
    if (m_def.chooser == Chooser::Venue) {
        is_key = workstationVenue(session());
        fillVenueList(*ddlb_1, sqlca, is_key);
        if (ddlb_1->text().isEmpty()) is_key.clear();  // a workstation venue that is not listed
    } else if (m_def.chooser == Chooser::ListName) {
        const QStringList names = listNames();
        for (const QString& n : names) ddlb_1->addItem(n);
        is_key = names.isEmpty() ? QString() : names.first();
        ddlb_1->setText(is_key);
    }
    editor.open();
}

void CodeListWindow::key(int vk, int) { ListEditor::windowKey(*this, vk, cb_quit); }

void CodeListWindow::ddlb_1_selectionchanged() {
    // During an edit the key stays, since the rows being edited were given the old one.
    if (editor.isEditing()) return;
    is_key = m_def.chooser == Chooser::Venue ? venueOfItem(ddlb_1->text()) : ddlb_1->text().trimmed();
    editor.open();
}

void CodeListWindow::cb_add_clicked() {
    if (m_def.chooser != Chooser::None && is_key.isEmpty()) {
        messageBox(kTitle, m_def.chooser == Chooser::Venue ? QStringLiteral("请先选择消费地点!!!")
                                                           : QStringLiteral("请先选择代码类别!!!"));
        return;
    }
    // The chooser is locked before the row is added and released again if add() refuses; otherwise
    // it stays locked until a save succeeds or the edit is cancelled.
    if (ddlb_1) ddlb_1->setEnabled(false);
    // Rows count from 1, so a smaller number means no current row, and the remembered code is then
    // empty.
    m_codeBeforeEdit = dw_1->getRow() >= 1 ? dw_1->getItemString(dw_1->getRow(), m_def.code) : QString();
    if (!editor.add() && ddlb_1) ddlb_1->setEnabled(true);
}

void CodeListWindow::cb_cancel_clicked() {
    // Back on the row the clerk was on: the one changed, or the one current before a row was added.
    editor.endEditOn(m_codeBeforeEdit);
    if (ddlb_1) ddlb_1->setEnabled(true);
}

void CodeListWindow::cb_modi_clicked() {
    if (dw_1->rowCount() < 1) return;
    const long row = dw_1->getRow();
    // A row without a code is not opened for modification; the focus just returns to the button.
    if (dw_1->getItemString(row, m_def.code).trimmed().isEmpty()) {
        cb_modi->setFocus();
        return;
    }
    if (ddlb_1) ddlb_1->setEnabled(false);
    // Taken before beforeModify() and modify(), while the row still shows its old code; cancelling
    // uses it to find the row again.
    m_codeBeforeEdit = dw_1->getItemString(row, m_def.code);
    beforeModify();
    editor.modify();  // the row chosen, wherever a reading again put it
}

// Pads a code of digits only with leading zeros to the list's width: with width 4, "7" becomes
// "0007", while "A7" and "12345" stay as typed. A width of 0 turns padding off.
QString CodeListWindow::storedCode(const QString& typed) const {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (m_def.codeWidth > 0 && typed.size() < m_def.codeWidth && digits.match(typed).hasMatch())
        return QString(m_def.codeWidth - typed.size(), QLatin1Char('0')) + typed;
    return typed;
}

// Answers 0 for another column, a row below 1 or a blank code, which are left to the grid. For a
// code it answers 2 in both cases, refused as a repeat or set here in its padded form, so the
// answer does not tell which happened.
int CodeListWindow::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    if (row < 1 || column != m_def.code) return 0;
    // A masked code ("08:30") is checked as it is stored ("0830").
    QString typed = data;
    // When the column has no mask, or the mask cannot parse the text, the text is taken as typed.
    if (const auto mask = dw_1->display()->mask(column))
        if (const auto stored = mask->parse(data)) typed = *stored;
    const QString code = storedCode(typed.trimmed());
    if (code.isEmpty()) return 0;
    if (!editor.refuseRepeat(row, m_def.code, code, m_def.repeatMessage))
        dw_1->setItem(row, m_def.code, code);
    return 2;
}

// An empty result means the code is free, and callers test for just that. The three values go into
// one arg() call, which fills the places in a single pass, so a "%1" inside a code or a name stays
// plain text.
QString CodeListWindow::inUseText(const QString& code, const QStringList& uses) const {
    if (uses.isEmpty()) return QString();
    return QStringLiteral("%1 %2 正在使用，不能删除或修改:\n%3!!!")
        .arg(m_def.codeName, code, uses.join(QLatin1Char('\n')));
}

// A locked code is refused without looking up its uses, so usesOf() runs only when lockedText()
// has nothing to say.
QString CodeListWindow::refusalText(const QString& code) {
    const QString locked = lockedText(code);
    return locked.isEmpty() ? inUseText(code, usesOf(code)) : locked;
}

// Expects four digits without a colon: "0830" and "2359" pass, "2400", "0860" and "830" do not.
bool CodeListWindow::isTime(const QString& hhmm) {
    static const QRegularExpression re(QStringLiteral("^([01]\\d|2[0-3])[0-5]\\d$"));
    return re.match(hhmm).hasMatch();
}

// completeRows() comes first, so what it fills in is there when the rows are stamped and written.
// Deleting saves through here too.
bool CodeListWindow::save() {
    completeRows();
    // Rows added or changed carry who changed them and when, where the list keeps that.
    DataStore* ds = dw_1->dataStore();
    const QStringList columns = ds->columnNames();
    if (columns.contains(QStringLiteral("czrq")) && columns.contains(QStringLiteral("czsj"))) {
        // Read once, so all rows of one save carry the same date and time.
        const QDateTime now = Clock::instance().now();
        for (long r = 1; r <= ds->rowCount(); ++r) {
            // Untouched rows are passed over; otherwise each save would put its own time and
            // operator on the whole list.
            if (ds->getItemStatus(r, QString()) == ItemStatus::NotModified) continue;
            ds->setItem(r, QStringLiteral("czrq"), datetext::date(now.date()));
            ds->setItem(r, QStringLiteral("czsj"), datetext::time(now.time()));
            if (columns.contains(QStringLiteral("czy")))
                ds->setItem(r, QStringLiteral("czy"), session().gs_pname);
        }
    }
    Transaction& sqlca = session().sqlca;
    QString repeated;
    const bool saved = saveStep(sqlca, {ds}, [&] {
                           // A code another workstation saved meanwhile, in any case, is a repeat too.
                           const auto code = storedRepeat(sqlca, *ds, ds->updateTable(), m_def.code,
                                                          m_def.keyColumn, Value(is_key));
                           // Three outcomes: no value stops the save without a repeat to report,
                           // an empty string lets it go on, and a code stops it and is kept for
                           // the message after saveStep() has returned.
                           if (code && !code->isEmpty()) repeated = *code;
                           return code && code->isEmpty();
                       }).ok;
    if (!saved && !repeated.isEmpty()) editor.refuseStoredRepeat(m_def.code, repeated);
    return saved;
}

// Lets a check name the column and return its message in one expression; cb_ok_clicked() reads the
// column afterwards to place the cursor.
QString CodeListWindow::wrongField(const QString& column, const QString& message) {
    m_wrongColumn = column;
    return message;
}

void CodeListWindow::cb_ok_clicked() {
    // Text still in the edit field has to reach the row first, or the checks below would see the
    // old value.
    if (dw_1->acceptText() != 1) return;
    if (const long row = editor.dropNewRowsWithoutCode()) {
        // A stored row goes by its delete button, never by an emptied code.
        messageBox(kTitle, m_def.codeName + QStringLiteral("不能为空!!!"));
        editor.highlight(row);
        dw_1->setColumn(m_def.code);
        return;
    }
    for (long r = 1; r <= dw_1->rowCount(); ++r) {
        QString wrong;
        // Cleared for each row, so a column is only used if this row's check named it.
        m_wrongColumn.clear();
        if (!m_def.name.isEmpty() && dw_1->getItemString(r, m_def.name).trimmed().isEmpty())
            wrong = wrongField(m_def.name, m_def.nameHeading + QStringLiteral("不能为空!!!"));
        if (wrong.isEmpty()) wrong = checkRow(r);
        if (!wrong.isEmpty()) {
            messageBox(kTitle, wrong, Icon::Exclamation);
            editor.highlight(r);
            // The cursor waits in the field the message names, not in the one typed last.
            if (!m_wrongColumn.isEmpty()) {
                dw_1->setColumn(m_wrongColumn);
                dw_1->setFocus();
            }
            return;
        }
    }
    // A changed code would leave the rows that use the old one without it.
    for (const CodeChange& c : ListEditor::changedCodes(*dw_1->dataStore(), m_def.code)) {
        // The old code is asked about, not the new one: when "01" becomes "02", it is the rows
        // using "01" that forbid the change.
        const QString text = refusalText(c.from);
        if (!text.isEmpty()) {
            messageBox(kTitle, text, Icon::Exclamation);
            return;
        }
    }
    const auto saving = [this] { return save(); };
    bool saved = false;
    if (m_def.keepConfirmedRow) {
        // Back on the row confirmed: the one the clerk is on (added or modified), once the list is read
        // again.
        const long row = dw_1->getRow();
        const QString confirmed = row >= 1 ? dw_1->getItemString(row, m_def.code) : QString();
        // If the current row has no code, the one remembered when the edit began is used to find
        // the place.
        saved = editor.confirmOn(saving, confirmed.isEmpty() ? m_codeBeforeEdit : confirmed);
    } else {
        saved = editor.confirm(saving);
    }
    // After a failed save the chooser stays locked, because the changed rows still belong to the
    // current key.
    if (saved && ddlb_1) ddlb_1->setEnabled(true);
}

void CodeListWindow::cb_dele_clicked() {
    if (dw_1->rowCount() < 1) return;
    const long row = dw_1->getRow();
    const QString code = dw_1->getItemString(row, m_def.code).trimmed();
    // A row without a code has no uses to look up and goes straight to the question.
    if (!code.isEmpty()) {
        const QString text = refusalText(code);
        if (!text.isEmpty()) {
            messageBox(kTitle, text, Icon::Exclamation);
            editor.highlight(row);
            return;
        }
    }
    editor.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"), [this](long r) { return dw_1->deleteRow(r) && save(); },
        cb_dele);
}

// Turns the rows of a query into lines for inUseText(), each beginning with `what`. Without
// `shown`, the trimmed values of the row follow, separated by blanks. No rows gives an empty list,
// which means not in use.
QStringList CodeListWindow::usingRows(const QString& what, const QString& sql, const Values& args,
                                      const std::function<QStringList(const Values&)>& shown) {
    Transaction& sqlca = session().sqlca;
    const QList<Values> rows = sqlca.selectAll(sql, args);
    if (sqlca.sqlcode == -1) return {what + QStringLiteral(" (无法读取)")};  // unknown: treated as in use
    QStringList out;
    for (const Values& r : rows) {
        // With seven rows, five are named and the sixth line gives the total of 7; with exactly
        // five, no total is added.
        if (out.size() == kNamedUses) {
            out << QStringLiteral("……共%1条%2").arg(rows.size()).arg(what);
            break;
        }
        QStringList cells{what};
        if (shown)
            cells << shown(r);
        else
            for (const Value& v : r) cells << v.toString().trimmed();
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

}  // namespace pelmo
