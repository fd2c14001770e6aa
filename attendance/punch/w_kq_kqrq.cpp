#include "attendance/punch/w_kq_kqrq.h"

#include "base/dialogs/date_entry.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>

namespace pelmo {

w_kq_kqrq::w_kq_kqrq(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("请输入日期"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("请输入日期"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("日期:"));
    em_ks = create<EditMask>(QStringLiteral("em_ks"), QStringLiteral("yyyy.mm.dd"));
    em_js = create<EditMask>(QStringLiteral("em_js"), QStringLiteral("yyyy.mm.dd"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("确定"));
    cb_2 = create<Button>(QStringLiteral("cb_2"), QStringLiteral("取消"));

    st_2->setTextSize(12, true);
    auto* dates = new QHBoxLayout(gb_2);
    dates->addWidget(st_1);
    dates->addWidget(em_ks);
    dates->addWidget(em_js);
    dialogLayout(this, st_2, gb_2, cb_1, cb_2);
    tabChain({em_ks, em_js, cb_1, cb_2});

    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_2->onClicked([this] { cb_2_clicked(); });
}

void w_kq_kqrq::open() {
    f_resize(*this);
    str_data& gs_find = session().gs_find;
    const QDate today = Clock::instance().now().date();
    const auto offered = [&today](const QString& shown) {
        const QDate day = datetext::toDate(shown);
        return day.isValid() ? day : today;
    };
    em_ks->setDate(offered(gs_find.sname));
    em_js->setDate(offered(gs_find.svalue));
    gs_find.scode.clear();
    gs_find.sname.clear();
    gs_find.svalue.clear();
    cb_1->setFocus();
}

void w_kq_kqrq::cb_1_clicked() {
    // A day that is no day goes no further than the dialog.
    if (!dateentry::checkDay(*em_ks, QStringLiteral("开始日期")) ||
        !dateentry::checkDay(*em_js, QStringLiteral("结束日期")))
        return;
    str_data& gs_find = session().gs_find;
    gs_find.scode = QStringLiteral("1");
    gs_find.sname = em_ks->text().trimmed();
    gs_find.svalue = em_js->text().trimmed();
    close();
}

void w_kq_kqrq::cb_2_clicked() {
    str_data& gs_find = session().gs_find;
    gs_find.scode.clear();
    gs_find.sname.clear();
    gs_find.svalue.clear();
    close();
}

}  // namespace pelmo
