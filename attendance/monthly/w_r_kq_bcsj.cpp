/*
 * Shows the shift sheet in dw_1 and lets the user narrow, zoom and print it. The rows are
 * retrieved once, in open; from then on the text box only sets or lifts a filter on the rows dw_1
 * already holds, so a search costs no further database read. Zoom and printing work on that same
 * view.
 */
#include "attendance/monthly/w_r_kq_bcsj.h"

#include "attendance/monthly/rules/attendance_reports.h"
#include "base/functions/f_printing.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_r_kq_bcsj::w_r_kq_bcsj(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("条件:"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("比例:"));
    ddlb_bl = create<DropDownListBox>(QStringLiteral("ddlb_bl"));
    cb_2 = create<Button>(QStringLiteral("cb_2"), QStringLiteral("打印[&P]"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("退出[&Q]"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("r_kq_bcsj"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    for (const char* scale : {"100%", " 50%", " 60%", " 70%", " 80%", " 90%"})
        ddlb_bl->addItem(QString::fromLatin1(scale));
    ddlb_bl->setText(QStringLiteral("100%"));
    auto* filter = new QHBoxLayout(gb_1);
    filter->addWidget(st_1);
    filter->addWidget(sle_xm, 2);
    filter->addWidget(st_2);
    filter->addWidget(ddlb_bl, 1);
    rowIn(gb_2, {cb_2, cb_1});
    auto* top = new QHBoxLayout;
    top->addWidget(gb_1, 3);
    top->addWidget(gb_2, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(dw_1, 1);

    sle_xm->onModified([this] { sle_xm_modified(); });
    ddlb_bl->onSelectionChanged([this](int) { ddlb_bl_selectionchanged(); });
    cb_2->onClicked([this] { cb_2_clicked(); });
    cb_1->onClicked([this] { close(); });
    // Escape in the sheet moves to the text box rather than closing the window. Other keys return
    // 0, meaning not handled here.
    dw_1->onKey([this](int vk, int) -> long {
        if (vk != vk::Escape) return 0;
        sle_xm->setFocus();
        return 1;
    });
}

w_r_kq_bcsj::~w_r_kq_bcsj() = default;

void w_r_kq_bcsj::open() {
    setWindowTitle(session().gs_title + QStringLiteral(" --- [制做考勤卡]"));
    f_resize(*this);
    dw_1->setTransObject(&session().sqlca);
    dw_1->retrieve();
    dw_1->setReadOnly(true);
    dw_1->setText(QStringLiteral("t_gsmc"), session().gs_gsmc);
    dw_1->setFocus();
}

void w_r_kq_bcsj::wf_dw_find() {
    const QString text = sle_xm->text().trimmed();
    if (text.isEmpty()) return;
    // The predicate captures the text by value, so it stays valid after this method has returned
    // and the local string is gone.
    dw_1->setFilter([text](const RowRef& shift) { return kqreports::shiftMatches(shift, text); });
    dw_1->filter();
}

void w_r_kq_bcsj::sle_xm_modified() {
    if (!sle_xm->text().trimmed().isEmpty()) {
        wf_dw_find();
        return;
    }
    // Blank text has to be handled here, because wf_dw_find returns early on it and would leave
    // the old filter standing. An empty predicate lets all rows through again.
    dw_1->setFilter(DataStore::Predicate());
    dw_1->filter();
}

void w_r_kq_bcsj::ddlb_bl_selectionchanged() {
    // The first three characters hold the number for two and three digits alike: "100%" gives
    // "100", and " 50%" gives " 50", trimmed to 50. A new scale must keep this four-character
    // form.
    dw_1->setZoom(ddlb_bl->text().left(3).trimmed().toInt());
    dw_1->setFocus();
}

void w_r_kq_bcsj::cb_2_clicked() {
    // f_printing runs only when hasRowsTo agrees; a negative result shows its error and skips the
    // focus change.
    if (hasRowsTo(*dw_1, QStringLiteral("打印")) && f_printing({}, *dw_1) < 0) {
        messageBox(QStringLiteral("系统提示"), f_print_error());
        return;
    }
    dw_1->setFocus();
}

}  // namespace pelmo
