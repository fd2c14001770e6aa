/*
 * Asks for the card number of one staff member. The caller fills gs_find before the window opens;
 * open() copies what it needs to the screen and empties the structure at once, so closing without
 * a confirmation leaves an empty answer. A confirmation fills in the answer and closes the window.
 */
#include "personnel/staff/w_rs_fkxx.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_rs_fkxx::w_rs_fkxx(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("发员工卡"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("卡号:"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("工号:"));
    st_3 = create<StaticText>(QStringLiteral("st_3"), QStringLiteral("姓名:"));
    sle_kh = create<SingleLineEdit>(QStringLiteral("sle_kh"));
    sle_kh->setLimit(20);  // a card is 20 characters at most; the record adds the brackets of one who left
    sle_gh = create<SingleLineEdit>(QStringLiteral("sle_gh"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("发卡"));
    cb_4 = create<Button>(QStringLiteral("cb_4"), QStringLiteral("取消"));

    // Only the card number takes the focus; number and name are shown for the operator to check.
    for (SingleLineEdit* shown : {sle_gh, sle_xm}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    // With the buttons out of the focus order the keyboard stays in the card field, and key()
    // handles Enter and Escape.
    cb_1->setFocusPolicy(Qt::NoFocus);
    cb_4->setFocusPolicy(Qt::NoFocus);

    auto* fields = new QGridLayout(gb_1);
    fields->addWidget(st_1, 0, 0);
    fields->addWidget(sle_kh, 0, 1);
    fields->addWidget(st_2, 1, 0);
    fields->addWidget(sle_gh, 1, 1);
    fields->addWidget(st_3, 2, 0);
    fields->addWidget(sle_xm, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_4);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_1);
    all->addLayout(buttons);

    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_4->onClicked([this] { cb_4_clicked(); });
}

// Clears the fields of the question as well as those of the answer, because both travel in the one
// structure.
void w_rs_fkxx::clearAnswer() {
    str_data& f = session().gs_find;
    f.wtitle.clear();
    f.dwname.clear();
    f.scode.clear();
    f.sname.clear();
    f.svalue.clear();
    f.sfilter.clear();
}

void w_rs_fkxx::open() {
    f_resize(*this);
    const str_data& f = session().gs_find;
    sle_gh->setText(f.sname);
    sle_xm->setText(f.sfilter);
    // Must follow the two setText calls: f refers to the structure that is emptied here.
    clearAnswer();
    sle_kh->setFocus();
}

void w_rs_fkxx::cb_1_clicked() {
    const QString typed = sle_kh->text();
    if (typed.isEmpty()) return;  // nothing typed: the dialog stays
    // Comes before the answer is set, as it would wipe scode and svalue again.
    clearAnswer();
    str_data& f = session().gs_find;
    f.scode = QStringLiteral("1");
    // An entry of blanks alone passes the test above and leaves svalue empty here; the issuing
    // loop treats that as no card.
    f.svalue = typed.trimmed();
    close();
}

void w_rs_fkxx::cb_4_clicked() {
    clearAnswer();
    close();
}

// A key with flags set is passed over. Escape can close directly, since the answer has been empty
// from open() on.
void w_rs_fkxx::key(int vk, int keyflags) {
    if (keyflags != 0) return;
    if (vk == vk::Enter)
        cb_1_clicked();
    else if (vk == vk::Escape)
        close();
}

}  // namespace pelmo
