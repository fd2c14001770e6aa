#pragma once

#include "base/lists/list_editor.h"
#include "runtime/ui/window.h"

#include <QStringList>
#include <functional>

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class GroupBox;
class StaticText;

/// A code list edited in place in one grid: browse, add, modify, confirm, cancel, delete and quit through
/// the shared list editor and the one save step. The code (the first column) is checked for repeats as it
/// is typed, Latin letters compared without regard to case, and a code of digits gets its leading zeros.
/// A list may be kept per venue (a venue drop-down chooses whose rows are shown; new rows take that venue)
/// or per list name (a drop-down of the names chooses the list). A code that stored rows still use is
/// neither deleted nor changed: the window names the rows that use it. Each list says what differs.
class CodeListWindow : public Window {
    Q_OBJECT
public:
    StaticText* st_title = nullptr;
    StaticText* st_1 = nullptr;         // the chooser's label
    DropDownListBox* ddlb_1 = nullptr;  // venues or list names; nullptr for a single list
    Button* cb_add = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;
    Button* cb_quit = nullptr;
    GroupBox* gb_1 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_1 = nullptr;

    int ii_action = 0;
    QString is_key;  // the venue or the list name whose rows are shown ("" for a single list)

    void wf_cb_enable() { editor.enableBrowse(); }
    void wf_cb_disable() { editor.enableEdit(); }

    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_dele_clicked();
    int dw_1_itemchanged(long row, const QString& column, const QString& data);
    void ddlb_1_selectionchanged();

protected:
    enum class Chooser { None, Venue, ListName };
    struct ListDef {
        QString title;      // the window's title line
        QString view;       // the list's data view; its first retrieval argument is `is_key`
        QString code;       // the code column
        QString codeName;   // the code's heading, in messages
        int codeWidth = 0;  // a code of digits is given leading zeros to this width (0: kept)
        Chooser chooser = Chooser::None;
        QString keyColumn;    // the column that holds `is_key` in new rows ("" none)
        QString name;         // the name column, which every row must have ("" none)
        QString nameHeading;  // its heading, in messages
        QString repeatMessage = QStringLiteral("编码不能重复!!!");  // told when a typed code repeats
        bool keepConfirmedRow = false;  // "确认" leaves the row confirmed current, not the last row
    };
    CodeListWindow(Session& session, const ListDef& def, QWidget* parent);

    void open() override;
    void key(int vk, int keyflags) override;

    /// The code as stored, from the typed text without surrounding blanks.
    virtual QString storedCode(const QString& typed) const;
    /// Fills a new row (the chosen venue or list is set already).
    virtual void fillNewRow(long) {}
    /// Fills further a row that Enter appends after the last (after fillNewRow()).
    virtual void fillAppendedRow(long) {}
    /// Before a row is changed ("修改"), after the row was checked to have a code; the row changed is the
    /// current one afterwards.
    virtual void beforeModify() {}
    /// The list names the chooser offers (Chooser::ListName).
    virtual QStringList listNames() { return {}; }
    /// Checks a row before the save; the message naming the wrong field, or "" when the row is right.
    /// A message given through wrongField() puts the cursor in that field.
    virtual QString checkRow(long) { return QString(); }
    /// For checkRow(): `message`, with `column` the field the cursor goes to when the row is refused.
    QString wrongField(const QString& column, const QString& message);
    /// Completes the rows just before they are saved (columns made from others).
    virtual void completeRows() {}
    /// The stored rows that use the code (each as a short line naming it); empty when none does. `code`
    /// is the code as stored, under the current venue or list.
    virtual QStringList usesOf(const QString&) { return {}; }
    /// Why the row of the code may be neither deleted nor given another code here (said as it stands);
    /// empty when it may.
    virtual QString lockedText(const QString&) { return QString(); }

    /// A time "hhmm" of the day (24-hour, zero-filled), as the pricing and the shifts compare them.
    static bool isTime(const QString& hhmm);

    /// The rows using `code`, read by a statement whose `?` markers take `args`; each row's columns
    /// joined by blanks after `what` ("项目 0100012 男士短发"), or the cells `shown` makes of the row.
    /// At most a few are named.
    QStringList usingRows(const QString& what, const QString& sql, const Values& args,
                          const std::function<QStringList(const Values&)>& shown = {});

    /// Saves the list; true when committed. The default completes the rows, stamps those added or changed
    /// with who changed them and when (where the list keeps that) and refuses a code that another
    /// workstation saved meanwhile.
    virtual bool save();

    ListEditor editor{ii_action};
    ListDef m_def;

private:
    /// The message for a code in use, or "" when `uses` is empty.
    QString inUseText(const QString& code, const QStringList& uses) const;
    /// lockedText(), else the in-use text of the code's uses; empty when the row may go or change.
    QString refusalText(const QString& code);
    Values arguments() const;

    QString m_wrongColumn;     // the field of the row checkRow() refused, "" when it named none
    QString m_codeBeforeEdit;  // the code of the row the clerk was on when 增加 or 修改 began
};

}  // namespace pelmo
