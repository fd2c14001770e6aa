/*
 * Prices a bill's lines and totals, and shares a group's discount out among its bills and lines.
 * priceBill() reads the member, the server's clock and the time slot, writes each line's amounts
 * into the grid and builds the header from their sums. planSpread() works on copies taken by
 * spreadBills() and spreadLines() and starts from the discounts those amounts already contain, so
 * the copies belong after the pricing. Only applySpread() writes to the database. Num carries null
 * through the arithmetic, so one missing figure empties the totals that include it.
 */
#include "frontdesk/cashier/pricing.h"

#include "runtime/core/clock.h"
#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace pelmo::pricing {

namespace {

// Stored data, not captions: the first two are compared with the line's chr, so a changed text
// would make existing gift and cancelled lines count as ordinary ones.
const QString kGift = QStringLiteral("赠送");
const QString kCancelled = QStringLiteral("取消");
const QString kSlotNote = QStringLiteral("优惠时段");

// Characters from `start` (1-based), at most `length`, as the scripts' Mid reads them.
QStringView mid(QStringView s, int start, int length) { return s.mid(start - 1).left(length); }

// Whole number of a text of digits (characters that are no number read as 0).
int wholeNumber(QStringView s) {
    // Plain digits, the usual case, without the general conversion.
    if (!s.isEmpty() && s.size() <= 9 &&
        std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int n = 0;
        for (const QChar c : s) n = n * 10 + (c.unicode() - u'0');
        return n;
    }
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok ? n : 0;
}

// "001", "002", ...: the line's position, at least three digits.
class LineNumber {
public:
    explicit LineNumber(long n) {
        // Three digits hold 1 to 999, so 7 becomes "007" without allocating a string; 1000 takes
        // the slower way and stays "1000".
        if (n < 1 || n > 999) {
            m_wide = QString::number(n).rightJustified(3, u'0');
            return;
        }
        m_digits[0] = char16_t(u'0' + n / 100);
        m_digits[1] = char16_t(u'0' + n / 10 % 10);
        m_digits[2] = char16_t(u'0' + n % 10);
    }
    // The view points into this object and must not outlive it; priceBill() uses it within the one
    // statement that creates the number. A null m_wide marks the three-digit form.
    QStringView text() const { return m_wide.isNull() ? QStringView(m_digits, 3) : QStringView(m_wide); }

private:
    char16_t m_digits[3] = {};
    QString m_wide;
};

// Round(a / b, 0), halves away from zero, in integers: a general division works to 18 places.
Decimal roundedQuotient(const Decimal& a, const Decimal& b) {
    // At a common scale the quotient of the mantissas is the quotient of the numbers: 12.5 / 5
    // becomes 125 / 50, which is 2 with 25 left, and the half rounds it to 3. The divisor must not
    // be zero; rateOf() lets only positive rates through.
    const int scale = std::max(a.scale(), b.scale());
    int128 ma = a.mantissa(), mb = b.mantissa();
    for (int i = a.scale(); i < scale; ++i)
        if (__builtin_mul_overflow(ma, int128(10), &ma)) return (a / b).rounded(0);
    for (int i = b.scale(); i < scale; ++i)
        if (__builtin_mul_overflow(mb, int128(10), &mb)) return (a / b).rounded(0);
    int128 q = ma / mb;
    const int128 r = ma % mb;
    const int128 ar = r < 0 ? -r : r, ab = mb < 0 ? -mb : mb;
    // Asks whether twice the remainder reaches the divisor, without the doubling that could
    // overflow. Differing signs push the quotient down, so -12.5 / 5 gives -3.
    if (ar != 0 && ar >= ab - ar) q += (ma < 0) != (mb < 0) ? -1 : 1;
    return Decimal::fromMantissa(q, 0);
}

// Column numbers (1-based, 0 when the store lacks the column) of the names, looked up once per call.
struct Columns {
    explicit Columns(const DataStore& ds) : m_ds(ds) {}
    int operator()(const char* name) const {
        const ViewDef* def = m_ds.definition();
        return def ? def->columnIndex(QString::fromLatin1(name)) + 1 : 0;
    }
    const DataStore& m_ds;
};

struct LineColumns {
    int cydh, xh, lbbm, dwbh, rq, sj, chr, xssl, chsl, cbdj, xsdj, xsdj1, xsdj2, xssl1, zkl, fwf, xfe, dyjh,
        xsje, zkje, xfje, bz;
    explicit LineColumns(const DataStore& ds) {
        const Columns c(ds);
        cydh = c("cydh"), xh = c("xh"), lbbm = c("lbbm"), dwbh = c("dwbh"), rq = c("rq"), sj = c("sj");
        chr = c("chr"), xssl = c("xssl"), chsl = c("chsl"), cbdj = c("cbdj"), xsdj = c("xsdj");
        xsdj1 = c("xsdj1"), xsdj2 = c("xsdj2"), xssl1 = c("xssl1"), zkl = c("zkl"), fwf = c("fwf");
        xfe = c("xfe");
        dyjh = c("dyjh"), xsje = c("xsje"), zkje = c("zkje"), xfje = c("xfje"), bz = c("bz");
    }
};

struct HeaderColumns {
    int rs, fwf, yhl, zdxf, cbje, xfje, sjje, zkje, dzje, fwfje, yhje, ysje;
    explicit HeaderColumns(const DataStore& ds) {
        const Columns c(ds);
        rs = c("rs"), fwf = c("fwf"), yhl = c("yhl"), zdxf = c("zdxf"), cbje = c("cbje"), xfje = c("xfje");
        sjje = c("sjje"), zkje = c("zkje"), dzje = c("dzje"), fwfje = c("fwfje"), yhje = c("yhje");
        ysje = c("ysje");
    }
};

struct CategoryColumns {
    int lbbh, jfbz;
    explicit CategoryColumns(const DataStore& ds) {
        const Columns c(ds);
        lbbh = c("lbbh"), jfbz = c("jfbz");
    }
};

// The columns `C` of the store's definition, looked up again only when the definition changes.
template <class C>
const C& columnsOf(const DataStore& ds) {
    // One cache for each thread and column set. The weak pointer keeps a dropped definition from
    // being mistaken for a new one at the same address, which a plain pointer could not tell
    // apart.
    thread_local std::weak_ptr<const ViewDef> def;
    thread_local std::optional<C> cols;
    const auto current = ds.sharedDefinition();
    if (!cols || def.lock() != current) {
        cols.emplace(ds);
        def = current;
    }
    return *cols;
}

// The member's type as one call reads it.
struct Member {
    bool isMember = false;
    QString hylx;
    Decimal xfzk;  // consumption rate
    Decimal cpzk;  // goods rate
    QString tcl;   // level text of lines other than goods
    QString cpl;   // level text of goods lines
};

Member readMember(Transaction& sqlca, const Value& hyh) {
    Member m;
    // A number on the bill is enough to be a member: when no type is found, isMember stays true
    // with both rates 0, and the line prices fall back to xsdj.
    m.isMember = !hyh.isNullOrEmpty();
    if (!m.isMember) return m;
    Values out;
    if (sqlca.selectInto(QStringLiteral("SELECT hylx FROM cy_hyzl WHERE yzbm = ?"), {hyh}, out) == 0)
        m.hylx = out.value(0).toString();
    if (m.hylx.isEmpty()) return m;
    out.clear();
    if (sqlca.selectInto(QStringLiteral("SELECT xh, sm, jb, bz FROM xt_dmb WHERE xm = ? AND bm = ?"),
                         {QStringLiteral("会员类别"), m.hylx}, out) != 0)
        return m;
    m.xfzk = memberRate(out.value(0));
    m.cpzk = memberRate(out.value(1));
    m.tcl = numericText(out.value(2));
    m.cpl = numericText(out.value(3));
    return m;
}

// The time slot in force at `hhmm`: its kind and rate (empty and 0 without one).
struct Slot {
    Value kind = Value(QString());
    Num rate = Num(0);
};

// The amount per point of each category code (the first row of a code wins), read once per call.
class PointRates {
public:
    explicit PointRates(const DataStore* categories) {
        if (!categories) return;
        const CategoryColumns c = columnsOf<CategoryColumns>(*categories);
        const int lbbh = c.lbbh, jfbz = c.jfbz;
        if (lbbh <= 0) return;
        for (long r = 1; r <= categories->rowCount(); ++r) {
            const Value& code = categories->item(r, lbbh);
            if (!code.isNull()) m_rates.push_back({code.toString(), Num::of(categories->item(r, jfbz))});
        }
        // Sorted by code, each code's first row kept.
        std::stable_sort(m_rates.begin(), m_rates.end(),
                         [](const Rate& a, const Rate& b) { return before(a.code, b.code); });
        // unique() keeps the first of each run of equal codes. That is the grid's first row only
        // because the sort above is stable; with a plain sort a later row could win.
        m_rates.erase(std::unique(m_rates.begin(), m_rates.end(),
                                  [](const Rate& a, const Rate& b) { return a.code == b.code; }),
                      m_rates.end());
    }
    /// The positive amount per point of the category `lbbm`; null when it earns nothing.
    const Num* rateOf(const Value& lbbm) const {
        if (lbbm.isNull()) return nullptr;
        const QString* text = lbbm.text();
        const QString other = text ? QString() : lbbm.toString();
        const QString& code = text ? *text : other;
        const auto it = std::lower_bound(m_rates.begin(), m_rates.end(), code,
                                         [](const Rate& r, const QString& c) { return before(r.code, c); });
        // A code that is not found and a rate that is not above 0 both give null, which keeps
        // points() from dividing by zero.
        return it == m_rates.end() || it->code != code || !(it->rate > Num(0)) ? nullptr : &it->rate;
    }
    /// Round(zkje / rate, 0); a null zkje or rate earns nothing.
    static Decimal points(const Num* rate, const Num& zkje) {
        if (!rate || zkje.isNull()) return Decimal();
        return roundedQuotient(zkje.value(), rate->value());
    }
    Decimal points(const Value& lbbm, const Num& zkje) const { return points(rateOf(lbbm), zkje); }

private:
    // Any order serves the look-up: length first, then the UTF-16 units.
    static bool before(QStringView a, QStringView b) {
        // Comparing lengths first means memcmp() reads equally long texts. The sort and the search
        // must use this same order, or lower_bound() would miss codes that are there.
        if (a.size() != b.size()) return a.size() < b.size();
        return std::memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(char16_t)) < 0;
    }
    struct Rate {
        QString code;
        Num rate;
    };
    std::vector<Rate> m_rates;
};

Slot readSlot(Transaction& sqlca, const QString& ctbm, const QString& hhmm) {
    // The start is excluded and the end included: a slot from 1800 to 2000 is not in force at 1800
    // but is at 2000. Times are compared as four-digit text without a colon. With no slot the kind
    // stays empty and the rate 0.
    Slot s;
    // Overlapping slots: the earliest start wins.
    const auto rows =
        sqlca.selectAll(QStringLiteral("SELECT yhmc, yhl FROM cy_yhbz WHERE ctbm = ? AND qssj < ? "
                                       "AND zzsj >= ? ORDER BY qssj"),
                        {ctbm, hhmm, hhmm});
    if (!rows.isEmpty()) {
        s.kind = rows.first().value(0);
        s.rate = Num::of(rows.first().value(1));
    }
    return s;
}

}  // namespace

// --- Num ---------------------------------------------------------------------------------------------

Num Num::of(const Value& v) {
    // Text that is no number becomes null, not 0, so an unreadable figure shows as an empty amount
    // instead of passing for a free one.
    if (v.isNull()) return Num();
    if (v.isNumber()) return Num(v.toDecimal());
    if (auto d = Decimal::parse(v.toString())) return Num(*d);
    return Num();
}

// Null in, null out. Where null should count as 0, the caller has to say so, as priceBill() does
// for chsl before adding it.
Num Num::rounded(int places) const { return m_v ? Num(m_v->rounded(places)) : Num(); }
Num Num::operator+(const Num& o) const { return m_v && o.m_v ? Num(*m_v + *o.m_v) : Num(); }
Num Num::operator-(const Num& o) const { return m_v && o.m_v ? Num(*m_v - *o.m_v) : Num(); }
Num Num::operator*(const Num& o) const { return m_v && o.m_v ? Num(*m_v * *o.m_v) : Num(); }

// --- Settings ------------------------------------------------------------------------------------

// One setting of category "系统": nullopt when its row is missing, else its value (maybe null).
static std::optional<Value> readSetting(Transaction& sqlca, const char* key) {
    Values out;
    if (sqlca.selectInto(QStringLiteral("SELECT dmz FROM xt_jbcs WHERE dmlb = ? AND dmbh = ?"),
                         {QStringLiteral("系统"), QString::fromLatin1(key)}, out) != 0)
        return std::nullopt;
    return out.value(0);
}

Settings readSettings(Transaction& sqlca) {
    Settings s;
    auto setting = [&](const char* key) { return readSetting(sqlca, key); };
    auto text = [&](const char* key) { return setting(key).value_or(Value()).toString(); };
    s.jsdw = text("XT_JSDW");
    s.splb = text("XT_SPLB");
    s.yhlb = text("XT_YHLB");
    // A missing row leaves the default of Settings, while a value that is no number sets 0. The
    // clamp comes before the cast, so a huge stored number cannot wrap around in the int.
    if (auto v = setting("XT_JFSJ")) {
        const auto d = Decimal::parse(v->toString());
        s.sj = d ? static_cast<int>(std::clamp(d->toLongLong(), -100000LL, 100000LL)) : 0;
    }
    if (auto v = setting("XT_XSW")) {
        const auto d = Decimal::parse(v->toString());
        if (d) s.xsw = static_cast<int>(std::clamp(d->toLongLong(), 0LL, 6LL));
    }
    return s;
}

// --- Pieces ----------------------------------------------------------------------------------------

QString numericText(const Value& text) {
    const QString t = text.toString();
    return !t.isEmpty() && Decimal::parse(t) ? t : QString();
}

Decimal memberRate(const Value& text) {
    if (numericText(text).isEmpty()) return Decimal();
    const Decimal v = *Decimal::parse(text.toString());
    const Decimal hundredth = Decimal::fromMantissa(1, 2);
    const Decimal tenth = Decimal::fromMantissa(1, 1);
    // The size tells how the rate was written: 85 is read as hundredths, 8.5 as tenths, 0.85 as it
    // stands and 0.085 times ten, all giving 0.85. The bands exclude their upper end, so 1 gives
    // 0.10 and 100 falls through to 0, no rate.
    if (v >= Decimal(10) && v < Decimal(100)) return (v * hundredth).rounded(2);
    if (v >= Decimal(1) && v < Decimal(10)) return (v * tenth).rounded(2);
    if (v >= tenth && v < Decimal(1)) return v.rounded(2);
    if (v >= hundredth && v < tenth) return (v * Decimal(10)).rounded(2);
    return Decimal();
}

// Counts whole hours and adds a half or a full one for the rest. With a threshold of 40, 20:00 to
// 21:25 is 85 minutes: one hour and 25 left, which is at least half of 40 but below 40, so 1.5. An
// end at 21:45 gives 2, at 21:10 gives 1 and at 20:15 gives 0.
Decimal timeQuantity(const QString& rq, const QString& sj, const QString& jzrq, const QString& jzsj,
                     int threshold) {
    auto date = [](QStringView t) {
        return QDate(wholeNumber(mid(t, 1, 4)), wholeNumber(mid(t, 5, 2)), wholeNumber(mid(t, 7, 2)));
    };
    const QDate from = date(rq);
    const QDate to = date(jzrq);
    // A line date that is no date is timed by its clock time alone.
    const qint64 days = from.isValid() && to.isValid() ? from.daysTo(to) : 0;
    const int start = wholeNumber(mid(sj, 1, 2)) * 60 + wholeNumber(mid(sj, 4, 2));
    const int end = wholeNumber(mid(jzsj, 1, 2)) * 60 + wholeNumber(mid(jzsj, 4, 2));
    // Each midnight passed adds 1440 minutes: 23:00 to 01:30 the next day is 90 + 1440 - 1380 =
    // 150. An end before the start on the same day is negative and, with a threshold of 0 or more,
    // is set to 0 by the next test.
    qint64 elapsed = days <= 0 ? end - start : end + days * 1440 - start;
    // Compared in halves of a minute: elapsed < threshold x 0.5.
    if (elapsed * 2 < threshold) elapsed = 0;
    Decimal qty(static_cast<long long>(elapsed / 60));
    const qint64 rest = elapsed % 60;
    if (rest >= threshold)
        qty += Decimal(1);
    else if (rest * 2 >= threshold)
        qty += Decimal::fromMantissa(5, 1);
    return qty;
}

bool isTimeSold(const Value& dwbh, const QString& jsdw) {
    return !jsdw.isEmpty() && !dwbh.isNull() && dwbh.toString() == jsdw;
}

bool isGoodsLine(const Value& lbbm, const QString& splb) {
    if (splb.isEmpty() || lbbm.isNull()) return false;
    const QString code = lbbm.toString();
    // The third and fourth characters of the category code mark goods: with a setting of "03",
    // "0103" is goods and "0301" is not.
    return mid(code, 3, 2) == splb;
}

bool isGiftOrCancelled(const QString& chr) { return chr == kGift || chr == kCancelled; }

// Only a stored 0 frees a line from the charge; a null mark, or a grid without the column, leaves
// the line charged.
bool carriesServiceCharge(const Num& fwf) { return fwf.isNull() || !fwf.isNullOrZero(); }

LineAmounts lineAmounts(const Num& xssl, const Num& xsdj, const Num& zkl) {
    LineAmounts a;
    a.xsje = xssl * xsdj;
    a.zkje = zkl.isRate() ? a.xsje * zkl : a.xsje;
    return a;
}

// --- wf_xsje -----------------------------------------------------------------------------------------

Result priceBill(Transaction& sqlca, DataStore& lines, DataStore* header, const Bill& bill,
                 const Settings& settings, const Options& options) {
    Result result;
    // Taken once from the server, so the lines of the bill are timed to the same moment whatever
    // the workstation's clock says.
    const QDateTime now = sqlca.serverNow();
    const QString jzrq = datetext::date(now.date());
    const QString jzsj = datetext::time(now.time());
    const Member member = readMember(sqlca, bill.hyh);
    result.priced = lines.rowCount() > 0;

    const int xsw = settings.xsw;
    const bool dialog = options.dialog.has_value();
    const LineColumns c = columnsOf<LineColumns>(lines);  // a copy: no thread-local look-up per use
    const PointRates rates(dialog ? nullptr : options.categories);

    // The slot in force is the same for every line of the call: read it once, at the first line that
    // needs it.
    std::optional<Slot> slot;
    const QString hhmm = mid(jzsj, 1, 2).toString() + mid(jzsj, 4, 2).toString();

    // `charged`: the consumption of the lines that carry the service charge.
    Num cbje(0), xfje(0), zkje(0), cpje(0), dzje(0), sjje(0), charged(0);
    auto num = [&](long row, int col) { return Num::of(lines.item(row, col)); };
    // A value the line holds already is not written again: repricing mostly finds the amounts in place.
    // Gives what the line holds afterwards (the column's type may have changed the value written).
    auto set = [&](long row, int col, const Value& v) -> const Value& {
        const Value& held = lines.item(row, col);
        if (held == v) return held;
        lines.setItem(row, col, v);
        return lines.item(row, col);
    };
    auto setText = [&](long row, int col, QStringView text) {
        const QString* held = lines.item(row, col).text();
        if (!held || *held != text) lines.setItem(row, col, text.toString());
    };

    for (long n = 1; n <= lines.rowCount(); ++n) {
        // What is read of the line before anything of it is written.
        const Value& lbbm = lines.item(n, c.lbbm);
        const bool goods = isGoodsLine(lbbm, settings.splb);
        const bool timeSold = isTimeSold(lines.item(n, c.dwbh), settings.jsdw);
        const Num* pointRate = options.categories && !dialog ? rates.rateOf(lbbm) : nullptr;
        const QString chr = lines.item(n, c.chr).toString();
        Num xssl = num(n, c.xssl);
        Num chsl = num(n, c.chsl);
        const Num cbdj = num(n, c.cbdj);
        const Num xsdj = num(n, c.xsdj);
        Num xsdj1 = num(n, c.xsdj1), xsdj2 = num(n, c.xsdj2), xsdj3 = num(n, c.xssl1);
        const Num zkl = num(n, c.zkl);
        Num xfe = num(n, c.xfe);
        const bool serviceCharged = carriesServiceCharge(c.fwf > 0 ? num(n, c.fwf) : Num());

        // A level price that is missing, 0 or above the unit price becomes the unit price: with 80
        // as the unit price, levels 70, 0 and 95 become 70, 80 and 80.
        for (Num* level : {&xsdj1, &xsdj2, &xsdj3})
            if (level->isNullOrZero() || *level > xsdj) *level = xsdj;
        if (xfe.isNullOrZero()) xfe = Num(1);
        if (chsl.isNull()) chsl = Num(0);

        // The amounts the line holds once written, read back by the sums and the points.
        Num heldXssl = xssl, heldZkl = zkl, heldXsje, heldZkje;
        bool zkjeWritten = false;
        auto setZkje = [&](const Value& v) {
            heldZkje = Num::of(set(n, c.zkje, v));
            zkjeWritten = true;
        };
        auto setZkl = [&](const Value& v) { heldZkl = Num::of(set(n, c.zkl, v)); };

        set(n, c.cydh, bill.xfdh);
        setText(n, c.xh, LineNumber(n).text());
        set(n, c.chr, chr);
        set(n, c.chsl, chsl.toValue());
        const Num heldXfe = Num::of(set(n, c.xfe, xfe.toValue()));
        set(n, c.dyjh, goods ? member.cpl : member.tcl);
        set(n, c.xsdj1, xsdj1.toValue());
        set(n, c.xsdj2, xsdj2.toValue());
        set(n, c.xssl1, xsdj3.toValue());
        // chsl goes on top as an amount, not as a quantity: 2 at 15 with chsl 10 gives 40. A
        // time-sold line is written again below, once its quantity is known.
        heldXsje = Num::of(set(n, c.xsje, (chsl + (xssl * xsdj).rounded(xsw)).toValue()));

        bool priced = true;  // reaches the sums step
        // The kinds of line are tested in order of precedence: a gift or cancelled line adds
        // nothing to the totals, and a time-sold line takes neither slot nor member prices, only
        // its own zkl.
        if (isGiftOrCancelled(chr)) {
            priced = false;
            if (dialog) {
                heldXsje = Num::of(set(n, c.xsje, Decimal()));
                setZkje(Decimal());
            }
        } else if (timeSold) {
            const QString rq = lines.item(n, c.rq).toString();
            const QString sj = lines.item(n, c.sj).toString();
            // The quantity is worked out anew up to the present server time at each pricing, so it
            // replaces whatever quantity stood in the line.
            xssl = Num(timeQuantity(rq, sj, jzrq, jzsj, settings.sj));
            heldXssl = Num::of(set(n, c.xssl, xssl.toValue()));
            const Num gross = (xssl * xsdj).rounded(xsw);
            heldXsje = Num::of(set(n, c.xsje, (chsl + gross).toValue()));
            setZkje((chsl + (zkl.isRate() ? (xssl * xsdj * zkl).rounded(xsw) : gross)).toValue());
        } else {
            if (!slot) slot = readSlot(sqlca, bill.ctbm, hhmm);
            const QString kind = slot->kind.toString();
            // A slot with a rate comes before one that names a price level, and a member's prices
            // count only when the slot in force has neither.
            if (slot->rate.isRate()) {
                setZkje((xssl * xsdj * slot->rate).rounded(xsw).toValue());
                // Storing the slot's rate, say 0.80, in place of 1 keeps the line out of dzje and
                // cpje, so the bill's discount is not taken on it again.
                setZkl(slot->rate.toValue());
                set(n, c.bz, kSlotNote);
            } else if (!kind.isEmpty()) {
                const Num* level = kind == u"02"   ? &xsdj1
                                   : kind == u"03" ? &xsdj2
                                   : kind == u"04" ? &xsdj3
                                                   : nullptr;
                // Only a level below the unit price changes anything; otherwise the line is
                // charged in full and keeps its zkl, so it may still share in the bill's discount.
                if (level && xsdj > *level && *level > Num(0)) {
                    setZkje((xssl * *level).rounded(xsw).toValue());
                    set(n, c.bz, kSlotNote);
                    setZkl(Decimal());
                } else {
                    setZkje((xssl * xsdj).rounded(xsw).toValue());
                }
            } else if (member.isMember) {
                const Num price = member.hylx == u"01"   ? xsdj1
                                  : member.hylx == u"02" ? xsdj2
                                  : member.hylx == u"03" ? xsdj3
                                                         : xsdj;
                const Num xfzk(member.xfzk);
                Num amount;
                // A zkl of 0 or null takes the member's rate out of play; such a line gets the
                // level price only when yhlb is "1". Otherwise the rate goes on the unit price,
                // 100 at 0.9 giving 90, or, for a type without a rate, the level price applies.
                if (zkl.isNullOrZero())
                    amount = xssl * (settings.yhlb == u"1" ? price : xsdj);
                else
                    amount = xfzk.isRate() ? xssl * xsdj * xfzk : xssl * price;
                setZkje(amount.rounded(xsw).toValue());
            } else {
                setZkje((zkl.isRate() ? xssl * xsdj * zkl : xssl * xsdj).rounded(xsw).toValue());
            }
        }

        // Only gift and cancelled lines outside the dialog get here without a written zkje; the
        // amount they hold still counts for points.
        if (!zkjeWritten) heldZkje = num(n, c.zkje);
        if (priced) {
            if (!heldXssl.isNullOrZero()) {
                const Num& lineZkje = heldZkje;
                cbje = cbje + xssl * cbdj;
                xfje = xfje + heldXsje;
                zkje = zkje + lineZkje;
                // Only lines whose zkl is exactly 1 are open to the bill's discount. Goods and the
                // rest are summed apart because a member type has a rate for each.
                if (heldZkl == Num(1)) {
                    if (goods)
                        cpje = cpje + lineZkje;
                    else
                        dzje = dzje + lineZkje;
                }
                if (heldXfe == Num(1)) {
                    sjje = sjje + lineZkje;
                    if (serviceCharged) charged = charged + lineZkje;
                    set(n, c.xfje, lineZkje.toValue());
                } else {
                    set(n, c.xfje, Decimal());
                }
            }
        }

        // Points: the cashier's variant only, for every line, from the amount the line holds now.
        if (options.categories && !dialog) result.points += PointRates::points(pointRate, heldZkje);
    }

    if (!header || header->rowCount() == 0) return result;
    const HeaderColumns h = columnsOf<HeaderColumns>(*header);
    const Num rs = Num::of(header->item(1, h.rs));
    const Num guests = rs.isNull() ? Num() : Num(rs.value().truncated(0));
    const Num fwf = Num::of(header->item(1, h.fwf));
    const Num yhl = Num::of(header->item(1, h.yhl));
    const Num zdxf = Num::of(header->item(1, h.zdxf));
    const Num xfzk(member.xfzk), cpzk(member.cpzk);

    const Num fwfje = fwf.isRate() ? (charged * fwf).rounded(xsw) : Num(0);
    Num yhje(0);
    // Either member rate sets the bill's own yhl aside. Each rate works on its own sum: 200 in
    // dzje at 0.9 gives a discount of 20.
    if (xfzk.isRate() || cpzk.isRate()) {
        if (xfzk.isRate()) yhje = (dzje * (Num(1) - xfzk)).rounded(xsw);
        if (cpzk.isRate()) yhje = yhje + (cpje * (Num(1) - cpzk)).rounded(xsw);
    } else if (yhl.isRate()) {
        yhje = (dzje * (Num(1) - yhl)).rounded(xsw);
    }
    const Num plain = sjje + fwfje - yhje;
    Num ysje = plain.rounded(xsw);
    if (zdxf > Num(0)) {
        // A minimum below 30 counts per guest; a higher one, or a low one without guests, counts
        // for the whole bill. With zdxf 25, 4 guests, 80 left after the discount and a service
        // charge of 8, the bill becomes 100 + 8 = 108. A minimum for the whole bill replaces the
        // amount without adding the charge.
        if (zdxf < Num(30) && guests > Num(0)) {
            if (zdxf * guests > sjje - yhje) ysje = (zdxf * guests).rounded(xsw) + fwfje;
        } else if (zdxf > sjje - yhje) {
            ysje = zdxf;
        }
    }
    // When rounding or a minimum moved the receivable, the discount is taken again from the
    // consumption so that xfje - yhje = ysje. With xfje 80 raised to 108 it becomes -28.
    if (!ysje.isNull() && !plain.isNull() && !(ysje == plain)) yhje = xfje - ysje;

    auto putAt = [&](int column, const Value& v) { header->setItem(1, column, v); };
    putAt(h.cbje, cbje.toValue());
    putAt(h.xfje, xfje.toValue());
    putAt(h.sjje, sjje.toValue());
    putAt(h.zkje, zkje.toValue());
    putAt(h.dzje, dzje.toValue());
    putAt(h.fwfje, fwfje.toValue());
    putAt(h.yhje, yhje.toValue());
    putAt(h.ysje, ysje.toValue());
    auto put = [&](const char* column, const Value& v) {
        header->setItem(1, QString::fromLatin1(column), v);
    };
    if (dialog) {
        put("hyh", bill.hyh);
        put("ctbm", bill.ctbm);
        put("cydh", bill.xfdh);
        put("gsmc", options.dialog->gsmc);
        put("zh", options.dialog->zh);
        put("th", options.dialog->th);
    }
    return result;
}

// --- wf_jfje -----------------------------------------------------------------------------------------

Decimal pointsBase(const DataStore& lines, const DataStore& categories) {
    Decimal points;
    const PointRates rates(&categories);
    const Columns l(lines);
    const int lbbm = l("lbbm"), zkje = l("zkje");
    // Each line is rounded by itself: two lines of 24 at 10 per point give 2 + 2 = 4, where their
    // sum would give 5.
    for (long n = 1; n <= lines.rowCount(); ++n)
        points += rates.points(lines.getItem(n, lbbm), Num::of(lines.getItem(n, zkje)));
    return points;
}

// --- wf_yhje -----------------------------------------------------------------------------------------

namespace {

/// A line's part of its bill's service charge: the bill's charge by the line's priced amount among the
/// amounts of the bill's lines that carry it. 0 for a line that carries none, and for the lines of a bill
/// without a charge or without a charged line (its charge is then shared out with the rest).
class ServiceCharges {
public:
    ServiceCharges(const QList<SpreadBill>& bills, const QList<SpreadLine>& lines) {
        for (const SpreadBill& b : bills)
            if (!b.fwfje.isNullOrZero()) m_bills.push_back({b.cydh, b.fwfje.value(), Decimal()});
        if (m_bills.empty()) return;
        for (const SpreadLine& l : lines)
            if (const qsizetype i = indexOf(l); i >= 0) m_bills[i].base += l.zkje.value();
    }
    Decimal of(const SpreadLine& l) const {
        const qsizetype i = m_bills.empty() ? -1 : indexOf(l);
        if (i < 0 || m_bills[i].base.isZero()) return Decimal();
        // A charge of 20 on lines of 150 and 50 gives 15 and 5. Multiplying before dividing loses
        // less to the limited places of the division.
        return m_bills[i].amount * l.zkje.value() / m_bills[i].base;
    }

private:
    struct Charge {
        QString cydh;
        Decimal amount, base;
    };
    /// The bill whose charge the line takes part in; -1 when none.
    qsizetype indexOf(const SpreadLine& l) const {
        if (!l.charged || isGiftOrCancelled(l.chr) || l.xssl.isNullOrZero() || l.zkje.isNull()) return -1;
        for (qsizetype i = 0; i < qsizetype(m_bills.size()); ++i)
            if (m_bills[i].cydh == l.cydh) return i;
        return -1;
    }
    std::vector<Charge> m_bills;  // the bills with a charge: a group holds a few
};

}  // namespace

SpreadPlan planSpread(const Num& xfje, const Num& ysje, const QList<SpreadBill>& bills,
                      const QList<SpreadLine>& lines, bool paidBelowDue) {
    SpreadPlan plan;
    plan.paidBelowDue = paidBelowDue;
    const Num d = xfje - ysje;
    // With nothing to share the plan goes back empty. A payment below the amount due still needs
    // its plan at a difference of 0, since applySpread() then writes sjje for the bills.
    if (d.isNull() || (d.value().isZero() && !paidBelowDue)) return plan;
    plan.discount = d.value();
    if (xfje.value().isZero()) {
        plan.outcome = SpreadPlan::Outcome::ZeroConsumption;
        return plan;
    }
    plan.outcome = SpreadPlan::Outcome::Spread;
    const Decimal total = xfje.value();
    const Decimal discount = d.value();

    // What the pricing gave each bill and line already is theirs; the rest of D is shared out.
    Decimal rest = discount;
    // Takes off what each bill's pricing already granted. With bills of 300 and 100 and a discount
    // of 60, the first priced at 280, 20 is granted and 40 is left, which splits 30 to 10; the
    // shares are 50 and 10 and the bills owe 250 and 90.
    for (const SpreadBill& b : bills)
        if (!b.ysje.isNull()) rest -= b.xfje.value() - b.ysje.value();
    Decimal given;
    for (qsizetype i = 0; i < bills.size(); ++i) {
        const Decimal own = bills[i].xfje.value();
        const Decimal kept = bills[i].ysje.isNull() ? Decimal() : own - bills[i].ysje.value();
        Decimal share = (kept + rest * own / total).rounded(2);
        Decimal receivable = (own - share).rounded(2);
        given += share;
        // The last bill takes the cents lost in rounding: 100 over three bills of 100 gives 33.33
        // each, and the last gets 33.34 and owes 66.66, so the shares add up to the discount
        // exactly.
        if (i == bills.size() - 1 && given != discount) {
            share += discount - given;
            receivable -= discount - given;
        }
        // The receivable contains the service charge, so the discount written has to be higher by
        // it: 100 with a charge of 10 and 95 receivable has a share of 5 and a yhje of 15, and 100
        // + 10 - 15 = 95.
        plan.bills << BillShare{bills[i].cydh, receivable, share + bills[i].fwfje.value()};
    }

    // The service charge each bill's pricing took stays on the lines that carry it, by their priced amounts.
    const ServiceCharges charges(bills, lines);
    // The same split over the lines. The charge is taken off a line's discount because it is part
    // of what the line has to bring in: 100 priced at 90 with a charge of 9 has kept 1, and with
    // no rest to share its amount becomes 99.
    rest = discount;
    for (const SpreadLine& l : lines)
        if (!isGiftOrCancelled(l.chr) && !l.zkje.isNull())
            rest -= l.xssl.value() * l.xsdj.value() - l.zkje.value() - charges.of(l);
    given = Decimal();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SpreadLine& l = lines[i];
        if (isGiftOrCancelled(l.chr)) continue;
        const Decimal gross = l.xssl.value() * l.xsdj.value();
        const Decimal kept = l.zkje.isNull() ? Decimal() : gross - l.zkje.value() - charges.of(l);
        Decimal share = kept + rest * l.xssl.value() * l.xsdj.value() / total;
        Decimal amount = (gross - share).rounded(2);
        given += share;
        if (i == lines.size() - 1 && given != discount) amount -= discount - given;
        plan.lines << LineShare{l.cydh, l.xh, l.cpbm, amount};
    }
    return plan;
}

QList<SpreadBill> spreadBills(const DataStore& bills) {
    QList<SpreadBill> out;
    const int fwfje = Columns(bills)("fwfje");
    for (long r = 1; r <= bills.rowCount(); ++r)
        out << SpreadBill{bills.getItemString(r, QStringLiteral("cydh")),
                          Num::of(bills.getItem(r, QStringLiteral("xfje"))),
                          Num::of(bills.getItem(r, QStringLiteral("ysje"))),
                          fwfje > 0 ? Num::of(bills.item(r, fwfje)) : Num()};
    return out;
}

QList<SpreadLine> spreadLines(const DataStore& lines) {
    QList<SpreadLine> out;
    const Columns c(lines);
    const int xfe = c("xfe"), fwf = c("fwf");
    for (long r = 1; r <= lines.rowCount(); ++r) {
        // Counted as consumption as the pricing counts it: a mark of 0 or none reads as 1.
        const Num mark = xfe > 0 ? Num::of(lines.item(r, xfe)) : Num();
        // Must agree with priceBill(): a line counted differently here would receive a part of a
        // charge that its amount never entered.
        const bool counted = mark.isNullOrZero() || mark == Num(1);
        out << SpreadLine{lines.getItemString(r, QStringLiteral("cydh")),
                          lines.getItemString(r, QStringLiteral("xh")),
                          lines.getItemString(r, QStringLiteral("cpbm")),
                          Num::of(lines.getItem(r, QStringLiteral("xssl"))),
                          Num::of(lines.getItem(r, QStringLiteral("xsdj"))),
                          lines.getItemString(r, QStringLiteral("chr")),
                          Num::of(lines.getItem(r, QStringLiteral("zkje"))),
                          counted && carriesServiceCharge(fwf > 0 ? Num::of(lines.item(r, fwf)) : Num())};
    }
    return out;
}

bool applySpread(Transaction& sqlca, const SpreadPlan& plan) {
    // For a payment below the amount due the plan's figure goes to sjje, and the stored ysje is
    // not touched.
    const QString bill = plan.paidBelowDue
                             ? QStringLiteral("UPDATE cy_ctxf SET sjje = ?, yhje = ? WHERE cydh = ?")
                             : QStringLiteral("UPDATE cy_ctxf SET ysje = ?, yhje = ? WHERE cydh = ?");
    // Runs in the caller's transaction without commit or rollback: on false the updates made so
    // far are still pending, and the caller has to roll them back. Only a negative result counts
    // as failure.
    for (const BillShare& b : plan.bills)
        if (sqlca.execute(bill, {b.ysje.rounded(2), b.yhje.rounded(2), b.cydh}) < 0) return false;
    for (const LineShare& l : plan.lines)
        if (sqlca.execute(
                QStringLiteral("UPDATE cy_cpxf SET zkje = ? WHERE cydh = ? AND xh = ? AND cpbm = ?"),
                {l.zkje.rounded(2), l.cydh, l.xh, l.cpbm}) < 0)
            return false;
    return true;
}

}  // namespace pelmo::pricing
