#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

/// The built-in rows of the attendance setup: the 21 attendance items and the attendance settings.
namespace kqsetup {

struct Item {
    QString kqbm;
    QString kqmc;
};
/// The built-in attendance items in their order: the daily result words "01".."08", then the kinds of
/// leave, rest, trips and a catch-all "55".
const QList<Item>& builtInItems();

struct Setting {
    QString dmbh;
    QString dmmc;
    QString dmz;  // "$today": the date of the seeding
};
/// The attendance settings with their descriptions and defaults, in the seeder's order.
const QList<Setting>& attendanceSettings();

/// Replaces every attendance item by the built-in ones, stamped with the moment (`czsj` as six digits
/// "hhmmss") and the operator. Runs inside the caller's transaction: no commit.
bool resetItems(Transaction& tr, const QDateTime& now, const QString& operatorName);

/// Gives a table without any attendance item (a new installation's) the built-in ones, as resetItems();
/// a table that has items keeps them. Runs inside the caller's transaction: no commit. `added` tells
/// whether it added them.
bool ensureItems(Transaction& tr, const QDateTime& now, const QString& operatorName, bool* added = nullptr);

/// Adds the attendance settings that have no row (category "系统"), stamped with the moment and the
/// operator; a key that has a row keeps it as it is. Runs inside the caller's transaction: no commit.
/// `added` counts the rows inserted.
bool seedSettings(Transaction& tr, const QDateTime& now, const QString& operatorName, int* added = nullptr,
                  const QStringList& only = {});

/// The settings that the attendance settings window adds, where missing, as it opens: the time-clock
/// software's server, address, database and kind, and the photo folder.
const QStringList& openingSettings();

}  // namespace kqsetup
}  // namespace pelmo
