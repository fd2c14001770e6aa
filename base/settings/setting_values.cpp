/*
 * Checks the text typed for a system setting and settles the spelling to store. A table built once
 * maps each known key to a rule, which holds either a list of codes or a check for a number, date
 * or time. checkSettingValue() fetches the rule and returns the value to store or a message
 * refusing it; a key without a rule passes through. The small helpers each build one shape of
 * rule, and buildRules() assigns them to keys.
 */
#include "base/settings/setting_values.h"

#include "base/lists/list_editor.h"

#include <QHash>

namespace pelmo {

namespace {

// Without `max` no upper bound is set: whole(1) asks for 1 or more, whole(0, 4) for 0 to 4.
SettingValueRule whole(int min, std::optional<int> max = {}) {
    SettingValueRule r;
    r.check.kind = ItemCheck::Integer;
    r.check.min = Decimal(min);
    if (max) r.check.max = Decimal(*max);
    return r;
}

// An amount of zero or more with two decimals.
SettingValueRule money() {
    SettingValueRule r;
    r.check.kind = ItemCheck::Number;
    r.check.min = Decimal(0);
    r.check.decimals = 2;
    return r;
}

SettingValueRule kind(ItemCheck::Kind k) {
    SettingValueRule r;
    r.check.kind = k;
    return r;
}

// Leaves `check` at its defaults: checkSettingValue() tries a list of codes first and returns
// before it would use `check`.
SettingValueRule oneOf(const QStringList& values) {
    SettingValueRule r;
    r.values = values;
    return r;
}

QHash<QString, SettingValueRule> buildRules() {
    QHash<QString, SettingValueRule> t;
    // insert() replaces an existing entry, so a key named in two calls would keep only the later
    // rule.
    const auto each = [&t](std::initializer_list<const char*> keys, const SettingValueRule& rule) {
        for (const char* k : keys) t.insert(QString::fromLatin1(k), rule);
    };
    const QStringList yesNo{QStringLiteral("0"), QStringLiteral("1")};
    each({"XT_BFRQ", "XT_TJRQ"}, kind(ItemCheck::Date));
    each({"XT_BFSJ", "XT_HZSJ", "XT_TJSJ", "XT_TJKS", "XT_TJJS", "XT_RJSJ"}, kind(ItemCheck::Time));
    // Lines per printed page: a page holds one at least.
    each({"XT_QDHS", "XT_BDHS", "XT_A4HS"}, whole(1));
    // The positions and digits of a punch text record.
    each({"RS_KQYM", "RS_KQYML", "RS_KQYN", "RS_KQYNL", "RS_KQYR", "RS_KQYRL", "RS_KQHH", "RS_KQHHL",
          "RS_KQHM", "RS_KQHML", "RS_KQHS", "RS_KQHSL", "RS_KQKH", "RS_KQKHL", "RS_KQSB", "RS_KQSBL"},
         whole(0));
    each({"XT_BFTS", "XT_TRAN", "XT_TWSL", "XT_JFSJ", "XT_JBZS", "XT_DYFS", "XT_SPSJ", "XT_KQSJ", "XT_BMWS"},
         whole(0));
    each({"XT_XSW"}, whole(0, 4));
    each({"XT_GBFY", "XT_ZDJE", "XT_ZDXJ"}, money());
    each({"RS_KQBB", "RS_EXCEL", "RS_ZLKQ", "XT_ZDQJ", "XT_SKYTH", "XT_SKYDZ", "XT_SKYGZ", "XT_SKYXJD",
          "XT_XSJG", "XT_XSQX",  "XT_HYIC", "XT_TWLB", "XT_CZPZ",  "XT_YHLB",  "XT_DYZD",  "XT_DYSJ",
          "XT_DYBQ", "XT_YGMM",  "XT_TFBZ", "XT_KQFS", "XT_SPKC",  "XT_ZLCS",  "XT_JJCS",  "XT_DBTJ"},
         oneOf(yesNo));
    each({"RS_KQJ"}, oneOf({QStringLiteral("ZK"), QStringLiteral("XK")}));
    each({"XT_KQJ"}, oneOf({QStringLiteral("SQL"), QStringLiteral("KQJ")}));
    each({"XT_GSLX", "XT_YYXX"}, oneOf({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    each({"XT_BMLX", "XT_DXJ"}, oneOf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    each({"XT_CSFS"}, oneOf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    each({"XT_HYBB"}, oneOf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    // The bill layouts the settings window offers; "MF" is the one it stores for the layout "零号格式",
    // "MF2", "MF3" and "MF7" those of 二号, 三号 and 七号格式.
    each({"XT_ZDLX"},
         oneOf({QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("MF"), QStringLiteral("MF2"),
                QStringLiteral("MF3"), QStringLiteral("MF7")}));
    return t;
}

// Words the choices for the message: "1", "2", "3" become "1、2 或 3", and a single code stands
// alone. The list must not be empty, since last() needs an element.
QString listed(const QStringList& values) {
    if (values.size() == 1) return values.first();
    return values.mid(0, values.size() - 1).join(QStringLiteral("、")) + QStringLiteral(" 或 ") +
           values.last();
}

}  // namespace

std::optional<SettingValueRule> settingValueRule(const QString& key) {
    static const QHash<QString, SettingValueRule> rules = buildRules();
    // The table's keys are upper case, so a key typed in lower case or with blanks around it is
    // brought to that form first.
    const auto it = rules.constFind(key.trimmed().toUpper());
    if (it == rules.cend()) return std::nullopt;
    return *it;
}

SettingValueCheck checkSettingValue(const QString& key, const QString& description, const QString& typed) {
    const QString value = typed.trimmed();
    const auto rule = settingValueRule(key);
    // Without a rule, or with nothing but blanks typed, the text goes back exactly as typed,
    // surrounding blanks included.
    if (!rule || value.isEmpty()) return {typed, QString()};
    // The message names the setting by its key, with the description in brackets only when there
    // is one.
    const QString name = description.trimmed().isEmpty()
                             ? QStringLiteral("参数 %1").arg(key.trimmed())
                             : QStringLiteral("参数 %1(%2)").arg(key.trimmed(), description.trimmed());
    if (!rule->values.isEmpty()) {
        for (const QString& v : rule->values)
            if (sameCode(v, value)) return {v, QString()};
        return {typed, QStringLiteral("%1只能是 %2!!!").arg(name, listed(rule->values))};
    }
    // The value is handed to checkItem() as text; what it must look like comes from the rule's own
    // kind, bounds and decimals.
    ColumnType text;
    text.kind = ColumnType::Text;
    const QString why = checkItem(text, rule->check, Value(value), name);
    // An empty message means the value passed, and then the trimmed text is returned: " 3 "
    // becomes "3". A refused text is returned as typed.
    return {why.isEmpty() ? value : typed, why};
}

}  // namespace pelmo
