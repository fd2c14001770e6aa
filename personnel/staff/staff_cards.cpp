/*
 * Hands out staff cards down a list, one row at a time. The session's gs_find carries the staff
 * number and name to the dialog and brings the answer back. Each card is tested and stored in a
 * transaction of its own, so those already issued stay stored when the operator stops, and the
 * list on screen is patched instead of being read again.
 */
#include "personnel/staff/staff_cards.h"

#include "runtime/app/session.h"
#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

namespace pelmo::staffcards {

Outcome storeCard(Transaction& tr, const QString& rylsh, const QString& number) {
    // The card number is part of the lock's name, so only workstations issuing the same number
    // wait for each other.
    if (tr.lockKey(QStringLiteral("rs_ygzl.ygkh ") + number) != 0) {
        tr.rollback();
        return Outcome::Failed;
    }
    // The comparison is with the exact text and has no filter on service. A card kept in brackets
    // for someone who left is a different text and does not count.
    const auto carried =
        tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM rs_ygzl WHERE ygkh = ?"), {number});
    if (!carried) {
        tr.rollback();
        return Outcome::Failed;
    }
    if (carried->toInt() > 0) {
        tr.rollback();
        return Outcome::Taken;
    }
    // The order of the tests matters: the commit is reached only after the update ran and changed
    // exactly one row. A serial that is gone changes none and ends as Failed.
    if (tr.execute(QStringLiteral("UPDATE rs_ygzl SET ygkh = ? WHERE rylsh = ?"), {number, rylsh}) != 0 ||
        tr.sqlnrows != 1 || tr.commit() != 0) {
        tr.rollback();
        return Outcome::Failed;
    }
    return Outcome::Issued;
}

int issue(Window& owner, DataView& list) {
    Session& session = owner.session();
    const QString title = QStringLiteral("系统信息");
    int issued = 0;
    for (long row = 1; row <= list.rowCount(); ++row) {
        list.scrollToRow(row);
        list.highlightRow(row);
        const QString rylsh = list.getItemString(row, QStringLiteral("rylsh"));
        const QString ygbh = list.getItemString(row, QStringLiteral("ygbh"));
        const QString ygxm = list.getItemString(row, QStringLiteral("ygxm"));
        if (ygxm.isEmpty()) continue;  // nobody to hand a card to: no dialog and no question

        // The same structure is question and answer. Clearing scode and svalue keeps the previous
        // row's answer from being taken for this one.
        str_data& f = session.gs_find;
        f.wtitle.clear();
        f.dwname.clear();
        f.scode.clear();
        f.sname = ygbh;
        f.svalue.clear();
        f.sfilter = ygxm;
        owner.openWindow(QStringLiteral("w_rs_fkxx"));
        const QString number = f.svalue;
        bool done = false;
        // After a cancel scode is empty, and an entry of blanks alone gives an empty number;
        // neither reaches the database.
        if (f.scode == u"1" && !number.isEmpty()) {
            switch (storeCard(session.sqlca, rylsh, number)) {
                case Outcome::Issued:
                    done = true;
                    ++issued;
                    list.setItem(row, QStringLiteral("ygkh"), number);
                    // storeCard has already committed the number, so the item is marked unchanged
                    // and a later update of the list does not write it again.
                    list.dataStore()->setItemStatus(row, QStringLiteral("ygkh"), Buffer::Primary,
                                                    ItemStatus::NotModified);
                    break;
                case Outcome::Taken:
                    messageBox(title, number + QStringLiteral(" 号卡已经发出，不要重复发卡!!!"));
                    break;
                case Outcome::Failed:
                    dbFailureBox(session.sqlca, number + QStringLiteral(" 号卡保存失败!!!"), QString(),
                                 Icon::Exclamation);
                    break;
            }
        }
        const QString question =
            done ? number + QStringLiteral(" 号卡已经发给 ") + ygxm + QStringLiteral(", 需要继续发卡吗？")
                 : number + QStringLiteral(" 号卡发卡失败, 需要继续发卡吗？");
        // Asked after a cancel or a failure too, so one missed card need not end the round; any
        // answer but the first button does.
        if (messageBox(title, question, Icon::Question, Buttons::YesNo, 1) != 1) break;
    }
    messageBox(title, QStringLiteral("共发员工卡 %1 张!!!").arg(issued));
    return issued;
}

}  // namespace pelmo::staffcards
