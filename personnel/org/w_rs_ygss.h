#pragma once

#include "base/lists/list_form_editor.h"
#include "personnel/org/editor_frame.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// The staff dormitories: a list with free beds and the occupants of beds 1 to 12, one dormitory at a
/// time in a form in its place. "&P 复制" starts a new dormitory from the current one. A numeric
/// dormitory number is stored with four digits at least. The bed list belongs to the staff records.
class w_rs_ygss : public Window, public EditorButtons {
    Q_OBJECT
public:
    explicit w_rs_ygss(Session& session, QWidget* parent = nullptr);

    // Controls (owned by the window as its children).
    StaticText* st_title = nullptr;
    Button* cb_copy = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;
    DataView* dw_1 = nullptr;  // d_rs_ssmc
    DataView* dw_2 = nullptr;  // d_rs_ssmc_w

    int ii_action = 0;
    QString& is_ssbh() { return m_editor.viewed; }

    void wf_cb_enable() { m_editor.list().enableBrowse(); }
    void wf_cb_disable() { m_editor.list().enableEdit(); }

    /// A typed dormitory number: trimmed; digits only and shorter than four: "0" in front up to four.
    static QString normaliseNumber(const QString& typed);

    void cb_add_clicked();
    void cb_copy_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    /// The form's keys: Esc while viewing returns to the list.
    long dw_2_key(int vk) { return m_editor.formKey(vk); }
    long dw_2_itemchanged(long row, const QString& column, const QString& data);

protected:
    void open() override;

private:
    ListFormEditor m_editor{ii_action};
};

}  // namespace pelmo
