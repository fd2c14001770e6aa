#pragma once

#include "runtime/core/decimal.h"
#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmo {
class Transaction;
}

/// The checkout's rules that need no window: the texts and amounts it computes, and the settlement of a
/// bill group against a member's stored-value or count card. The settlements run inside the caller's
/// transaction and never commit: the caller writes the bill's amounts, settles, posts the stock and
/// commits all of it at once, or rolls all of it back.
namespace pelmo::cashier::checkout {

/// "#####0.00": at least one digit before the point and exactly two after it, no blanks (1234.5 gives
/// "1234.50", 0 gives "0.00").
QString amountText(const Decimal& v);
/// An amount as it takes text from a dialog: blanks trimmed; nullopt when it is no number.
std::optional<Decimal> parseAmount(const QString& text);

/// The discount rate written into the header at checkout: the member's discount brought to a rate
/// between 0 and 1 by its size (85, 8.5, 0.85 and 0.085 give 0.85; 2 places), or the header's own rate
/// when the member's is 0, 100 or more, below 0.01, or none.
Decimal checkoutRate(const Value& xfzk, const Decimal& headerRate);

/// What the payment window's answer makes of the amount due. A received amount below the amount due is
/// a discount: the amount due becomes the amount received. A received amount above it is cash handed
/// over with change to give back: the amount due and what is kept stay as they were.
struct Agreed {
    Decimal ysje;    // the amount due from now on
    Decimal ssje;    // the amount kept (never above the amount due)
    Decimal change;  // given back
};
Agreed agree(const Decimal& due, const Decimal& received);

/// "原有余额:500.00, 本次消费:120.00, 当前余额:380.00".
QString balanceNote(const Decimal& before, const Decimal& amount, const Decimal& after);
/// "原有次数:5, 本次消费:2, 剩余次数:3": counts as whole numbers.
QString countNote(long before, long used, long left);

/// A bill of a group as the checkout read it when it planned the payment.
struct GroupBill {
    QString cydh;
    Value xfje, ysje;
};

/// What the settling change found of the group it was planned for.
enum class GroupCheck {
    AsPlanned,  // the same bills with the same amounts
    Changed,    // a bill came in or went, or an amount changed (another workstation): check out again
    NotOpen,    // the group is no longer open (settled or revoked at another workstation)
    Failed,     // a statement failed (error in the transaction's status)
};
/// Inside the settling change, before the checkout writes its amounts: holds the group's bills for the
/// rest of the change (a transfer into the group writes its main bill first, so it waits and then finds
/// the group settled) and compares them with `planned`. `states`: the states the group's bills stand in
/// at this point ("0" and "6" before the settlement; "8" once the payment window settled them in this
/// change); bills in other states are not the group's. Leaves the change pending either way: the caller
/// rolls back unless AsPlanned.
GroupCheck holdGroup(Transaction& tr, const QString& jzdh, const QList<GroupBill>& planned,
                     const QStringList& states);

/// The settlement of a group against a member's card.
struct CardSettlement {
    QString jzdh;  // the group's main bill
    QString card;  // the member (`yzbm`), the bill's card
    QString fsbh;  // payment method of member cards
    QString jzrq, jzsj;
    QString skjh, skyh, skyxm;  // terminal and operator
    Decimal points;             // added to the member's points
    QString ctbm, th;           // the position to free
    bool staffPositions = false;
    QString cashFsbh;  // the cash method (XT_FKFS): a card payment booked under it is not named as cash
    // What the group pays where the payment took less than its amount due; unset: its amount due.
    std::optional<Decimal> paid;
};

struct CardResult {
    enum Outcome {
        Settled,  // payment row, bills "7", member charged, position freed (not committed)
        Short,    // the balance does not cover the amount (nothing written that the caller keeps)
        NotOpen,  // the group is no longer open (settled or revoked at another workstation)
        Failed,   // a statement failed (error)
    } outcome = Failed;
    Decimal amount;           // what the group pays: its amount due as its bills carry it, or `paid`
    Decimal balance;          // the card's balance before the charge
    QString note;             // the balance or count text written into the bills
    long used = 0, left = 0;  // count card: items used on this group, items left
    QString error;
};

/// Stored value, inside the caller's transaction (the caller rolls back unless Settled): reads what the
/// group pays (its amount due, or `paid`) and the card's balance; when the balance covers it, settles the
/// bills ("7", the name of the payment method `fsbh`, "会员卡" where no method has that code or where it is
/// the cash method, as where the settings name no card method; the card, the balance text; NotOpen when none
/// is open any more), inserts the payment row and charges the card with one statement that only charges while
/// the balance still covers the amount (so two workstations charging one card never take it below what was
/// loaded), and frees the position and its staff.
CardResult settleStoredValue(Transaction& tr, const CardSettlement& s);

/// Count card, inside the caller's transaction: the items the card used on this group (marked by the
/// count-card dialog in the same transaction) and the items it has left; bills "7", named by the payment
/// method `fsbh` as a stored-value settlement names them, with the count text
/// (NotOpen when none is open any more), payment row, the member's consumption and points (the stored balance
/// untouched), the position freed.
CardResult settleCountCard(Transaction& tr, const CardSettlement& s);

/// Adds a consumption and its points to a member (a cash payment credited to a card). Inside the caller's
/// transaction; false when the statement failed.
bool creditMember(Transaction& tr, const QString& card, const Decimal& amount, const Decimal& points,
                  const QString& date, const QString& time);

/// A member's stored card password (null: none) matches the typed one; an empty typing never matches a
/// password. A plain stored password that matched is replaced by its salted hash (committed on its own).
bool checkMemberPassword(Transaction& tr, const QString& card, const Value& stored, const QString& typed);

}  // namespace pelmo::cashier::checkout
