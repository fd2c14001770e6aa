#pragma once

#include "base/lists/list_editor.h"
#include "runtime/ui/window.h"

#include <optional>
#include <utility>

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class GroupBox;
class StaticText;

/// The pay formula editor: the formula rows (`cw_gzxm`) of the pay category chosen in `ddlb_lb`, edited
/// in place. In the add state a category without rows is filled with one row per pay item; refresh adds
/// the items a category lacks; copy replaces another category's rows by this one's.
class w_gz_jsgs : public Window {
    Q_OBJECT
public:
    explicit w_gz_jsgs(Session& session, QWidget* parent = nullptr);

    Button* cb_copy = nullptr;
    Button* cb_prn = nullptr;
    StaticText* st_title = nullptr;
    StaticText* st_1 = nullptr;
    Button* cb_cancel = nullptr;
    Button* cb_quit = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_add = nullptr;
    DataView* dw_1 = nullptr;
    DropDownListBox* ddlb_lb = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;

    QString is_ztbh;
    QString is_gzbh;
    QString is_gzmc;
    int ii_action = 0;

    void wf_cb_enable() { editor.enableBrowse(); }
    void wf_cb_disable() { editor.enableEdit(); }

    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_prn_clicked();
    void cb_copy_clicked();
    void ddlb_lb_selectionchanged();
    long dw_1_key(int vk);
    /// The grid takes the focus: back to the category list while adding without a category.
    void dw_1_getfocus();
    int dw_1_itemchanged(long row, const QString& column, const QString& data);

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    /// The pay item whose code or name is `text`: its code and name, or nothing.
    std::optional<std::pair<QString, QString>> payItem(const QString& text);
    /// Every pay item, code and name, in the database's order.
    QList<std::pair<QString, QString>> payItems();
    /// A row made from a pay item: kind "计算", amount 0, the formula naming the item itself, stamped now.
    void fillItemRow(long row, const QString& ztbh, const QString& gzbh, const QString& gzmc,
                     const QString& jybh, const QString& jymc);
    void stamp(long row);
    bool save();
    /// Each formula this edit wrote, through the translator the computation uses: the first one refused
    /// is named with why, and its row is shown. False then.
    bool formulasAccepted();
    /// The row highlighted with the focus on the list, or the delete button when the list is empty.
    void showRow(long row);

    ListEditor editor{ii_action};
    bool m_categoryAsked = false;  // this add has asked for its category
};

}  // namespace pelmo
