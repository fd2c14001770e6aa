/*
 * Asks for one attendance rule and hands it to the window that opened the dialog. open() empties
 * the shared answer in `gs_find` and fills in the defaults, and the set button writes the answer
 * only once a shift is chosen. The cancel button empties it again, so the opener can tell the
 * outcomes apart by the contents of `gs_find` alone. The fields of that struct are general ones,
 * so their meaning here rests on both sides using the same assignment.
 */
#include "attendance/staff/w_kq_kqgz.h"

#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>

namespace pelmo {

w_kq_kqgz::w_kq_kqgz(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("设置考勤规则"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("设置考勤规则"));
    st_22 = create<StaticText>(QStringLiteral("st_22"), QStringLiteral("考勤班次:"));
    ddlb_bc = create<DropDownListBox>(QStringLiteral("ddlb_bc"));
    st_11 = create<StaticText>(QStringLiteral("st_11"), QStringLiteral("考勤方式:"));
    ddlb_fs = create<DropDownListBox>(QStringLiteral("ddlb_fs"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("打卡次数:"));
    em_cs = create<EditMask>(QStringLiteral("em_cs"), QStringLiteral("#"));
    st_21 = create<StaticText>(QStringLiteral("st_21"), QStringLiteral("周六考勤:"));
    ddlb_zl = create<DropDownListBox>(QStringLiteral("ddlb_zl"));
    st_23 = create<StaticText>(QStringLiteral("st_23"), QStringLiteral("周日考勤:"));
    ddlb_zr = create<DropDownListBox>(QStringLiteral("ddlb_zr"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("设置"));
    cb_3 = create<Button>(QStringLiteral("cb_3"), QStringLiteral("取消"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    // The texts themselves are the stored answer, not their positions, so rewording an item
    // changes what the opener receives.
    for (const char* mode : {"上下班", "上班", "下班", "不刷卡"}) ddlb_fs->addItem(QString::fromUtf8(mode));
    for (DropDownListBox* day : {ddlb_zl, ddlb_zr})
        for (const char* rule : {"休息", "上班", "换休"}) day->addItem(QString::fromUtf8(rule));

    kqdialog::paint(*this);
    st_2->setTextColor(Qt::yellow);
    st_2->setTextSize(14, true);
    auto* grid = new QGridLayout(gb_2);
    grid->addWidget(st_22, 0, 0);
    grid->addWidget(ddlb_bc, 0, 1, 1, 3);
    grid->addWidget(st_11, 1, 0);
    grid->addWidget(ddlb_fs, 1, 1);
    grid->addWidget(st_1, 1, 2);
    grid->addWidget(em_cs, 1, 3);
    grid->addWidget(st_21, 2, 0);
    grid->addWidget(ddlb_zl, 2, 1);
    grid->addWidget(st_23, 2, 2);
    grid->addWidget(ddlb_zr, 2, 3);
    dialogLayout(this, st_2, gb_2, cb_1, cb_3);
    tabChain({ddlb_bc, ddlb_fs, em_cs, ddlb_zl, ddlb_zr, cb_1, cb_3});

    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_3->onClicked([this] { cb_3_clicked(); });
}

void w_kq_kqgz::open() {
    f_resize(*this);
    // Cleared at the start as well as on cancel: a dialog closed from its title bar runs neither
    // button's handler and must still leave no answer.
    kqdialog::clearAnswer(session().gs_find);
    // With these defaults the user need only pick a shift: the answer is then "上下班", "2" swipes
    // and "休息" for both weekend days.
    ddlb_fs->setText(QStringLiteral("上下班"));
    em_cs->setText(QStringLiteral("2"));
    ddlb_zl->setText(QStringLiteral("休息"));
    ddlb_zr->setText(QStringLiteral("休息"));
    kqdialog::fillCodes(*ddlb_bc, session().sqlca,
                        QStringLiteral("SELECT DISTINCT bcbh, bcmc FROM kq_bcsj ORDER BY bcbh"));
    cb_1->setFocus();
}

void w_kq_kqgz::cb_1_clicked() {
    const QString shift = kqdialog::chosenCode(*ddlb_bc);
    // A chosen entry is recognised by its "]": an empty box gives -1 and returns, while a text
    // like "[01] A" gives 3 and goes on. Nothing has been written to `gs_find` at this point.
    if (ddlb_bc->text().trimmed().indexOf(u']') < 0) return;  // no shift chosen: the dialog stays
    str_data& g = session().gs_find;
    g.scode = QStringLiteral("1");
    g.sname = ddlb_fs->text().trimmed();
    g.svalue = em_cs->text().trimmed();
    g.sfilter = ddlb_zl->text().trimmed();
    g.wtitle = ddlb_zr->text().trimmed();
    // Holds the code taken from the entry, not the whole text shown in the box.
    g.dwname = shift;
    close();
}

void w_kq_kqgz::cb_3_clicked() {
    kqdialog::clearAnswer(session().gs_find);
    close();
}

}  // namespace pelmo
