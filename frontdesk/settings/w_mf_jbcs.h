#pragma once

#include "frontdesk/settings/settings_map.h"
#include "runtime/ui/window.h"

#include <QHash>

namespace pelmo {

class Button;
class DataStore;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
class StaticText;
class Tab;
class TabPage;

/// The settings window: the front-desk settings of `xt_jbcs` on nine tab pages. Opening reads the rows
/// into the hidden `dw_1` and shows them (`wf_dw_read`); saving copies the controls back (`wf_dw_write`)
/// and writes the rows in one transaction; the refresh inserts the missing default rows and creates the
/// data folders.
class w_mf_jbcs : public Window {
    Q_OBJECT
public:
    explicit w_mf_jbcs(Session& session, QWidget* parent = nullptr);
    ~w_mf_jbcs() override;

    // Controls, by the names the window's description gives them.
    StaticText* st_title = nullptr;
    Button* cb_ref = nullptr;
    Button* cb_esc = nullptr;
    Button* cb_save = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;
    Tab* tab_1 = nullptr;
    QList<TabPage*> tabpages;          // tabpage_1 .. tabpage_9
    StaticText* st_printer = nullptr;  // on the bills page: where this workstation's receipts go
    DataStore* dw_1 = nullptr;         // owned (child): the settings rows, never shown

    /// The list or edit of a setting by its name ("ddlb_ctmc", "sle_rjsj"); nullptr when none.
    DropDownListBox* ddlb(const QString& name) const { return m_lists.value(name); }
    SingleLineEdit* sle(const QString& name) const { return m_edits.value(name); }
    /// The text a page control shows.
    QString controlText(const QString& name) const;

    QString is_ctbm;
    int ii_action = 0;

    void wf_dw_read();
    void wf_dw_write();

    /// A setting shows another text than the last read put there.
    bool hasUnsavedChanges() override;

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void buildPages();
    /// The items of the lists that come from code lists, read anew (each list's own items first dropped).
    void fillCodeLists();
    /// fillCodeLists() where the lists show choices: each keeps its choice while its list still holds it,
    /// else shows what is stored when its list holds that, else nothing.
    void readCodeListsAgain();
    void cb_save_clicked();
    void cb_ref_clicked();
    /// Refuses (with a message) a venue typed into the editable venue list that is no listed venue.
    bool wf_check_venue();
    /// Refuses (with a message naming the setting and its list) a changed code setting whose code its
    /// list no longer holds, such as a payment method deleted since the window opened.
    bool wf_check_codes();
    QString dataRoot() const;

    QHash<QString, DropDownListBox*> m_lists;   // not owned: children of the pages
    QHash<QString, SingleLineEdit*> m_edits;    // not owned: children of the pages
    settings::ShownTexts m_shown;               // what the last read pass showed
    QList<settings::MissingSetting> m_missing;  // entered values of settings without a row
};

}  // namespace pelmo
