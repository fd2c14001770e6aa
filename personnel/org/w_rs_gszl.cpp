/*
 * Edits companies through a list and a form that one ListFormEditor drives: the buttons and the
 * form's keys other than F1 are passed on to it, with gsbh as the key column. Added here are the
 * F1 code picker and the checks on typed values. Both look up a classification field in
 * kClassifications, so a new one needs a row there with its list name and picker view. The picker
 * answers through the session's gs_find.
 */
#include "personnel/org/w_rs_gszl.h"

#include "base/dialogs/date_entry.h"
#include "base/functions/f_resize.h"
#include "base/org/org_units.h"
#include "personnel/org/editor_frame.h"
#include "personnel/org/org_rules.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"

namespace pelmo {

namespace {

/// The classification fields: the code list each names an entry of, and the picker's view of it.
struct Classification {
    const char* column;
    const char* list;
    const char* view;
};
const Classification kClassifications[] = {
    {"dwxz", "单位性质", "d_rs_dwxz"}, {"jjlx", "经济类型", "d_rs_jjlx"}, {"hyxz", "行业性质", "d_rs_hyxz"}};

// Also serves as the test for a classification field: nullptr means the column is not one.
const Classification* classification(const QString& column) {
    for (const Classification& c : kClassifications)
        if (column == QLatin1String(c.column)) return &c;
    return nullptr;
}

}  // namespace

w_rs_gszl::w_rs_gszl(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    st_title = create<StaticText>(QStringLiteral("st_title"));
    createEditorButtons(*this, *this);
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_rs_gsmc"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_rs_gsmc_w"));
    setWindowTitle(QStringLiteral("公司资料"));
    layOutEditor(*this, gb_2, st_title, gb_4, {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_quit},
                 {dw_1, dw_2});

    m_editor.attach(dw_1, dw_2, QStringLiteral("gsbh"));
    m_editor.setButtons({cb_add, cb_modi, cb_dele, cb_quit}, {cb_ok, cb_cancel}, cb_add);

    connectEditorButtons(*this);
    dw_2->onKey([this](int vk, int) -> long { return dw_2_key(vk); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
}

void w_rs_gszl::open() {
    st_title->setText(QStringLiteral("公司资料"));
    f_resize(*this);
    m_editor.open(session().sqlca);
}

void w_rs_gszl::cb_add_clicked() { m_editor.add(); }

void w_rs_gszl::cb_modi_clicked() {
    if (dw_1->rowCount() < 1) return;
    // A blank company code gives the form nothing to look up, so focus returns to the button.
    const QString code = dw_1->getItemString(dw_1->getRow(), QStringLiteral("gsbh")).trimmed();
    if (code.isEmpty()) {
        cb_modi->setFocus();
        return;
    }
    m_editor.modify(code);
}

void w_rs_gszl::cb_dele_clicked() { m_editor.remove(session().sqlca, cb_dele); }

void w_rs_gszl::cb_ok_clicked() { m_editor.confirm(session().sqlca, session().gs_pname); }

void w_rs_gszl::cb_cancel_clicked() { m_editor.cancel(); }

long w_rs_gszl::dw_2_key(int vk) {
    const QString column = dw_2->getColumnName();
    if (vk == vk::F1) {
        const Classification* c = classification(column);
        // F1 counts as handled in other fields too; it just opens no picker there.
        if (!c) return 1;
        str_data& find = session().gs_find;
        find.dwname = QLatin1String(c->view);
        // An answer left from an earlier pick would otherwise be taken for a new one if the picker
        // closed without writing scode.
        find.scode.clear();
        openWindow(QStringLiteral("w_rs_find"));
        const QString code = session().gs_find.scode;
        const long row = dw_2->getRow();
        if (!code.isEmpty() && row >= 1) {
            // The field stores the entry's name, not its code: in dwxz a picked 03 is looked up in
            // the list 单位性质 and the name found is written.
            dw_2->setItem(row, column, org::codeListName(session().sqlca, QString::fromUtf8(c->list), code));
            dw_2->setColumn(column);
        }
        dw_2->setFocus();
        return 1;
    }
    return m_editor.formKey(vk);
}

// Returning 0 lets the typed text stand, 2 keeps it out; for the converted fields the value is
// therefore written with setItem first. A company code typed as 7 is stored as 07, and a
// classification typed as 3 is looked up as 03.
long w_rs_gszl::dw_2_itemchanged(long row, const QString& column, const QString& data) {
    const QString c = column.trimmed();
    QString value;
    if (c == u"kysj") {
        // The opening date is a real day or nothing: what is neither is refused and the field keeps its
        // value.
        return data.trimmed().isEmpty() || dateentry::checkDay(data, QStringLiteral("开业时间")) ? 0 : 2;
    } else if (c == u"gsbh") {
        value = org::zeroFill(data, org::codeWidth(org::Company));
    } else if (const Classification* k = classification(c)) {
        value = org::codeListName(session().sqlca, QString::fromUtf8(k->list), org::zeroFillAlways(data, 2));
    } else {
        return 0;
    }
    dw_2->setItem(row, c, value);
    dw_2->setColumn(c);
    dw_2->setFocus();
    return 2;
}

}  // namespace pelmo
