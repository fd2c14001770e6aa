/*
 * Tests one value against its column and its declared check, and answers with the message for the
 * first rule broken, or an empty string. Blank values are settled first. Values for number columns
 * then go to checkNumber, parsed from text where needed; others are tested for length and then by
 * the kind of check, which may send them to checkNumber as well. The order of the tests decides
 * which message the user sees.
 */
#include "runtime/dataview/itemcheck.h"

#include <QDate>
#include <QRegularExpression>

namespace pelmo {

namespace {

// Digits before and after the point of a number, leading and trailing zeros left out.
struct Digits {
    int integer = 0;
    int places = 0;
};

// Works on the normalized text, so 12.50 counts as 2 integer digits and 1 place. The sign is
// dropped first, or it would count as a digit.
Digits digitsOf(const Decimal& d) {
    QString s = d.normalized().toString();
    if (s.startsWith(u'-')) s.remove(0, 1);
    const qsizetype point = s.indexOf(u'.');
    Digits out;
    const QString whole = point < 0 ? s : s.left(point);
    // A lone zero before the point takes no digit, so 0.25 fits a decimal(2,2), which has no room
    // for integer digits.
    out.integer = whole == u"0" ? 0 : int(whole.size());
    out.places = point < 0 ? 0 : int(s.size() - point - 1);
    return out;
}

// QString counts UTF-16 units, where a character beyond the basic plane takes two. A low surrogate
// is skipped only right after a high one, so an unpaired half still counts as one character.
qsizetype characterCount(const QString& s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s[i].isLowSurrogate() || i == 0 || !s[i - 1].isHighSurrogate()) ++n;
    return n;
}

QString placesMessage(const QString& field, int places) {
    if (places <= 0) return QStringLiteral("%1必须是整数!!!").arg(field);
    return QStringLiteral("%1最多只能有%2位小数!!!").arg(field).arg(places);
}

QString numberText(const Decimal& d) { return d.normalized().toString(); }

QString rangeMessage(const QString& field, const ItemCheck& check) {
    // At least one bound must be set: the last line reads max without a test. With both set the
    // message names both, whichever was broken.
    if (check.min && check.max)
        return QStringLiteral("%1必须在%2到%3之间!!!")
            .arg(field, numberText(*check.min), numberText(*check.max));
    if (check.min) return QStringLiteral("%1不能小于%2!!!").arg(field, numberText(*check.min));
    return QStringLiteral("%1不能大于%2!!!").arg(field, numberText(*check.max));
}

// The number against the column's size and the declared places and range.
QString checkNumber(const ColumnType& type, const ItemCheck& check, const Decimal& d, const QString& field) {
    // The column's own limits come before the declared ones, so a value that breaks both gets the
    // column's message. A type that is neither Integer nor Decimal goes straight to the declared
    // places and range.
    const Digits dg = digitsOf(d);
    if (type.kind == ColumnType::Integer) {
        if (dg.places > 0) return placesMessage(field, 0);
        // The portable schema's integer is 32 bits on the shared server.
        if (d < Decimal(-2147483647LL - 1) || d > Decimal(2147483647LL))
            return QStringLiteral("%1超出范围!!!").arg(field);
    } else if (type.kind == ColumnType::Decimal) {
        if (dg.places > type.scale) return placesMessage(field, type.scale);
        // A type without a precision is held to 18 digits in all: with scale 2, 16 may stand
        // before the point.
        const int precision = type.precision > 0 ? type.precision : 18;
        if (dg.integer > precision - type.scale)
            return QStringLiteral("%1超出范围，最多%2位整数!!!").arg(field).arg(precision - type.scale);
    }
    if (check.decimals >= 0 && dg.places > check.decimals) return placesMessage(field, check.decimals);
    // Both bounds are inclusive: a value equal to min or max passes.
    if ((check.min && d < *check.min) || (check.max && d > *check.max)) return rangeMessage(field, check);
    return QString();
}

bool isTime(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^(\\d\\d):(\\d\\d)(?::(\\d\\d))?$"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return false;
    // The third group has length 0 when the seconds are left out. "23:59" and "23:59:59" pass,
    // "24:00" and "9:30" do not.
    const bool seconds = m.capturedLength(3) > 0;
    return m.captured(1).toInt() <= 23 && m.captured(2).toInt() <= 59 &&
           (!seconds || m.captured(3).toInt() <= 59);
}

bool isDate(const QString& s) {
    // The pattern fixes the shape and QDate the calendar: 20230230 has eight digits but names no
    // day, so it is refused.
    static const QRegularExpression re(QStringLiteral("^\\d{8}$"));
    return re.match(s).hasMatch() && QDate::fromString(s, QStringLiteral("yyyyMMdd")).isValid();
}

}  // namespace

QString fieldName(const QString& heading) {
    // Trimmed twice, as a blank may also stand between the name and its colon: " 数量 ： " becomes
    // "数量". Both the ASCII and the full-width colon are taken off.
    QString s = heading.trimmed();
    while (s.endsWith(u':') || s.endsWith(u'：')) s.chop(1);
    return s.trimmed();
}

QString notAValueMessage(const ColumnType& type, const QString& field) {
    if (type.kind == ColumnType::Integer) return QStringLiteral("%1必须是整数!!!").arg(field);
    return QStringLiteral("%1必须是数字!!!").arg(field);
}

QString maskMessage(const QString& field) { return QStringLiteral("%1的格式不正确!!!").arg(field); }

QString checkItem(const ColumnType& type, const ItemCheck& check, const Value& value, const QString& field) {
    // Text of blanks alone counts as null, so a required field can't be filled with spaces and an
    // optional one skips all the later tests.
    const bool empty = value.isNull() || (value.isText() && value.text()->trimmed().isEmpty());
    if (empty) return check.required ? QStringLiteral("%1不能为空!!!").arg(field) : QString();

    // A number meant for a column of another kind falls through and is checked as text, for its
    // length and its declared kind.
    if (value.isNumber()) {
        if (type.kind == ColumnType::Integer || type.kind == ColumnType::Decimal)
            return checkNumber(type, check, value.toDecimal(), field);
    }
    const QString text = value.toString();
    if (type.kind == ColumnType::Integer || type.kind == ColumnType::Decimal) {
        // A number column given text: the text must be a number.
        const auto d = Decimal::parse(text);
        if (!d) return notAValueMessage(type, field);
        return checkNumber(type, check, *d, field);
    }
    if (type.kind == ColumnType::Varchar && type.length > 0 && characterCount(text) > type.length)
        return QStringLiteral("%1最多%2个字符!!!").arg(field).arg(type.length);
    switch (check.kind) {
        case ItemCheck::Any:
            return QString();
        case ItemCheck::Number:
        case ItemCheck::Integer: {
            const auto d = Decimal::parse(text);
            // A made-up type steers the shared number test for a text column: Integer brings the
            // whole-number and 32-bit tests, while Text skips the column limits and leaves only
            // the declared places and range.
            ColumnType t;
            t.kind = check.kind == ItemCheck::Integer ? ColumnType::Integer : ColumnType::Text;
            if (!d) return notAValueMessage(t, field);
            return checkNumber(t, check, *d, field);
        }
        case ItemCheck::Time:
            return isTime(text.trimmed()) ? QString()
                                          : QStringLiteral("%1必须是有效的时间(时:分:秒)!!!").arg(field);
        case ItemCheck::Date:
            return isDate(text.trimmed()) ? QString() : QStringLiteral("%1必须是有效的日期!!!").arg(field);
    }
    return QString();
}

}  // namespace pelmo
