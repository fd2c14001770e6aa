#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace pelmo {

class Transaction;

/// The built-in attendance items: a new installation's database gets them when it is made, and the
/// attendance items window puts them back on request.
namespace kqsetup {

struct Item {
    QString kqbm;
    QString kqmc;
};
/// The built-in attendance items in their order: the daily result words "01".."08", then the kinds of
/// leave, rest, trips and a catch-all "55".
const QList<Item>& builtInItems();

/// Replaces every attendance item by the built-in ones, stamped with the moment (`czsj` as six digits
/// "hhmmss") and the operator. Runs inside the caller's transaction: no commit.
bool resetItems(Transaction& tr, const QDateTime& now, const QString& operatorName);

/// Gives a table without any attendance item (a new installation's) the built-in ones, as resetItems();
/// a table that has items keeps them. Runs inside the caller's transaction: no commit. `added` tells
/// whether it added them.
bool ensureItems(Transaction& tr, const QDateTime& now, const QString& operatorName, bool* added = nullptr);

}  // namespace kqsetup
}  // namespace pelmo
