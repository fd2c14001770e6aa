/*
 * Extends the one-field entry window with a second mode, chosen by the opening parameter. Without
 * the parameter, accepting behaves as in the base class and answers the card number. With it,
 * cb_ok_clicked() sends the number to lookUp(), which reads the member and the unused items, shows
 * them and closes with an empty answer.
 */
#include "base/bills/w_cy_hykh.h"

#include "base/bills/card_holder.h"
#include "runtime/app/session.h"
#include "runtime/core/decimal.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"

namespace pelmo {

w_cy_hykh::w_cy_hykh(Session& session, QWidget* parent)
    : w_cy_entry(session, QStringLiteral("会员卡"), QStringLiteral("会员卡号:"), false, parent) {}

bool w_cy_hykh::lookingUp() const { return parm().toString() == QString::fromUtf8(kLookup); }

void w_cy_hykh::open() {
    if (lookingUp()) setWindowTitle(QStringLiteral("会员卡查询"));
    w_cy_entry::open();
}

void w_cy_hykh::cb_ok_clicked() {
    const QString card = sle_1->text().trimmed();
    // An empty number in lookup mode also goes to the base class, which answers "" and closes
    // without a query.
    if (!lookingUp() || card.isEmpty()) return w_cy_entry::cb_ok_clicked();
    lookUp(card);
}

void w_cy_hykh::lookUp(const QString& card) {
    const QString title = QStringLiteral("系统信息");
    Transaction& sqlca = session().sqlca;
    CardHolder member;
    const long found = readCardHolder(sqlca, card, member);
    // -1 is a failed read and ends the attempt with the database error; any other non-zero result
    // is treated as an unknown card, and the text is selected so that the next swipe replaces it.
    if (found == -1) return dbFailureBox(sqlca, QStringLiteral("会员资料读取失败!!!"), sqlca.sqlerrtext);
    if (found != 0) {
        messageBox(title, unknownCardText(card) + QStringLiteral("!!!"), Icon::Exclamation);
        sle_1->setFocus();
        sle_1->selectText();
        return;
    }
    // Returns one row per `skjh` with the number of its unused records. The LEFT JOIN keeps items
    // that have no row in `cy_cpzl`, and their name is then null.
    const QList<Values> items = sqlca.selectAll(
        QStringLiteral(
            "SELECT k.skjh, MAX(c.zwmc), COUNT(*) FROM cy_hykjl k LEFT JOIN cy_cpzl c ON c.cpbm = k.skjh "
            "WHERE k.kh = ? AND k.jffs = '0' GROUP BY k.skjh ORDER BY k.skjh"),
        {card});
    if (sqlca.sqlcode == -1)
        return dbFailureBox(sqlca, QStringLiteral("会员资料读取失败!!!"), sqlca.sqlerrtext);
    QString text = QStringLiteral("%1号会员卡  %2\n卡上余额:%3")
                       .arg(card, member.name.trimmed(), member.balance.toString(2));
    QStringList uses;
    for (const Values& r : items) {
        // Falls back to the code when there is no name, so three records of an unnamed item 0012
        // read "0012 3次".
        const QString name = r[1].isNullOrEmpty() ? r[0].toString().trimmed() : r[1].toString().trimmed();
        uses << QStringLiteral("%1 %2次").arg(name, r[2].toString());
    }
    if (!uses.isEmpty()) text += QStringLiteral("\n剩余次数:") + uses.join(QStringLiteral(", "));
    messageBox(title, text, Icon::Information);
    // A lookup gives no card to the opener, so the answer is the same as for a cancel.
    session().gs_find.scode.clear();
    close();
}

}  // namespace pelmo
