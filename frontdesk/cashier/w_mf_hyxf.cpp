/*
 * Lets the cashier pay the lines of a bill with the uses left on a member's count card. open()
 * takes card and bill number from the session's gs_find, and load() reads the card's rows into
 * dw_1 and the bill's lines into the hidden dw_2, then ticks one use per line. F2 changes ticks by
 * hand, and F8 books the ticked uses on the session's transaction. The result goes back through
 * gs_find.scode: "OK" after a booking, empty after a cancel.
 */
#include "frontdesk/cashier/w_mf_hyxf.h"

#include "base/functions/f_resize.h"
#include "frontdesk/cashier/dialog_keys.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
// The tick is this text in the row's bz column. Matching, row colour, sorting and booking all
// compare with it.
const QString kTick = QStringLiteral("选择");
const QString kNote = QStringLiteral("bz");
const QString kCancelled = QStringLiteral("取消");
}  // namespace

w_mf_hyxf::w_mf_hyxf(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("会员计次卡消费"));
    setOwnTitleBar(true);
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("卡号:"));
    sle_kh = create<SingleLineEdit>(QStringLiteral("sle_kh"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_mf_hykjl"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_mf_cpxf_s"));
    st_footer = create<StaticText>(QStringLiteral("st_footer"));
    cb_f8 = create<Button>(QStringLiteral("cb_f8"), QStringLiteral("保存 [F8]"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("取消 [Esc]"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_3 = create<GroupBox>(QStringLiteral("gb_3"));
    for (SingleLineEdit* e : {sle_kh, sle_xm}) e->setReadOnly(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    // dw_2 is never shown. It only supplies the bill's lines that load() matches against the card.
    dw_2->hide();
    auto* member = new QGridLayout(gb_2);
    member->addWidget(st_1, 0, 0);
    member->addWidget(sle_kh, 0, 1);
    member->addWidget(st_2, 0, 2);
    member->addWidget(sle_xm, 0, 3);
    auto* items = new QVBoxLayout(gb_3);
    items->addWidget(dw_1, 1);
    items->addWidget(st_footer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cb_f8);
    buttons->addWidget(cb_esc);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_2);
    all->addWidget(gb_3, 1);
    all->addLayout(buttons);
    setMinimumSize(860, 460);

    cb_f8->onClicked([this] { cb_f8_clicked(); });
    cb_esc->onClicked([this] { cb_esc_clicked(); });
    // Keys pressed in the grid come here first, which is how F2 reaches the toggle.
    dw_1->onKey([this](int key, int) -> long { return gridKey(key); });
    dw_1->onRowFocusChanged([this](long row) { dw_1->highlightRow(row); });
    // Ticked rows show red in the columns that name the item and its dates.
    for (const char* column : {"skmc", "kh", "xm", "czrq", "czsj", "skrq", "sksj"})
        dw_1->setColumnBackground(QString::fromLatin1(column), [this](long row) -> std::optional<QColor> {
            return dw_1->getItemString(row, kNote) == kTick ? QColor(255, 0, 0) : QColor(255, 255, 255);
        });
}

void w_mf_hyxf::open() {
    f_resize(*this);
    Session& s = session();
    // Both values are copied before anything else runs, because gs_find.scode also carries the
    // answer back when the window closes.
    is_hykh = s.gs_find.scode;
    is_xfdh = s.gs_find.sname;
    const auto name = s.sqlca.selectValue(QStringLiteral("SELECT xm FROM cy_hyzl WHERE yzbm = ?"), {is_hykh});
    // A card without a member row leaves the name blank and the window still opens.
    is_hyxm = name ? name->toString() : QString();
    sle_kh->setText(is_hykh);
    sle_xm->setText(is_hyxm);
    dw_1->setTransObject(&s.sqlca);
    dw_2->setTransObject(&s.sqlca);
    dw_1->setReadOnly(true);
    load();
    cb_f8->setFocus();
}

// Starts afresh: both views are read again, so ticks set by hand are lost. With two lines of item
// A and a card holding A, A and B, both A rows are ticked, B stays free and ii_ok remains 1.
void w_mf_hyxf::load() {
    ii_ok = 1;
    m_missing.clear();
    m_short.clear();
    dw_1->retrieve({is_hykh});
    dw_2->retrieve({is_xfdh});
    // Each line served takes a use of its own: the first use of its item not ticked yet. A cancelled line
    // served nothing.
    const QString skjh = QStringLiteral("skjh"), cpbm = QStringLiteral("cpbm");
    for (long n = 1; n <= dw_2->rowCount(); ++n) {
        if (dw_2->getItemString(n, QStringLiteral("chr")) == kCancelled) continue;
        const Value code = dw_2->getItem(n, cpbm);
        const long free = dw_1->find(
            [&](const RowRef& r) { return r[skjh] == code && r.str(kNote) != kTick; }, 1, dw_1->rowCount());
        if (free >= 1) {
            // The tick also marks the use as taken, so the next line with the same item finds the
            // next free row.
            setTick(free, true);
            continue;
        }
        // One unmatched line blocks the booking, but the loop goes on so that the message can name
        // all missing items.
        ii_ok = 0;
        const auto held = [&](const RowRef& r) { return r[skjh] == code; };
        if (dw_1->find(held, 1, dw_1->rowCount()) < 1) {
            const QString name =
                QStringLiteral("“%1”").arg(dw_2->getItemString(n, QStringLiteral("zwmc")).trimmed());
            // An item on several lines is named once.
            if (!m_missing.contains(name)) m_missing << name;
        } else if (m_short.isEmpty()) {
            // The card holds the item, fewer times than the lines that use it.
            long lines = 0, uses = 0;
            // Counts the whole bill and the whole card, ticked rows included: three lines against
            // one use read as 1 left and 3 wanted. Only the first item that falls short is
            // reported, since m_short is then no longer empty.
            for (long l = 1; l <= dw_2->rowCount(); ++l)
                if (dw_2->getItem(l, cpbm) == code &&
                    dw_2->getItemString(l, QStringLiteral("chr")) != kCancelled)
                    ++lines;
            for (long r = 1; r <= dw_1->rowCount(); ++r)
                if (held(RowRef(*dw_1->dataStore(), r))) ++uses;
            m_short = QStringLiteral("此卡的“%1”只剩 %2 次，本次消费 %3 次，不能结帐!!!")
                          .arg(dw_2->getItemString(n, QStringLiteral("zwmc")).trimmed())
                          .arg(uses)
                          .arg(lines);
        }
    }
    // Sorting moves rows, so it waits until the matching, which works by row number, is done.
    dw_1->setSort(QStringLiteral("bz D"));
    dw_1->sort();
    // The number is that of all rows read from the card, with the ticked ones among them.
    st_footer->setText(
        QStringLiteral("  按F2键可选择消费项目   共有 %1 个项目尚未消费。").arg(dw_1->rowCount()));
}

// Unticking writes an empty text, so whatever bz held before is not restored.
void w_mf_hyxf::setTick(long row, bool on) { dw_1->setItem(row, kNote, on ? kTick : QString()); }

void w_mf_hyxf::wf_toggle() {
    const long row = dw_1->getRow();
    // With no current row nothing is toggled. ii_ok stays as load() left it, whatever is ticked by
    // hand.
    if (row >= 1) setTick(row, dw_1->getItemString(row, kNote) != kTick);
    dw_1->setFocus();
}

long w_mf_hyxf::gridKey(int vk) {
    if (vk == vk::F2) {
        wf_toggle();
        return 1;
    }
    // 1 tells the grid that the key has been dealt with, 0 that it has not.
    return saveCancelKey(
               vk, [this] { cb_f8_clicked(); }, [this] { cb_esc_clicked(); })
               ? 1
               : 0;
}

// Serves keys that arrive at the window itself; those the dialog does not use go on to the base
// class.
void w_mf_hyxf::key(int vk, int keyflags) {
    if (!dialogWindowKey(
            *this, vk, [this] { cb_f8_clicked(); }, [this] { cb_esc_clicked(); }))
        Window::key(vk, keyflags);
}

void w_mf_hyxf::cb_f8_clicked() {
    Session& s = session();
    // Missing items take precedence over a shortage, as m_short is shown only when m_missing is
    // empty.
    if (ii_ok != 1) {
        messageBox(kTitle,
                   !m_missing.isEmpty() || m_short.isEmpty()
                       ? QStringLiteral("消费中存在此卡（%1）未包含的项目%2，不能结帐!!!")
                             .arg(is_hykh.trimmed(), m_missing.join(QStringLiteral("、")))
                       : m_short,
                   Icon::Exclamation);
        dw_1->setFocus();
        return;
    }
    // The rows are gathered before any statement runs, so an empty choice is turned down without
    // touching the database.
    QList<long> ticked;
    for (long r = 1; r <= dw_1->rowCount(); ++r)
        if (dw_1->getItemString(r, kNote) == kTick) ticked << r;
    if (ticked.isEmpty()) {
        messageBox(kTitle, QStringLiteral("未选择消费项目，不能结帐!!!"), Icon::Exclamation);
        dw_1->setFocus();
        return;
    }
    // One reading of the server's clock serves all rows, so the uses and the member record bear
    // the same date and time whatever the workstation's clock says.
    const QDateTime now = s.sqlca.serverNow();
    is_xfrq = datetext::date(now.date());
    is_xfsj = datetext::time(now.time());

    Transaction& sqlca = s.sqlca;
    // Only items still unused are booked: an item another workstation booked meanwhile fails the booking.
    // A used row keeps its item (skjh); the operator goes beside it.
    bool ok = true;
    // jffs = '0' in the WHERE lets the database decide whether the use is still free. A row booked
    // meanwhile gives an update without error but with 0 rows, which is why the count must be
    // exactly 1.
    for (long r : ticked) {
        ok = sqlca.execute(
                 QStringLiteral("UPDATE cy_hykjl SET skrq = ?, sksj = ?, jffs = '1', skwz = ?, skyh = ?, "
                                "hzkh = ? WHERE lsh = ? AND kh = ? AND jffs = '0'"),
                 {is_xfrq, is_xfsj, is_xfdh, s.gs_pcode, s.gs_pname, dw_1->getItem(r, QStringLiteral("lsh")),
                  dw_1->getItem(r, QStringLiteral("kh"))}) == 0 &&
             sqlca.sqlnrows == 1;
        if (!ok) break;
    }
    // The member's xfcs grows by the number of ticked rows: 4 becomes 6 after two uses, and null
    // counts as 0. cz takes date and time joined into one text.
    if (ok)
        ok = sqlca.execute(
                 QStringLiteral("UPDATE cy_hyzl SET xfcs = COALESCE(xfcs, 0) + ?, cz = ?, czrq = ?, czsj = ? "
                                "WHERE yzbm = ?"),
                 {Value(static_cast<long long>(ticked.size())), is_xfrq + is_xfsj, is_xfrq, is_xfsj,
                  is_hykh}) >= 0;
    if (!ok) {
        // Takes back the rows already booked in the loop: if the third of three fails, the first
        // two become free again. It also undoes whatever else is still uncommitted on this
        // transaction.
        sqlca.rollback();
        // A database that failed as a whole is told by its reason, and what was ticked stays for the next
        // press; an item booked elsewhere meanwhile is read again.
        if (!tellSaveFailure(sqlca)) {
            messageBox(kTitle, QStringLiteral("消费项目已经被使用或数据保存失败，请重新选择!!!"),
                       Icon::StopSign);
            load();
        }
        dw_1->setFocus();
        return;
    }
    // The checkout says how many items it used once its settlement has been committed.
    s.gs_find.scode = QStringLiteral("OK");
    close();
}

void w_mf_hyxf::cb_esc_clicked() {
    // scode still holds the card number from the way in, so it has to be emptied for the caller to
    // tell a cancel from a booking.
    session().gs_find.scode.clear();
    close();
}

}  // namespace pelmo
