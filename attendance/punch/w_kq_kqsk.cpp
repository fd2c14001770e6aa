#include "attendance/punch/w_kq_kqsk.h"

#include "attendance/punch/punch_store.h"
#include "base/functions/f_resize.h"
#include "base/settings/system_settings.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
// The first tick empties what was typed before the station was ready; later ticks drop a number that
// was typed without Enter.
constexpr double kFirstTick = 1;
constexpr double kTick = 30;
}  // namespace

w_kq_kqsk::w_kq_kqsk(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("考勤刷卡"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_kq_skxx"));
    gb_3 = create<GroupBox>(QStringLiteral("gb_3"), QStringLiteral("刷卡信息"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    st_xx = create<StaticText>(QStringLiteral("st_xx"));
    sle_kh = create<SingleLineEdit>(QStringLiteral("sle_kh"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("返回 [Esc]"));

    st_title->setTextSize(20, true);
    st_title->setTextColor(Qt::red);
    st_xx->setTextSize(14, true);
    dw_1->setReadOnly(true);
    dw_1->setFocusPolicy(Qt::NoFocus);
    // The reader types into the card box; it stays out of sight as a one-pixel field with no frame.
    sle_kh->setFrame(false);
    sle_kh->setFixedSize(1, 1);

    auto* title = new QHBoxLayout(gb_1);
    title->addWidget(st_title, 1, Qt::AlignCenter);
    auto* card = new QVBoxLayout(gb_3);
    card->addWidget(dw_1, 1);
    auto* bottom = new QHBoxLayout(gb_4);
    bottom->addWidget(st_xx, 1);
    bottom->addWidget(sle_kh);
    bottom->addWidget(cb_esc);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_1);
    all->addWidget(gb_3, 1);
    all->addWidget(gb_4);

    sle_kh->onModified([this] { sle_kh_modified(); });
    cb_esc->onClicked([this] { close(); });
    dw_1->onClicked([this](long, const QString&) { readyForCard(); });
    st_title->onClicked([this] { readyForCard(); });
    st_xx->onClicked([this] { readyForCard(); });
}

QString w_kq_kqsk::wf_check(const QString& p_str) {
    QString out;
    for (QChar c : p_str)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

void w_kq_kqsk::open() {
    st_title->setText(QStringLiteral("考勤刷卡"));
    f_resize(*this);
    is_gsbh = systemSetting(session().sqlca, QStringLiteral("XT_GSBH"));
    if (is_gsbh.isEmpty()) is_gsbh = QStringLiteral("0001");
    dw_1->setTransObject(&session().sqlca);
    dw_1->insertRow(0);
    sle_kh->setFocus();
    startTimer(kFirstTick);
}

void w_kq_kqsk::timer() {
    stopTimer();
    readyForCard();
    startTimer(kTick);
}

void w_kq_kqsk::readyForCard() {
    sle_kh->clear();
    sle_kh->setFocus();
}

void w_kq_kqsk::sle_kh_modified() {
    stopTimer();
    Transaction& sqlca = session().sqlca;
    const QDateTime now = Clock::instance().now();
    const QString skrq = datetext::date(now.date());
    const QString sksj = datetext::time(now.time());
    const QString card = sle_kh->text().trimmed();
    if (!card.isEmpty()) {
        const long n = dw_1->retrieve({card});
        if (n < 1) {
            dw_1->reset();
            dw_1->insertRow(0);
            st_xx->setText(QString());
        } else {
            // Several in-service staff on one card: the last in organisation and number order punches.
            dw_1->setItem(n, QStringLiteral("zkrq"), sksj);
            const QString rylsh = dw_1->getItemString(n, QStringLiteral("rylsh"));
            const auto name = sqlca.selectValue(QStringLiteral("SELECT bmmc FROM rs_bmzl WHERE bmbh = ?"),
                                                {dw_1->getItemString(n, QStringLiteral("bmbh"))});
            st_xx->setText(name ? name->toString() : QString());
            if (!dw_1->getItemString(n, QStringLiteral("ygkh")).isEmpty() &&
                dw_1->getItemString(n, QStringLiteral("lgbz")) == u"1") {
                punch::Punch p;
                p.rylsh = rylsh;
                p.skrq = skrq;
                p.sksj = sksj;
                p.skjh = is_gsbh.mid(2, 2);
                p.hzrq = skrq;
                p.hzsj = sksj;
                p.czy = session().gs_pname;
                p.shift = punch::shiftOfDay(sqlca, rylsh, skrq);
                const punch::Result r = punch::write(sqlca, p);
                if (r.outcome == punch::Outcome::Failed || r.outcome == punch::Outcome::NoStaff)
                    st_xx->setText(QStringLiteral("刷卡没有记录，请重新刷卡!!!"));
            }
        }
    }
    readyForCard();
    startTimer(kTick);
}

void w_kq_kqsk::key(int vk, int keyflags) {
    if (keyflags != 0) return;
    // Enter from the card box has been taken as a swipe; on the window itself it moves on as Tab.
    if (vk == vk::Enter && QApplication::focusWidget() == this)
        postKey(vk::Tab);
    else if (vk == vk::Escape)
        close();
}

}  // namespace pelmo
