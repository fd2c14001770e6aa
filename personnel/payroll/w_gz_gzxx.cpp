/*
 * Asks for a pay item, an amount, a day and a way of calculating, and passes them back through the
 * session's gs_find. open clears that structure, so closing the dialog in any way other than a
 * successful cb_1_clicked leaves no confirmation behind. cb_1_clicked checks the item and the day
 * before it writes anything. w_gz_gzjl opens this dialog and reads the answer once it is closed.
 */
#include "personnel/payroll/w_gz_gzxx.h"

#include "base/dialogs/date_entry.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>

namespace pelmo {

w_gz_gzxx::w_gz_gzxx(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("调整工资项目"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("调整工资项目"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    st_22 = create<StaticText>(QStringLiteral("st_22"), QStringLiteral("工资项目:"));
    ddlb_xm = create<DropDownListBox>(QStringLiteral("ddlb_xm"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("调整金额:"));
    em_gzje = create<SingleLineEdit>(QStringLiteral("em_gzje"));
    st_21 = create<StaticText>(QStringLiteral("st_21"), QStringLiteral("调整时间:"));
    em_rq = create<EditMask>(QStringLiteral("em_rq"), QStringLiteral("yyyy.mm.dd"));
    ddlb_fs = create<DropDownListBox>(QStringLiteral("ddlb_fs"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("调整工资"));
    cb_3 = create<Button>(QStringLiteral("cb_3"), QStringLiteral("取消返回"));

    // Up to seven digits, then optionally a point and up to two more: "1234567.89" and "12.5" can
    // be typed, a minus sign or an eighth leading digit cannot. Empty text also matches the
    // pattern.
    em_gzje->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\d{0,7}(\\.\\d{0,2})?$")), em_gzje));
    em_gzje->setAlignment(Qt::AlignRight);
    // The literals are plain bytes, so they are converted explicitly; the chosen wording itself is
    // what cb_1_clicked puts into sfilter.
    for (const char* fs : {"按固定数值", "按小时计算", "按天计算", "按月计算"})
        ddlb_fs->addItem(QString::fromUtf8(fs));
    ddlb_fs->selectItem(0);

    kqdialog::paint(*this);
    st_2->setTextColor(Qt::yellow);
    st_2->setTextSize(18, true);
    auto* grid = new QGridLayout(gb_2);
    grid->addWidget(st_22, 0, 0);
    grid->addWidget(ddlb_xm, 0, 1, 1, 2);
    grid->addWidget(st_1, 1, 0);
    grid->addWidget(em_gzje, 1, 1);
    grid->addWidget(st_21, 2, 0);
    grid->addWidget(em_rq, 2, 1);
    grid->addWidget(ddlb_fs, 2, 2);
    dialogLayout(this, st_2, gb_2, cb_1, cb_3);
    // The tab order starts at the day and reaches the item and the amount later, unlike the order
    // on screen.
    tabChain({em_rq, ddlb_fs, ddlb_xm, em_gzje, cb_1, cb_3});

    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_3->onClicked([this] { cb_3_clicked(); });
}

void w_gz_gzxx::open() {
    f_resize(*this);
    kqdialog::clearAnswer(session().gs_find);
    em_rq->setDate(Clock::instance().now().date());
    // DISTINCT gives one entry for each pair of code and name; only pay items marked 输入 are
    // offered, sorted by code.
    kqdialog::fillCodes(
        *ddlb_xm, session().sqlca,
        QStringLiteral("SELECT DISTINCT jybh, jymc FROM xt_jyxh WHERE xhqz = '工资项目' AND bz = "
                       "'输入' ORDER BY jybh"));
    cb_1->setFocus();
}

void w_gz_gzxx::cb_1_clicked() {
    // Two texts are passed, one for a list with nothing chosen and one for a list that has no
    // items to offer.
    if (!kqdialog::checkChosen(
            *ddlb_xm, QStringLiteral("请先选择需要调整的工资项目!!!"),
            QStringLiteral("没有可以调整的工资项目，请先在[考勤管理]-[基础资料]-[工资项目]中设置!!!")))
        return;  // the dialog stays
    // The checked day comes back as a value, and that value, not the field's text, goes into the
    // answer.
    const std::optional<QString> day = dateentry::checkDay(*em_rq, QStringLiteral("调整时间"));
    if (!day) return;
    str_data& g = session().gs_find;
    // Written only after both checks, so a refused entry never leaves a half-filled answer.
    g.scode = QStringLiteral("1");
    g.sname = *day;
    // Handed over as typed, without conversion; w_gz_gzjl gets its decimal amount through
    // venka::adjustmentOfAnswer.
    g.svalue = em_gzje->text();
    g.sfilter = ddlb_fs->text();
    g.wtitle.clear();
    // The code of the item goes out, not the name shown in the list; w_gz_gzjl looks the name up
    // again.
    g.dwname = kqdialog::chosenCode(*ddlb_xm);
    close();
}

void w_gz_gzxx::cb_3_clicked() {
    // The answer is emptied before closing, so the caller finds nothing to act on.
    kqdialog::clearAnswer(session().gs_find);
    close();
}

}  // namespace pelmo
