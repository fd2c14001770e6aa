#pragma once

#include "runtime/core/value.h"
#include "runtime/db/dialect.h"

#include <QString>
#include <optional>

namespace pelmo {

/// What the values of a column must be besides fitting its type, as the view definition declares it
/// (`check:` of a column). A text column can be declared to hold a number, a whole number, a time or a
/// date; a number (or a text holding one) can have a range.
struct ItemCheck {
    enum Kind {
        Any,      // the column's type alone
        Number,   // a text holding a decimal number
        Integer,  // a text holding a whole number
        Time,     // a text "hh:mm:ss" or "hh:mm"
        Date,     // a text "yyyymmdd"
    };
    Kind kind = Any;
    bool required = false;  // null and blank text are refused
    std::optional<Decimal> min, max;
    int decimals = -1;  // Number: places at most (-1: any)

    bool isEmpty() const { return kind == Any && !required && !min && !max && decimals < 0; }
};

/// Why `value` cannot be stored in a column of `type` under `check`: the message for the user, naming
/// the field by `field` (its heading), in the system's style; "" when the value is good. The type's size
/// is checked on every backend alike: a text longer than varchar(n) (characters), a number with more
/// places than the scale or more integer digits than precision - scale, an integer beyond 32 bits.
/// Null and blank text pass unless the check requires a value.
QString checkItem(const ColumnType& type, const ItemCheck& check, const Value& value, const QString& field);

/// The message for text that is no value of the type at all (the data view's conversion failed).
QString notAValueMessage(const ColumnType& type, const QString& field);

/// The message for text that does not fit the column's edit mask.
QString maskMessage(const QString& field);

/// A heading or label as a field name in a message: without the colon and blanks around it.
QString fieldName(const QString& heading);

}  // namespace pelmo
