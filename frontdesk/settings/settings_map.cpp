/*
 * Converts settings rows to control texts and back, driven by a table of rules instead of code for
 * each setting. readPass shows each row's value through readText and returns what the controls
 * then held. checkPass and writePass compare the controls with that snapshot and handle only those
 * that differ, so the order is read, check, write, with the same snapshot throughout. The passes
 * reach the database only through the lookup given to readPass; writePass sets values on the rows
 * and lists those that have no row. The table and its index are built on first use and shared by
 * all lookups.
 */
#include "frontdesk/settings/settings_map.h"

#include "base/accounts/password.h"
#include "runtime/core/codeitem.h"
#include "runtime/db/transaction.h"

#include <QSet>

namespace pelmo::settings {

namespace {

KeyRule plain(int page, const char* key, const char* control) {
    KeyRule r;
    r.key = QString::fromUtf8(key);
    r.page = page;
    r.control = QString::fromUtf8(control);
    r.kind = KeyRule::PlainText;
    return r;
}

// The fallbacks decide what happens outside the pairs. XT_DXJ passes "" for both, so a stored "7"
// shows an empty text; XT_HYBB passes 一号格式 and "1", so that format needs no pair.
KeyRule valueMap(int page, const char* key, const char* control, QList<MapPair> pairs,
                 const char* readFallback, const char* writeFallback) {
    KeyRule r = plain(page, key, control);
    r.kind = KeyRule::ValueMap;
    r.pairs = std::move(pairs);
    r.readFallback = QString::fromUtf8(readFallback);
    r.writeFallback = QString::fromUtf8(writeFallback);
    return r;
}

// A yes/no list: "1" shows `yes`, everything else `no`; back `yes` -> "1", anything else "0".
KeyRule yesNo(int page, const char* key, const char* control, const char* yes, const char* no) {
    return valueMap(page, key, control, {{QStringLiteral("1"), QString::fromUtf8(yes)}}, no, "0");
}

KeyRule codeDisplay(int page, const char* key, const char* control, CodeTable table) {
    KeyRule r = plain(page, key, control);
    r.kind = KeyRule::CodeDisplay;
    r.table = table;
    return r;
}

// shortenOnRead and padTo belong together: a stored "0001" is looked up as "01" and shown as "[01]
// name", and on write the code "01" is padded back to "0001". An empty nameKey, as for XT_LSBH,
// means the name is not stored.
KeyRule venue(int page, const char* key, const char* control, const char* nameKey) {
    KeyRule r = codeDisplay(page, key, control, CodeTable::Venue);
    r.shortenOnRead = true;
    r.padTo = 4;
    r.nameKey = QString::fromUtf8(nameKey);
    return r;
}

// A plain setting that holds a whole number from `min` (to `max` when given).
KeyRule whole(int page, const char* key, const char* control, int min, std::optional<int> max = {}) {
    // The kind stays PlainText, so the check only accepts or refuses and the text is stored as
    // typed. Without a max the range is open at the top, as for XT_BFTS; XT_XSW takes 0 to 4.
    KeyRule r = plain(page, key, control);
    r.check.kind = ItemCheck::Integer;
    r.check.min = Decimal(min);
    if (max) r.check.max = Decimal(*max);
    return r;
}

// A plain setting that holds an amount of money: not below 0, at most 2 places, as the amounts it is
// compared with.
KeyRule money(int page, const char* key, const char* control) {
    KeyRule r = plain(page, key, control);
    r.check.kind = ItemCheck::Number;
    r.check.min = Decimal(0);
    r.check.decimals = 2;
    return r;
}

// A plain setting that holds a time of day.
KeyRule timeOfDay(int page, const char* key, const char* control) {
    KeyRule r = plain(page, key, control);
    r.check.kind = ItemCheck::Time;
    return r;
}

KeyRule secret(int page, const char* key, const char* control) {
    KeyRule r = plain(page, key, control);
    r.kind = KeyRule::Secret;
    return r;
}

MapPair p(const char* stored, const char* shown) {
    return {QString::fromUtf8(stored), QString::fromUtf8(shown)};
}

// Table order is the order in which checkPass looks for a refusal and writePass lists missing
// settings. A stored value that no pair knows survives being shown: an XT_ZDLX of "2" appears as
// 零号格式, but the row keeps "2" until the operator changes that control.
QList<KeyRule> buildTable() {
    QList<KeyRule> t;
    // 基本参数
    t << venue(1, "XT_GSBH", "ddlb_ctmc", "XT_GSMC") << yesNo(1, "XT_XSJG", "ddlb_xsjg", "允许", "禁止")
      << yesNo(1, "XT_XSQX", "ddlb_xsqx", "允许", "禁止")
      << yesNo(1, "XT_DYZD", "ddlb_dyzd", "打印帐单", "不打印")
      << yesNo(1, "XT_TWLB", "ddlb_twlb", "工作人员", "座位设施") << timeOfDay(1, "XT_RJSJ", "sle_rjsj")
      << whole(1, "XT_XSW", "sle_xsw", 0, 4) << plain(1, "XT_TXDZ", "sle_txdz")
      << plain(1, "XT_WJDZ", "sle_wjdz") << plain(1, "XT_BFDZ", "sle_bfdz")
      << whole(1, "XT_BFTS", "sle_bfts", 0);
    // 收银员
    t << plain(2, "XT_POSIP", "sle_posip") << plain(2, "XT_POSDB", "sle_posdb")
      << yesNo(2, "XT_SKYGZ", "ddlb_skygz", "允许", "禁止")
      << yesNo(2, "XT_SKYTH", "ddlb_skyth", "允许", "禁止")
      << yesNo(2, "XT_SKYDZ", "ddlb_skydz", "允许", "禁止")
      << yesNo(2, "XT_SKYXJD", "ddlb_skyxjd", "允许", "禁止")
      << yesNo(2, "XT_ZDQJ", "ddlb_zdqj", "清除", "保留") << whole(2, "XT_TWSL", "sle_twsl", 0);
    // 会员卡
    t << valueMap(3, "XT_DXJ", "ddlb_dxj", {p("3", "条码卡"), p("2", "IC卡"), p("1", "磁卡")}, "", "")
      << codeDisplay(3, "XT_HYCZ", "ddlb_hycz", CodeTable::PaymentMethod)
      << yesNo(3, "XT_YHLB", "ddlb_yhlb", "按会员价结算", "按定价结算")
      << yesNo(3, "XT_CZPZ", "ddlb_czpz", "打印凭证", "不打印")
      << yesNo(3, "XT_HYIC", "ddlb_hyic", "提示", "不提示") << plain(3, "XT_HYKZF", "sle_hykzf")
      << codeDisplay(3, "XT_JSDW", "ddlb_jsdw", CodeTable::Unit) << money(3, "XT_GBFY", "sle_gbfy")
      << money(3, "XT_ZDJE", "sle_zdje") << whole(3, "XT_JFSJ", "sle_jfsj", 0)
      << whole(3, "XT_JBZS", "sle_jbzs", 0);
    // 结帐单
    // 二号, 三号 and 七号格式 print as 零号 ("MF") does, each stored as a code of its own so that the page
    // shows the choice; a "2", "3" or "7" stored before stays the cashier's layout of "5".
    t << valueMap(4, "XT_ZDLX", "ddlb_zdlx",
                  {p("9", "九号格式"), p("8", "八号格式"), p("MF7", "七号格式"), p("6", "六号格式"),
                   p("5", "五号格式"), p("4", "四号格式"), p("MF3", "三号格式"), p("MF2", "二号格式"),
                   p("1", "一号格式")},
                  "零号格式", "MF")
      << yesNo(4, "XT_DYSJ", "ddlb_dysj", "提示选择", "直接打印") << whole(4, "XT_DYFS", "sle_dyfs", 0)
      << plain(4, "XS_BT0", "sle_bt0") << plain(4, "XS_BT1", "sle_bt1") << plain(4, "XS_BZ1", "sle_bz1")
      << plain(4, "XS_BZ2", "sle_bz2") << plain(4, "XS_BZ3", "sle_bz3") << plain(4, "XT_BQBZ", "sle_bqbz")
      << yesNo(4, "XT_DYBQ", "ddlb_dybq", "提示选择", "直接打印");
    // 付款方式
    for (const auto& [key, control] : {std::pair{"XT_FKFS", "ddlb_fkfs"},
                                       {"XT_FKGB", "ddlb_fkgb"},
                                       {"XT_FKPB", "ddlb_fkpb"},
                                       {"XT_HYFK", "ddlb_hyfk"},
                                       {"XT_KAFK", "ddlb_kafk"},
                                       {"XT_LQFK", "ddlb_lqfk"},
                                       {"XT_QDFK", "ddlb_qdfk"},
                                       {"XT_QQFK", "ddlb_qqfk"},
                                       {"XT_WBFK", "ddlb_wbfk"}})
        t << codeDisplay(5, key, control, CodeTable::PaymentMethod);
    // 消费类别
    t << codeDisplay(6, "XT_TSLB", "ddlb_tslb", CodeTable::Category)
      << codeDisplay(6, "XT_TCLB", "ddlb_tclb", CodeTable::Category)
      << codeDisplay(6, "XT_SPLB", "ddlb_splb", CodeTable::Category);
    // 仓库用品
    t << plain(7, "XT_JHDJ", "sle_jhdj") << plain(7, "XT_THDJ", "sle_thdj") << plain(7, "XT_CKDJ", "sle_ckdj")
      << plain(7, "XT_DBDJ", "sle_dbdj") << plain(7, "XT_CSDJ", "sle_csdj") << plain(7, "XT_TJDJ", "sle_tjdj")
      << plain(7, "XT_PDDJ", "sle_pddj") << yesNo(7, "XT_SPKC", "ddlb_spkc", "销售时", "汇总时")
      << valueMap(7, "XT_HYBB", "ddlb_hybb",
                  {p("6", "六号格式"), p("5", "五号格式"), p("4", "四号格式"), p("3", "三号格式"),
                   p("2", "二号格式")},
                  "一号格式", "1")
      << plain(7, "XT_DJBZ", "sle_djbz");
    // 连锁店
    t << venue(8, "XT_LSBH", "ddlb_lsbh", "") << plain(8, "XT_LSIP", "sle_lsip")
      << plain(8, "XT_SWDH", "sle_swdh") << plain(8, "XT_SWZH", "sle_swzh")
      << secret(8, "XT_SWMM", "sle_swmm") << plain(8, "XT_TRAN", "sle_tran")
      << valueMap(8, "XT_CSFS", "ddlb_csfs",
                  {p("6", "EMAIL"), p("5", "FTP"), p("4", "VPN"), p("3", "PHONE"), p("2", "ADSL")}, "", "")
      << yesNo(8, "XT_ZLCS", "ddlb_zlcs", "下传分店", "禁止下传")
      << yesNo(8, "XT_JJCS", "ddlb_jjcs", "下传分店", "禁止下传")
      << yesNo(8, "XT_DBTJ", "ddlb_dbtj", "总部管理", "门店管理");
    // 考勤机
    t << plain(9, "XT_KQIP", "sle_kqip") << plain(9, "XT_KQDB", "sle_kqdb") << plain(9, "XT_KQSJ", "sle_kqsj")
      << yesNo(9, "XT_KQFS", "ddlb_kqfs", "签到", "刷卡")
      << valueMap(9, "XT_KQJ", "ddlb_kqj", {p("SQL", "MSSQL数据"), p("KQJ", "Access数据")}, "", "");
    return t;
}

struct Index {
    QHash<QString, int> byKey;
    QHash<QString, int> byControl;
};

const Index& index() {
    static const Index idx = [] {
        Index i;
        // Calling keyTable() here builds the table first if need be. The index stores positions in
        // that list, and insert replaces an earlier entry, so of two rules with the same key or
        // control the later one would be found.
        const auto& t = keyTable();
        for (int n = 0; n < t.size(); ++n) {
            i.byKey.insert(t[n].key, n);
            i.byControl.insert(t[n].control, n);
        }
        return i;
    }();
    return idx;
}

}  // namespace

const QList<KeyRule>& keyTable() {
    static const QList<KeyRule> table = buildTable();
    return table;
}

const KeyRule* ruleForKey(const QString& key) {
    auto it = index().byKey.constFind(key);
    return it == index().byKey.cend() ? nullptr : &keyTable()[*it];
}

const KeyRule* ruleForControl(const QString& control) {
    auto it = index().byControl.constFind(control);
    return it == index().byControl.cend() ? nullptr : &keyTable()[*it];
}

// Values are compared as text, not as numbers: with a pair for "1", a stored "01" gets the
// fallback.
QString mapRead(const KeyRule& rule, const QString& value) {
    for (const MapPair& pr : rule.pairs)
        if (pr.stored == value) return pr.shown;
    return rule.readFallback;
}

QString mapWrite(const KeyRule& rule, const QString& text) {
    for (const MapPair& pr : rule.pairs)
        if (pr.shown == text) return pr.stored;
    return rule.writeFallback;
}

QString codeItem(const Value& code, const Value& name) {
    // A table row without a name gives an empty text, so readText shows nothing for its code.
    if (code.isNullOrEmpty() || name.isNullOrEmpty()) return QString();
    return codeitem::format(code.toString(), name.toString());
}

CodeAndName codeFromItem(const QString& text) {
    const codeitem::Parts p = codeitem::parse(text);
    return {p.code, p.name};
}

QString shortenVenueCode(const QString& value) { return value.size() > 3 ? value.mid(2, 2) : value; }

QString padCode(const QString& code, int width) {
    // The size test comes first because the fill length must not be negative. "12" at width 4 gets
    // two zeros and becomes "0012".
    return code.size() >= width ? code : QString(width - code.size(), QLatin1Char('0')) + code;
}

QString readText(const KeyRule& rule, const Value& value, const CodeLookup& lookup) {
    const QString v = value.toString();  // null reads as ""
    switch (rule.kind) {
        case KeyRule::PlainText:
            return v;
        case KeyRule::Secret:
            // The snapshot then holds "" for this control, so an edit left empty counts as
            // untouched and the stored hash is kept.
            return QString();
        case KeyRule::ValueMap:
            return mapRead(rule, v);
        case KeyRule::CodeDisplay: {
            const QString code = rule.shortenOnRead ? shortenVenueCode(v) : v;
            // No row, a failed select and an unset lookup all end in an empty text. The stored
            // code is not lost by this: the snapshot holds the empty text too, so writePass skips
            // the control until the operator changes it.
            const auto found = lookup ? lookup(rule.table, code) : std::nullopt;
            return found ? codeItem(Value(found->code), Value(found->name)) : QString();
        }
    }
    return v;
}

QString writeValue(const KeyRule& rule, const QString& text) {
    switch (rule.kind) {
        case KeyRule::PlainText:
            return text;
        case KeyRule::Secret:
            // The hash is salted, so converting the same password again can give a different
            // value; test for a change first, as writePass does.
            return password::hash(text);
        case KeyRule::ValueMap:
            return mapWrite(rule, text);
        case KeyRule::CodeDisplay: {
            // A text without a code gives "", which is stored as it is when padTo is 0 but becomes
            // "0000" for a venue.
            const QString code = codeFromItem(text).code;
            return rule.padTo > 0 ? padCode(code, rule.padTo) : code;
        }
    }
    return text;
}

ShownTexts readPass(const SettingsRows& rows, SettingsControls& controls, const CodeLookup& lookup) {
    ShownTexts shown;
    // Rows count from 1 to rowCount() inclusive. If a key stands in two rows, the later one
    // decides what the control shows.
    for (long row = 1; row <= rows.rowCount(); ++row) {
        const Value key = rows.key(row);
        if (key.isNull()) continue;
        const KeyRule* rule = ruleForKey(key.toString());
        if (!rule) continue;
        const QString text = readText(*rule, rows.value(row), lookup);
        controls.setText(rule->control, text);
        // What the control shows: a list without such an item shows nothing.
        shown.insert(rule->control, controls.text(rule->control));
    }
    return shown;
}

std::optional<Refusal> checkPass(const SettingsControls& controls, const ShownTexts& shown,
                                 const std::function<QString(const QString& control)>& label) {
    ColumnType text;  // dmz holds any text; the rule says what it must be
    text.kind = ColumnType::Text;
    // Nothing is modified here, so a refusal before writePass leaves the rows as they were. A
    // stored value outside its range does not block a save: an XT_XSW of "7" passes while
    // untouched, but changing it to "8" is refused.
    for (const KeyRule& rule : keyTable()) {
        if (rule.check.isEmpty()) continue;
        const QString typed = controls.text(rule.control);
        if (typed == shown.value(rule.control)) continue;  // untouched: not written, not checked
        const QString why = checkItem(text, rule.check, Value(typed), fieldName(label(rule.control)));
        if (!why.isEmpty()) return Refusal{rule.control, why};
    }
    return std::nullopt;
}

// Goes over the rows first, so each row of a changed key gets the value, then over the key table
// for changed controls that have no row. The set of keys seen in the first loop keeps a setting
// from being both updated and listed for insertion. With `missing` null, the values without a row
// are dropped.
int writePass(SettingsRows& rows, const SettingsControls& controls, const ShownTexts& shown,
              QList<MissingSetting>* missing) {
    // For a control absent from `shown`, value() gives a null QString, which compares equal to "".
    // An empty control whose key has no row is therefore no change and is not listed.
    auto changed = [&](const KeyRule& rule) {
        // A control never read shows what it started with: nothing.
        return controls.text(rule.control) != shown.value(rule.control);
    };
    // Gives the first row of the key; 0 can stand for "none" because rows count from 1.
    auto rowOf = [&](const QString& key) -> long {
        for (long r = 1; r <= rows.rowCount(); ++r)
            if (!rows.key(r).isNull() && rows.key(r).toString() == key) return r;
        return 0;
    };
    // XT_GSMC has no rule in the table, so its value is set only through here. The name is not
    // counted: a new venue for XT_GSBH can set two rows and still add 1 to the result.
    auto storeName = [&](const KeyRule& rule, const QString& text) {
        const QString name = codeFromItem(text).name;
        if (const long r = rowOf(rule.nameKey))
            rows.setValue(r, name);
        else if (missing)
            *missing << MissingSetting{rule.nameKey, name};
    };

    int written = 0;
    QSet<QString> present;
    for (long row = 1; row <= rows.rowCount(); ++row) {
        const Value key = rows.key(row);
        if (key.isNull()) continue;
        const KeyRule* rule = ruleForKey(key.toString());
        if (!rule) continue;
        present.insert(rule->key);
        if (!changed(*rule)) continue;  // untouched: the stored value stays
        const QString text = controls.text(rule->control);
        rows.setValue(row, writeValue(*rule, text));
        ++written;
        if (!rule->nameKey.isEmpty()) storeName(*rule, text);
    }
    if (missing) {
        for (const KeyRule& rule : keyTable()) {
            if (present.contains(rule.key) || !changed(rule)) continue;
            const QString text = controls.text(rule.control);
            *missing << MissingSetting{rule.key, writeValue(rule, text)};
            if (!rule.nameKey.isEmpty()) storeName(rule, text);
        }
    }
    return written;
}

std::optional<QString> venueItemFor(const QString& text, const QStringList& items) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    if (items.contains(text)) return text;
    // With an item "[01] 东店", the entries "01", "[01]", "[ 01 ]" and "东店" all lead to it. The
    // whole item is returned because codeFromItem finds no code in a bare "01", which a venue rule
    // would then store as "0000".
    QString entered = text.trimmed();
    if (entered.startsWith(u'[') && entered.endsWith(u']'))
        entered = entered.mid(1, entered.size() - 2).trimmed();
    for (const QString& item : items) {
        const CodeAndName c = codeFromItem(item);
        // Items are tried in list order, so the first hit wins if one venue's name equals
        // another's code. An item from which no code can be taken is passed over.
        if (!c.code.isEmpty() && (c.code == entered || c.name == entered)) return item;
    }
    return std::nullopt;
}

CodeLookup databaseLookup(Transaction& sqlca, const QString& venue) {
    // `sqlca` is captured by reference and `venue` by value: the transaction must outlive the
    // returned function, while later changes to the caller's venue string have no effect on it.
    return [&sqlca, venue](CodeTable table, const QString& code) -> std::optional<CodeAndName> {
        QString sql;
        Values args;
        switch (table) {
            case CodeTable::Venue:
                sql = QStringLiteral("SELECT ctbm, ctmc FROM cy_ctmc WHERE ctbm = ?");
                args = {code};
                break;
            case CodeTable::Unit:
                sql = QStringLiteral("SELECT dwbm, dwmc FROM cy_jldw WHERE dwbm = ?");
                args = {code};
                break;
            case CodeTable::PaymentMethod:
                sql = QStringLiteral("SELECT fsbh, fsmc FROM xt_fkfs WHERE fsbh = ?");
                args = {code};
                break;
            case CodeTable::Category:
                // Categories are selected by venue as well as code, and the arguments have to
                // follow the placeholders: venue first, then code.
                sql = QStringLiteral("SELECT lbbm, lbmc FROM cy_cplb WHERE ctbm = ? AND lbbm = ?");
                args = {venue, code};
                break;
        }
        Values out;
        // The size test guards the two reads below. Any nonzero status gives nullopt, so the
        // caller cannot tell a missing row from a failed select.
        if (sqlca.selectInto(sql, args, out) != 0 || out.size() < 2) return std::nullopt;
        return CodeAndName{out[0].toString(), out[1].toString()};
    };
}

}  // namespace pelmo::settings
