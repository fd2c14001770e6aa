#pragma once

#include "base/schema/attendance_items.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

/// The attendance settings with their defaults: a new installation's database gets those it lacks when it
/// is made, and the attendance settings window adds them again on request (and, with the header, the 21
/// attendance items).
namespace kqsetup {

struct Setting {
    QString dmbh;
    QString dmmc;
    QString dmz;  // "$today": the date of the seeding
};
/// The attendance settings with their descriptions and defaults, in the seeder's order.
const QList<Setting>& attendanceSettings();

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
