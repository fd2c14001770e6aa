/*
 * Tests the two passes between stored settings and page controls, without a database or a window.
 * readPass() turns the values of the rows into control texts and returns the texts it showed;
 * writePass() compares the controls with those texts and writes only where they differ. In-memory
 * rows and controls take the place of the view and the page, and a fixed lookup supplies the code
 * names. Tables of cases run through runTrips(), so that untouched values the page cannot express
 * are seen to survive, as well as edits being stored.
 */
#include "frontdesk/settings/settings_map.h"

#include "base/accounts/password.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::settings;

namespace {

// Settings rows as the hidden view holds them.
class MemRows : public SettingsRows {
public:
    struct Row {
        Value key;
        Value value;
    };
    QList<Row> rows;
    // Rows are numbered from 1, hence the r - 1 in the accessors below; a valid r runs from 1 to
    // rowCount().
    long rowCount() const override { return rows.size(); }
    Value key(long r) const override { return rows[r - 1].key; }
    Value value(long r) const override { return rows[r - 1].value; }
    void setValue(long r, const QString& v) override { rows[r - 1].value = v; }
    // Finds the first row of a key. Where a test has several rows of one key, it reads the later
    // ones through rows directly.
    Value of(const QString& key) const {
        for (const Row& r : rows)
            if (r.key.toString() == key) return r.value;
        // A marker text and not a null value, because null is itself the expected result of some
        // trips.
        return Value("<no row>");
    }
};

// Takes any text for any control name and gives an empty text for a control never set. It does not
// hold a list to its items, so tests can put in texts that no list offers.
class MemControls : public SettingsControls {
public:
    QHash<QString, QString> texts;
    QString text(const QString& c) const override { return texts.value(c); }
    void setText(const QString& c, const QString& t) override { texts.insert(c, t); }
};

// Code tables: venues 01 and 0A, unit 05, payment methods 01 and 02 (02 without a name), categories of
// venue 01 only.
std::optional<CodeAndName> fakeLookup(CodeTable t, const QString& code) {
    static const QHash<QString, CodeAndName> venues{{"01", {"01", "美发店"}}, {"0A", {"0A", "分店"}}};
    static const QHash<QString, CodeAndName> units{{"05", {"05", "小时"}}};
    static const QHash<QString, CodeAndName> pay{{"01", {"01", "现金"}}, {"02", {"02", ""}}};
    static const QHash<QString, CodeAndName> cats{{"05", {"05", "产品"}}};
    const QHash<QString, CodeAndName>* m = nullptr;
    switch (t) {
        case CodeTable::Venue:
            m = &venues;
            break;
        case CodeTable::Unit:
            m = &units;
            break;
        case CodeTable::PaymentMethod:
            m = &pay;
            break;
        case CodeTable::Category:
            m = &cats;
            break;
    }
    auto it = m->constFind(code);
    // Not found is nullopt, while payment method 02 is found with an empty name. The page shows
    // nothing for either.
    if (it == m->cend()) return std::nullopt;
    return *it;
}

// One case of the round trip: the stored value, what the page shows, what the operator leaves or puts in
// the control (null: untouched), and the stored value after the save.
struct Trip {
    const char* key;
    Value before;
    const char* shown;
    // An empty string differs from no value here: "" means that the operator cleared the control.
    // That is a change, stored as "", "0" or "0000" depending on the key.
    std::optional<const char*> typed;
    Value after;
};

// Takes each trip through reading, an optional edit and writing, on rows and controls of its own.
// The fatal check inside returns from this helper, so a key without a rule also ends the trips
// after it.
void runTrips(const QList<Trip>& trips) {
    for (const Trip& t : trips) {
        SCOPED_TRACE(std::string(t.key) + " stored '" + t.before.toString().toStdString() + "'");
        MemRows rows;
        // The XT_GSMC row is there because a changed venue also writes the company name; the check
        // at the end looks only at the trip's own key.
        rows.rows = {{"XT_GSMC", "旧名称"}, {t.key, t.before}};
        MemControls controls;
        // These texts must be taken before the edit, as they are what tells an edit from a value
        // the page shows only roughly. XT_XSJG "2", for example, shows 禁止 and must stay "2" when
        // untouched, although choosing 禁止 stores "0".
        const ShownTexts shown = readPass(rows, controls, fakeLookup);
        const KeyRule* rule = ruleForKey(QString::fromUtf8(t.key));
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(controls.text(rule->control), QString::fromUtf8(t.shown));
        if (t.typed) controls.setText(rule->control, QString::fromUtf8(*t.typed));
        writePass(rows, controls, shown);
        // Compares the values in their debug form, which is also what a failed check prints.
        EXPECT_EQ(toDebugString(rows.of(QString::fromUtf8(t.key))), toDebugString(t.after));
    }
}

TEST(SettingsKeyTable, SeventySevenKeysEachWithItsOwnControlAndPage) {
    const auto& t = keyTable();
    EXPECT_EQ(t.size(), 77);
    QSet<QString> keys, controls;
    int page = 1;
    // Indexed by page number, so entry 0 is a filler; pages 1 to 9 add up to
    // 11+8+11+10+9+3+10+10+5 = 77.
    const int perPage[10] = {0, 11, 8, 11, 10, 9, 3, 10, 10, 5};
    int counts[10] = {};
    for (const KeyRule& r : t) {
        keys.insert(r.key);
        controls.insert(r.control);
        EXPECT_GE(r.page, page) << r.key.toStdString();  // pages in order
        page = r.page;
        ++counts[r.page];
        // The prefix has to follow the kind: plain texts and secrets sit in edit boxes, the other
        // kinds in drop-down lists.
        const bool edit = r.kind == KeyRule::PlainText || r.kind == KeyRule::Secret;
        EXPECT_TRUE(r.control.startsWith(edit ? "sle_" : "ddlb_")) << r.key.toStdString();
    }
    EXPECT_EQ(keys.size(), 77);
    EXPECT_EQ(controls.size(), 77);
    for (int p = 1; p <= 9; ++p) EXPECT_EQ(counts[p], perPage[p]) << "page " << p;
    // The company name has no control of its own, as it is written along with the venue chosen in
    // ddlb_ctmc.
    EXPECT_EQ(ruleForKey("XT_GSMC"), nullptr);
    EXPECT_EQ(ruleForKey("XT_SKYZK"), nullptr);
    EXPECT_EQ(ruleForControl("ddlb_skydz")->key, "XT_SKYDZ");
}

TEST(SettingsConventions, CodeItemAndItsCodeBack) {
    // The code is trimmed but the name is not, and if either part is empty there is no item at
    // all.
    EXPECT_EQ(codeItem(Value(" 01 "), Value("现金 ")), "[01] 现金 ");
    EXPECT_EQ(codeItem(Value("01"), Value("")), "");
    EXPECT_EQ(codeItem(Value(), Value("现金")), "");
    struct {
        const char* text;
        const char* code;
        const char* name;
    } cases[] = {
        {"[01] 现金", "01", "现金"},
        {"[ 01 ] 现金 ", "01", "现金"},
        {"[5] x", "5", "x"},
        {"X01] y", "01", "y"},
        {"[01]", "01", ""},
        {"[]", "", ""},
        {"]01", "", ""},
        {"01 现金", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // The code is what lies between the first character and the closing bracket, trimmed. The
        // first character itself is not checked, so "X01] y" gives 01. With no bracket after it,
        // as in "]01" or "01 现金", both code and name are empty.
        const CodeAndName cn = codeFromItem(QString::fromUtf8(c.text));
        EXPECT_EQ(cn.code, QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(cn.name, QString::fromUtf8(c.name)) << c.text;
    }
    // The four-character codes are cut to their last two, while "001" passes unchanged. padCode()
    // goes the other way with leading zeros and leaves a code that is already longer as it is.
    EXPECT_EQ(shortenVenueCode("0001"), "01");
    EXPECT_EQ(shortenVenueCode("001"), "001");
    EXPECT_EQ(shortenVenueCode("7777"), "77");
    EXPECT_EQ(padCode("", 4), "0000");
    EXPECT_EQ(padCode("01", 4), "0001");
    EXPECT_EQ(padCode("12345", 4), "12345");
}

// Page 1: the venue rule with the company name, yes/no value maps, plain text with blanks.
TEST(SettingsRoundTrip, BasicParameters) {
    // A cleared venue stores "0000", because the empty code is padded to four zeros, and "[0A] "
    // becomes "000A" in the same way. Plain text passes through unchecked, blanks included: "two"
    // is stored for XT_XSW here, and refusing such a value is left to the window.
    runTrips({
        {"XT_GSBH", "0001", "[01] 美发店", {}, "0001"},
        {"XT_GSBH", "01", "[01] 美发店", {}, "01"},  // untouched: not rewritten as "0001"
        {"XT_GSBH", "0099", "", {}, "0099"},
        {"XT_GSBH", Value(), "", {}, Value()},
        {"XT_GSBH", "0099", "", "[01] 美发店", "0001"},
        {"XT_GSBH", "0001", "[01] 美发店", "", "0000"},
        {"XT_GSBH", "0001", "[01] 美发店", "[]", "0000"},
        {"XT_GSBH", "0001", "[01] 美发店", "[0A] ", "000A"},
        {"XT_XSJG", "1", "允许", {}, "1"},
        {"XT_XSJG", "2", "禁止", {}, "2"},
        {"XT_XSJG", "2", "禁止", "允许", "1"},
        {"XT_XSJG", "1", "允许", "禁止", "0"},
        {"XT_XSQX", Value(), "禁止", "允许", "1"},
        {"XT_DYZD", "0", "不打印", "打印帐单", "1"},
        {"XT_TWLB", "1", "工作人员", " ", "0"},  // the blank item stores "0"
        {"XT_TWLB", "0", "座位设施", "工作人员", "1"},
        {"XT_RJSJ", "06:00:00", "06:00:00", " 07:00:00", " 07:00:00"},
        {"XT_XSW", "1", "1", "two", "two"},
        {"XT_BFTS", Value(), "", {}, Value()},
        {"XT_BFDZ", "D:\\BK_DATA\\", "D:\\BK_DATA\\", "", ""},
    });
}

// The dial-up password is a secret: never shown, stored as a salted hash of what was typed, also when the
// row is missing.
TEST(SettingsRoundTrip, TheDialUpPasswordIsStoredAsAHashAndNeverShown) {
    // The two cases leave writePass() by different ways: with a row the hash goes into it, without
    // one it goes into the missing list.
    for (const bool withRow : {true, false}) {
        SCOPED_TRACE(withRow ? "row" : "no row");
        MemRows rows;
        if (withRow) rows.rows = {{"XT_SWMM", password::hash("old-pw")}};
        MemControls controls;
        const ShownTexts shown = readPass(rows, controls, fakeLookup);
        // Not even the stored hash is shown. The empty text is also what the save compares with,
        // so a box left empty keeps the old password.
        EXPECT_EQ(controls.text("sle_swmm"), "");
        controls.setText("sle_swmm", "dial-pw");
        QList<MissingSetting> missing;
        writePass(rows, controls, shown, &missing);
        // QList::value() gives a default entry when the list is empty, so a setting that was not
        // reported fails the hash check below and does not read out of bounds.
        const QString stored = withRow ? rows.of("XT_SWMM").toString() : missing.value(0).value;
        EXPECT_EQ(withRow ? 0 : missing.size(), withRow ? 0 : 1);
        EXPECT_TRUE(password::isHash(stored)) << stored.toStdString();
        // A salted hash differs from run to run, so the typed password is verified against it and
        // no fixed text is compared.
        EXPECT_TRUE(password::verify(stored, "dial-pw"));
        EXPECT_FALSE(stored.contains("dial-pw"));
        EXPECT_EQ(readText(*ruleForKey("XT_SWMM"), Value(stored), fakeLookup), "");
    }
}

TEST(SettingsRoundTrip, CompanyNameFollowsTheChosenVenueOnly) {
    MemRows rows;
    rows.rows = {{"XT_GSBH", "0001"}, {"XT_GSMC", "旧名称"}, {"XT_GSMC", "第二行"}};
    MemControls controls;
    // These texts serve all four saves and are never renewed, so each save compares with the "[01]
    // 美发店" shown at the start.
    ShownTexts shown = readPass(rows, controls, fakeLookup);
    writePass(rows, controls, shown);
    EXPECT_EQ(rows.rows[1].value.toString(), "旧名称");  // untouched venue: the name stays
    controls.setText("ddlb_ctmc", "[0A] 分店");
    writePass(rows, controls, shown);
    EXPECT_EQ(rows.rows[0].value.toString(), "000A");
    EXPECT_EQ(rows.rows[1].value.toString(), "分店");
    // The extra blanks matter: the exact text "[01] 美发店" would equal what was first shown, count
    // as untouched and leave "000A" in the row. Both code and name are trimmed before they are
    // stored.
    controls.setText("ddlb_ctmc", "[01]  美发店  ");
    writePass(rows, controls, shown);
    EXPECT_EQ(rows.rows[0].value.toString(), "0001");
    EXPECT_EQ(rows.rows[1].value.toString(), "美发店");
    EXPECT_EQ(rows.rows[2].value.toString(), "第二行");  // only the first XT_GSMC row
    // Clearing the box is a change of venue too, so the company name is emptied with it.
    controls.setText("ddlb_ctmc", "");
    writePass(rows, controls, shown);
    EXPECT_EQ(rows.rows[0].value.toString(), "0000");
    EXPECT_EQ(rows.rows[1].value.toString(), "");
}

TEST(SettingsRoundTrip, Cashier) {
    // In the yes/no settings here "0", an empty value and "x" all show the off caption, and a
    // control left without a choice stores "0".
    runTrips({
        {"XT_POSIP", "10.0.0.1", "10.0.0.1", {}, "10.0.0.1"},
        {"XT_POSDB", "", "", "pos", "pos"},
        {"XT_SKYGZ", "1", "允许", "禁止", "0"},
        {"XT_SKYTH", "0", "禁止", "允许", "1"},
        {"XT_SKYDZ", "", "禁止", "允许", "1"},
        {"XT_SKYXJD", "x", "禁止", "", "0"},  // no item chosen
        {"XT_ZDQJ", "1", "清除", "保留", "0"},
        {"XT_ZDQJ", "0", "保留", "清除", "1"},
        {"XT_TWSL", "6", "6", "six", "six"},
    });
}

TEST(SettingsRoundTrip, MemberCards) {
    // Values are matched exactly: XT_DXJ "01" is not "1" and shows nothing, and "1 " in XT_YHLB
    // shows the off caption because of its trailing blank. When cleared, the card type and the
    // code lists store "", unlike the yes/no settings, which fall to "0".
    runTrips({
        {"XT_DXJ", "1", "磁卡", {}, "1"},
        {"XT_DXJ", "2", "IC卡", {}, "2"},
        {"XT_DXJ", "3", "条码卡", {}, "3"},
        {"XT_DXJ", "01", "", {}, "01"},
        {"XT_DXJ", "4", "", "IC卡", "2"},
        {"XT_DXJ", "1", "磁卡", "", ""},
        {"XT_HYCZ", "01", "[01] 现金", {}, "01"},
        {"XT_HYCZ", "02", "", {}, "02"},  // a method without a name shows nothing and stays
        {"XT_HYCZ", "09", "", "[01] 现金", "01"},
        {"XT_HYCZ", "01", "[01] 现金", "", ""},
        {"XT_YHLB", "1 ", "按定价结算", "按会员价结算", "1"},
        {"XT_YHLB", "1", "按会员价结算", "按定价结算", "0"},
        {"XT_CZPZ", "1", "打印凭证", "不打印", "0"},
        {"XT_HYIC", "0", "不提示", "提示", "1"},
        {"XT_HYKZF", "", "", "A", "A"},
        {"XT_JSDW", "05", "[05] 小时", {}, "05"},
        {"XT_JSDW", "05", "[05] 小时", "", ""},
        {"XT_GBFY", "30", "30", " 30 ", " 30 "},
        {"XT_ZDJE", "100", "100", {}, "100"},
        {"XT_JFSJ", "20", "20", "x", "x"},
        {"XT_JBZS", "1", "1", "", ""},
    });
}

TEST(SettingsRoundTrip, Bills) {
    // The stored form of XT_ZDLX is not uniform: formats two and three are written as MF2 and MF3,
    // eight and nine as the bare digit, and 零号格式 as MF. Since MR and "2" also show 零号格式, writing
    // an untouched caption back would turn them into MF.
    runTrips({
        {"XT_ZDLX", "1", "一号格式", {}, "1"},
        {"XT_ZDLX", "9", "九号格式", {}, "9"},
        {"XT_ZDLX", "MR", "零号格式", {}, "MR"},  // untouched: the cashier keeps its MR layout
        {"XT_ZDLX", "MR", "零号格式", "八号格式", "8"},
        {"XT_ZDLX", "1", "一号格式", "二号格式", "MF2"},  // shown again as chosen (was stored as "MF")
        {"XT_ZDLX", "MF2", "二号格式", {}, "MF2"},
        {"XT_ZDLX", "MF3", "三号格式", {}, "MF3"},
        {"XT_ZDLX", "MF7", "七号格式", "三号格式", "MF3"},
        {"XT_ZDLX", "1", "一号格式", "零号格式", "MF"},
        {"XT_ZDLX", "MF", "零号格式", {}, "MF"},
        {"XT_ZDLX", "2", "零号格式", {}, "2"},  // not the page's: the cashier's layout of "5", untouched
        {"XT_ZDLX", "4", "四号格式", "九号格式", "9"},
        {"XT_DYSJ", "1", "提示选择", "直接打印", "0"},
        {"XT_DYSJ", "2", "直接打印", "提示选择", "1"},
        {"XT_DYFS", "1", "1", "2", "2"},
        {"XS_BT0", "欢迎光临", "欢迎光临", " 欢迎 ", " 欢迎 "},
        {"XS_BT1", "", "", {}, ""},
        {"XS_BZ1", "a", "a", "c", "c"},
        {"XS_BZ2", "b", "b", {}, "b"},
        {"XS_BZ3", Value(), "", "d", "d"},
        {"XT_BQBZ", "", "", "n", "n"},
        {"XT_DYBQ", "0", "直接打印", "提示选择", "1"},
    });
}

TEST(SettingsRoundTrip, PaymentMethodsAndCategories) {
    // A typed code is neither looked up nor padded: "[5] x" stores "5", although the lookup has no
    // such payment method. Text without a usable bracket, such as "01 现金", stores an empty code.
    runTrips({
        {"XT_FKFS", "01", "[01] 现金", {}, "01"},
        {"XT_FKGB", "", "", "[01] 现金", "01"},
        {"XT_FKPB", "01", "[01] 现金", "", ""},
        {"XT_HYFK", "7", "", {}, "7"},
        {"XT_KAFK", "01", "[01] 现金", "[ 01 ] 现金", "01"},
        {"XT_LQFK", "", "", "[5] x", "5"},
        {"XT_QDFK", "", "", "X01] y", "01"},
        {"XT_QQFK", "01", "[01] 现金", "]01", ""},
        {"XT_WBFK", "01", "[01] 现金", "01 现金", ""},
        {"XT_TSLB", "05", "[05] 产品", {}, "05"},
        {"XT_TCLB", "06", "", "[05] 产品", "05"},
        {"XT_SPLB", "05", "[05] 产品", "", ""},
    });
}

TEST(SettingsRoundTrip, StockDocuments) {
    // XT_HYBB falls back to the first format for values it does not know, so "06" and "7" show
    // 一号格式 but stay as stored until another format is chosen.
    runTrips({
        {"XT_JHDJ", "JH0001", "JH0001", " JH2 ", " JH2 "},
        {"XT_THDJ", "", "", {}, ""},
        {"XT_CKDJ", "1", "1", "2", "2"},
        {"XT_DBDJ", "1", "1", "", ""},
        {"XT_CSDJ", "1", "1", {}, "1"},
        {"XT_TJDJ", Value(), "", "t", "t"},
        {"XT_PDDJ", "p", "p", "q", "q"},
        {"XT_SPKC", "1", "销售时", "汇总时", "0"},
        {"XT_SPKC", "1 ", "汇总时", "销售时", "1"},
        {"XT_HYBB", "4", "四号格式", {}, "4"},
        {"XT_HYBB", "06", "一号格式", {}, "06"},
        {"XT_HYBB", "7", "一号格式", "六号格式", "6"},
        {"XT_HYBB", "4", "四号格式", "一号格式", "1"},
        {"XT_DJBZ", "", "", "备注", "备注"},
    });
}

TEST(SettingsRoundTrip, ChainStoresAndTimeClock) {
    // XT_CSFS and XT_KQJ have no fallback caption: a value outside their map shows nothing, and
    // case counts, so "sql" is not "SQL". A yes/no caption is compared as text, which is why 允许
    // typed where the list says 下传分店 is stored as "0".
    runTrips({
        {"XT_LSBH", "0001", "[01] 美发店", {}, "0001"},
        {"XT_LSBH", "7777", "", {}, "7777"},  // the seeded value survives a save that did not touch it
        {"XT_LSBH", "7777", "", "[01] 美发店", "0001"},
        {"XT_LSBH", "0001", "[01] 美发店", "", "0000"},
        {"XT_LSIP", "1.2.3.4", "1.2.3.4", {}, "1.2.3.4"},
        {"XT_SWDH", "", "", "16300", "16300"},
        {"XT_SWZH", "73058", "73058", {}, "73058"},
        {"XT_SWMM", "kept", "", {}, "kept"},  // a secret reads empty and, untouched, stays
        {"XT_TRAN", "15", "15", "abc", "abc"},
        {"XT_CSFS", "2", "ADSL", {}, "2"},
        {"XT_CSFS", "1", "", {}, "1"},
        {"XT_CSFS", "1", "", "EMAIL", "6"},
        {"XT_CSFS", "2", "ADSL", "", ""},
        {"XT_ZLCS", "1", "下传分店", "禁止下传", "0"},
        {"XT_ZLCS", "0", "禁止下传", "下传分店", "1"},
        {"XT_ZLCS", "0", "禁止下传", "允许", "0"},  // typed text other than the caption
        {"XT_JJCS", "2", "禁止下传", "下传分店", "1"},
        {"XT_DBTJ", "1", "总部管理", "门店管理", "0"},
        {"XT_DBTJ", "x", "门店管理", "总部管理", "1"},
        {"XT_KQIP", "", "", "k", "k"},
        {"XT_KQDB", "db", "db", {}, "db"},
        {"XT_KQSJ", "30", "30", "half", "half"},
        {"XT_KQFS", "1", "签到", "刷卡", "0"},
        {"XT_KQFS", "2", "刷卡", "签到", "1"},
        {"XT_KQJ", "KQJ", "Access数据", {}, "KQJ"},
        {"XT_KQJ", "sql", "", {}, "sql"},
        {"XT_KQJ", "sql", "", "MSSQL数据", "SQL"},
        {"XT_KQJ", "SQL", "MSSQL数据", "", ""},
    });
}

TEST(SettingsPasses, RowsWithoutRulesAndControlsWithoutRows) {
    MemRows rows;
    // Holds a key without a rule, a null key and one key in two rows; the first two must pass
    // through both directions untouched.
    rows.rows = {{"XT_SKYZK", "1"}, {Value(), "x"}, {"XT_XSJG", "1"}, {"XT_XSJG", "0"}};
    MemControls controls;
    controls.setText("sle_twsl", "typed");
    const ShownTexts shown = readPass(rows, controls, fakeLookup);
    EXPECT_EQ(controls.text("sle_twsl"), "typed");  // no row: keeps its text
    EXPECT_EQ(controls.text("ddlb_xsjg"), "禁止");  // the last of two rows of one key
    // The result counts rows, and the text typed in sle_twsl has no row to go to.
    EXPECT_EQ(writePass(rows, controls, shown), 0);
    controls.setText("ddlb_xsjg", "允许");
    controls.setText("ddlb_skydz", "允许");
    // The row that already held "1" is counted as well, while the changed ddlb_skydz has no row
    // and adds nothing.
    EXPECT_EQ(writePass(rows, controls, shown), 2);  // both XT_XSJG rows
    EXPECT_EQ(rows.rows[0].value.toString(), "1");
    EXPECT_EQ(rows.rows[1].value.toString(), "x");
    EXPECT_EQ(rows.rows[2].value.toString(), "1");
    EXPECT_EQ(rows.rows[3].value.toString(), "1");
}

}  // namespace
