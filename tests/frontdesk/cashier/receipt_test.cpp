/*
 * Checks which texts the receipt builder hands to each named object of a receipt layout, for
 * bills, checkouts and count cards. A test fills an input with fixed shop and member data, changes
 * the fields it is about, and turns the returned object and text pairs into a map to look up by
 * name. The expectations cover both what a text says and whether the object is named at all,
 * because an object left out and an object set to blank read the same in a lookup. The tests share
 * no state, so they can run in any order.
 */
#include "frontdesk/cashier/receipt.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::cashier::receipt;

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// Sorts the pairs by object name, so the tests don't depend on the order in which the builder
// emits them. If an object came twice, the later text would replace the earlier one.
QMap<QString, QString> asMap(const Texts& texts) {
    QMap<QString, QString> m;
    for (const auto& [object, text] : texts) m.insert(object, text);
    return m;
}

// Only the fields set here have test values. The service charge, the two titles and the cash keep
// the defaults of Input until a test sets them. An empty card stands for a walk-in; the balance
// and points are filled in even then, so a blank member line must come from the missing card.
Input input(const char* layout, Kind kind, const char* xfje, const char* paid, const char* card = "") {
    Input in;
    in.layout = QString::fromLatin1(layout);
    in.kind = kind;
    in.gsmc = QStringLiteral("丽人发廊");
    in.bz1 = QString();
    in.bz2 = QStringLiteral("欢迎再来");
    in.bz3 = QStringLiteral("电话 123");
    in.xfje = dec(xfje);
    in.paid = dec(paid);
    in.card = QString::fromLatin1(card);
    in.balance = dec("380");
    in.points = dec("26");
    return in;
}

TEST(ReceiptTexts, DiscountLineOnlyWhenTheConsumptionIsHigher) {
    auto t = asMap(texts(input("r_cy_jzd_rm", Kind::Bill, "100", "90")));
    EXPECT_EQ(t["t_xfje"] + u'|' + t["t_xfje1"], "消费合计:|100.00");
    // The separator shows that caption and amount go to two objects: 100 less 90 gives 10.00 under
    // the discount caption, and the paid line moves down to t_ysje.
    EXPECT_EQ(t["t_yhje"] + u'|' + t["t_yhje1"], "优惠金额:|10.00");
    EXPECT_EQ(t["t_ysje"] + u'|' + t["t_ysje1"], "  实收款:|90.00");
    EXPECT_EQ(t["t_gs"], "丽人发廊");
    // Paid equal to the consumption and paid above it both leave out the discount, so 120 against
    // 100 gives no negative amount. The paid line then moves up into t_yhje and t_ysje stays
    // blank.
    for (const char* paid : {"100", "120"}) {
        t = asMap(texts(input("r_cy_jzd_mo", Kind::Checkout, "100", paid)));
        EXPECT_EQ(t["t_yhje"] + u'|' + t["t_yhje1"], QStringLiteral("  实收款:|") + dec(paid).toString(2));
        EXPECT_EQ(t["t_ysje"] + t["t_ysje1"], "");
    }
}

// A group that owes a service charge names it between 消费合计 and 实收款, and a discount is what the
// consumption and the charge exceed the amount paid by.
TEST(ReceiptTexts, TheServiceChargeStandsBetweenTheConsumptionAndWhatIsPaid) {
    // The second row works out as 231.50 + 20.00 - 240.00 = 11.50. In the last row there is no
    // charge, so 231.50 - 200.00 = 31.50.
    const struct {
        const char *fwfje, *paid;
        const char* lines;  // the amount lines, caption and amount, the empty ones left out
    } cases[] = {
        {"20", "251.5", "消费合计:231.50|  服务费:20.00|  实收款:251.50"},
        {"20", "240", "消费合计:231.50|  服务费:20.00|优惠金额:11.50|  实收款:240.00"},
        {"20", "200", "消费合计:231.50|  服务费:20.00|优惠金额:51.50|  实收款:200.00"},
        {"0", "231.5", "消费合计:231.50|  实收款:231.50"},
        {"0", "200", "消费合计:231.50|优惠金额:31.50|  实收款:200.00"},
    };
    for (const auto& c : cases) {
        for (const char* layout : {"r_cy_jzd_mf", "r_cy_jzd_rm", "r_cy_jzd_mo", "r_cy_jzd", "r_cy_jzd_cz",
                                   "r_cy_jzd_xc0", "r_cy_jzd_ktv", "r_cy_jzd_mr"}) {
            Input in = input(layout, Kind::Checkout, "231.5", c.paid);
            in.fwfje = dec(c.fwfje);
            const auto t = asMap(texts(in));
            QStringList lines;
            // The objects are read in the order the lines are expected on the receipt, so the
            // joined string checks the sequence as well as the amounts.
            for (const char* object : {"t_xfje", "t_fwje", "t_yhje", "t_ysje"})
                if (const QString caption = t.value(QString::fromLatin1(object)); !caption.isEmpty())
                    lines << caption + t.value(QString::fromLatin1(object) + u'1');
            EXPECT_EQ(lines.join(u'|'), QString::fromUtf8(c.lines))
                << layout << " " << c.fwfje << " " << c.paid;
            // value() gives an empty string for a missing object too, so a zero charge needs this
            // separate check that the blank was really sent.
            EXPECT_TRUE(t.contains("t_fwje") && t.contains("t_fwje1"))
                << "set on every receipt of the layout";
        }
    }
    // A bill printed with F6 owes its amount due: the layouts without the company line call it 应收合计.
    for (const char* layout : {"r_cy_jzd", "r_cy_jzd_cz", "r_cy_jzd_xc0", "r_cy_jzd_ktv", "r_cy_jzd_mr",
                               "r_cy_jzd_mf", "r_cy_jzd_rm", "r_cy_jzd_mo"}) {
        Input in = input(layout, Kind::Bill, "231.5", "251.5");
        in.fwfje = dec("20");
        const auto t = asMap(texts(in));
        const bool company =
            QStringList({"r_cy_jzd_mf", "r_cy_jzd_rm", "r_cy_jzd_mo"}).contains(QString::fromLatin1(layout));
        EXPECT_EQ(t["t_fwje"] + t["t_fwje1"], "  服务费:20.00") << layout;
        // 231.50 + 20.00 equals the 251.50 due, so there is no discount and the amount due takes
        // the t_yhje place.
        EXPECT_EQ(t["t_yhje"] + t["t_yhje1"], company ? "  实收款:251.50" : "应收合计:251.50") << layout;
    }
    // The count-card receipt, on the salon layout's objects, carries no charge line.
    const auto count = asMap(countCardTexts({"丽人发廊", "", "", "", "8001", 5, 2, 3, "", ""}));
    EXPECT_EQ(count.value("t_fwje") + count.value("t_fwje1"), "");
    EXPECT_TRUE(count.contains("t_fwje"));
}

TEST(ReceiptTexts, MemberLinesByLayoutAndKind) {
    // The middle layout names the member only on a checkout, the first on both kinds and the last
    // on neither, although each case passes a card.
    const struct {
        const char* layout;
        Kind kind;
        bool memberLine;
    } cases[] = {{"r_cy_jzd_mf", Kind::Bill, true},  {"r_cy_jzd_mf", Kind::Checkout, true},
                 {"r_cy_jzd_rm", Kind::Bill, false}, {"r_cy_jzd_rm", Kind::Checkout, true},
                 {"r_cy_jzd_mo", Kind::Bill, false}, {"r_cy_jzd_mo", Kind::Checkout, false}};
    for (const auto& c : cases) {
        const auto t = asMap(texts(input(c.layout, c.kind, "100", "100", "8001")));
        EXPECT_EQ(t["t_hyxx"], c.memberLine ? "会员卡号:8001" : "") << c.layout;
        if (c.memberLine) {
            EXPECT_EQ(t["t_bz1"], "余额:380.00  积分:26") << c.layout;
        }
    }
    // A first note takes the place of the balance line.
    Input in = input("r_cy_jzd_mf", Kind::Checkout, "100", "100", "8001");
    // The balance line shares t_bz1 with the first note, so it shows only while that note is
    // empty. The member line has its own object and stays.
    in.bz1 = QStringLiteral("谢谢光临");
    auto t = asMap(texts(in));
    EXPECT_EQ(t["t_bz1"], "谢谢光临");
    EXPECT_EQ(t["t_bz2"], "欢迎再来");
    EXPECT_EQ(t["t_hyxx"], "会员卡号:8001");
}

TEST(ReceiptTexts, EveryTextOfTheLayoutIsSetSoNoReceiptShowsAnEarlierMember) {
    // After a member's receipt, a walk-in's receipt on the same layout blanks the member lines.
    for (const char* layout : {"r_cy_jzd_mf", "r_cy_jzd_rm"}) {
        const auto member = asMap(texts(input(layout, Kind::Checkout, "100", "100", "8001")));
        const auto walkIn = asMap(texts(input(layout, Kind::Checkout, "100", "100")));
        // Equal key sets are the point here: an object missing from the walk-in's list would not
        // be blanked and could keep the member's text.
        EXPECT_EQ(walkIn.keys(), member.keys()) << layout;
        EXPECT_EQ(walkIn["t_hyxx"], "") << layout;
        EXPECT_EQ(walkIn["t_bz1"], "") << layout;
    }
}

// Every layout carries the titles, the notes and the amount lines; the cash lines only after a checkout
// paid in cash (and then blank again on the next receipt); the company and member lines only where the
// layout has them.
TEST(ReceiptTexts, TitlesNotesAndCashOnEveryLayout) {
    const struct {
        const char* layout;
        bool company;
    } layouts[] = {{"r_cy_jzd", false},     {"r_cy_jzd_cz", false}, {"r_cy_jzd_xc0", false},
                   {"r_cy_jzd_ktv", false}, {"r_cy_jzd_mr", false}, {"r_cy_jzd_mo", true},
                   {"r_cy_jzd_rm", true},   {"r_cy_jzd_mf", true}};
    for (const auto& l : layouts) {
        for (const Kind kind : {Kind::Bill, Kind::Checkout}) {
            Input in = input(l.layout, kind, "100", "100");
            in.bt0 = QStringLiteral("欢迎光临");
            in.bt1 = QStringLiteral("二店");
            in.bz1 = QStringLiteral("谢谢");
            // Cash is filled in for the bill as well, so its blank cash lines show that the kind
            // decides and not just the presence of cash. The figures agree with the total: 150
            // handed over less 50 change is 100.
            in.cash = Cash{dec("150"), dec("50")};
            const auto t = asMap(texts(in));
            EXPECT_EQ(t["t_bt0"] + t["t_bt1"], "欢迎光临二店") << l.layout;
            EXPECT_EQ(t["t_bz1"] + t["t_bz2"] + t["t_bz3"], "谢谢欢迎再来电话 123") << l.layout;
            const bool cash = kind == Kind::Checkout;
            // Caption and amount apart, as the totals stand.
            EXPECT_EQ(t["t_skje"] + u'|' + t["t_skje1"], cash ? "收款金额:|150.00" : "|") << l.layout;
            EXPECT_EQ(t["t_zhje"] + u'|' + t["t_zhje1"], cash ? "找    零:|50.00" : "|") << l.layout;
            EXPECT_EQ(t["t_xfje"] + t["t_xfje1"], "消费合计:100.00") << l.layout;
            EXPECT_EQ(t.contains("t_gs"), l.company) << l.layout;
            // No card is given, so the member text is blank on every layout and only contains()
            // can tell which layouts have the object.
            EXPECT_EQ(t.contains("t_hyxx"), l.company) << l.layout;
            in.cash.reset();
            const auto card = asMap(texts(in));
            // The same objects must be named with and without cash, or the amounts of a cash
            // checkout could remain on the next receipt.
            EXPECT_EQ(card.keys(), t.keys()) << l.layout;
            EXPECT_EQ(card["t_skje"] + card["t_zhje"] + card["t_skje1"] + card["t_zhje1"], "")
                << "a card checkout hands over no cash";
        }
    }
}

TEST(ReceiptTexts, CountCardReceipt) {
    // The card number has spaces around it to show that they are trimmed. The counts are those
    // before, used and left, 5 - 2 = 3, and the three different notes would reveal a swapped
    // order.
    const auto t = asMap(countCardTexts({"丽人发廊", "a", "b", "c", " 8001 ", 5, 2, 3, "欢迎光临", ""}));
    EXPECT_EQ(t["t_bt0"] + t["t_bt1"], "欢迎光临");
    EXPECT_EQ(t["t_hyxx"], "卡号:8001  剩余次数:3");
    // Unlike the money lines, a count line holds caption and number in a single object.
    EXPECT_EQ(t["t_xfje"], "原有次数:  5");
    EXPECT_EQ(t["t_yhje"], "本次消费:  2");
    EXPECT_EQ(t["t_ysje"], "剩余次数:  3");
    EXPECT_EQ(t["t_bz1"] + t["t_bz2"] + t["t_bz3"] + t["t_gs"], "abc丽人发廊");
}

}  // namespace
