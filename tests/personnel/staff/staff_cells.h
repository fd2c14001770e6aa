#pragma once

#include "runtime/core/value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

namespace pelmo::test {

/// The columns of a staff master row a test writes: a staff member in service in team 01010101 of
/// company 01, with `more` added or put in place of those.
inline QList<std::pair<QString, Value>> staffCells(
    const char* rylsh, const char* ygbh, const char* ygxm,
    std::initializer_list<std::pair<const char*, Value>> more) {
    QList<std::pair<QString, Value>> cells{{"rylsh", rylsh},     {"ygbh", ygbh},   {"ygxm", ygxm},
                                           {"gsbh", "01"},       {"bmbh", "0101"}, {"ksbh", "010101"},
                                           {"bzbh", "01010101"}, {"lgbz", "1"}};
    for (const auto& [name, value] : more) {
        const QString column = QString::fromLatin1(name);
        bool replaced = false;
        for (auto& c : cells)
            if (c.first == column) c.second = value, replaced = true;
        if (!replaced) cells.append({column, value});
    }
    return cells;
}

}  // namespace pelmo::test
