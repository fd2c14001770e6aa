/*
 * Compiles display formats and small formulas into reusable structures and evaluates both against
 * values or rows. A format text becomes an exprfmt::Format, cached per thread, which formatValue()
 * and string() apply. A formula goes from text to tokens to a tree of Node; parse errors are kept
 * in the Expression instead of being thrown to the caller. An Evaluator then walks the tree for
 * one row, reading columns, bound values and row ranges through the caller's ExprContext. The tree
 * is constant after parsing, so evaluation keeps its state in locals, and the height limit set
 * while parsing is what bounds the recursion later.
 */
#include "runtime/dataview/expression.h"

#include "runtime/core/clock.h"
#include "runtime/core/errors.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace pelmo {

// --- Display formats, compiled once per format text --------------------------------------------------

namespace exprfmt {

// A compiled format. `kind` decides which of the other fields mean anything: number formats use
// the prefix to hashOnly group, dates use the tokens and need flags, masks use `pattern` alone. A
// General format ignores them all.
struct Format {
    enum Kind { General, Number, Date, Mask };
    Kind kind = General;
    QString pattern;  // the format as written (masks)

    // Number
    QString prefix, suffix;
    // Counts of '0' places set the minimum digits, the length of the decimal part sets the
    // maximum: "#,##0.0#" gives minInt 1, minDec 1, maxDec 2.
    int minInt = 0;
    int minDec = 0, maxDec = 0;
    bool grouping = false;
    bool percent = false;
    bool hashOnly = false;  // only '#': a text value is masked, not read as a number

    // Date and time
    enum Part : char {
        Literal,
        Year4,
        Year2,
        Month2,
        Month1,
        Day2,
        Day1,
        Hour2,
        Hour1,
        Minute2,
        Minute1,
        Second2,
        Second1
    };
    struct Token {
        Part part;
        QString literal;
    };
    std::vector<Token> tokens;
    // What a text must supply before a date format is applied to it; compileDate() sets these and
    // readMoment() checks them. The day is separate from the date so that "yyyy.mm" accepts a text
    // with a year and month only.
    bool needDate = false, needDay = false, needTime = false;
};

namespace {

// ASCII digits only. QChar::isDigit() would also accept digits of other scripts, such as
// full-width ones.
bool isDigitChar(QChar c) { return c >= u'0' && c <= u'9'; }

// Splits a date/time format into tokens; false when it holds none.
bool compileDate(const QString& f, Format& out) {
    // Tokens are collected in a local and moved to `out` at the end, so a false return leaves
    // `out` as compile() prepared it.
    std::vector<Format::Token> tokens;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty()) tokens.push_back({Format::Literal, literal});
        literal.clear();
    };
    bool any = false;
    for (qsizetype i = 0; i < f.size();) {
        // Format letters match in either case, so "YYYY" and "yyyy" compile alike. Any other
        // character is literal text.
        const QChar c = f[i].toLower();
        if (c != u'y' && c != u'm' && c != u'd' && c != u'h' && c != u's') {
            literal += f[i++];
            continue;
        }
        // A run of one letter is one unit: "yyyy-mm-dd" splits into Year4, "-", Month2, "-", Day2.
        qsizetype j = i;
        while (j < f.size() && f[j].toLower() == c) ++j;
        const qsizetype n = j - i;
        Format::Part p = Format::Literal;
        if (c == u'y') p = n == 4 ? Format::Year4 : n == 2 ? Format::Year2 : Format::Literal;
        if (c == u'm') p = n == 2 ? Format::Month2 : n == 1 ? Format::Month1 : Format::Literal;
        if (c == u'd') p = n == 2 ? Format::Day2 : n == 1 ? Format::Day1 : Format::Literal;
        if (c == u'h') p = n == 2 ? Format::Hour2 : n == 1 ? Format::Hour1 : Format::Literal;
        if (c == u's') p = n == 2 ? Format::Second2 : n == 1 ? Format::Second1 : Format::Literal;
        // A run of a length with no meaning, such as "yyy" or "ddd", is printed as it was written.
        if (p == Format::Literal) {
            literal += f.mid(i, n);
        } else {
            // The literal text gathered so far must go out before the part, or the separators
            // would end up behind it.
            flush();
            tokens.push_back({p, QString()});
            any = true;
        }
        i = j;
    }
    flush();
    if (!any) return false;
    // "mm" beside hours or seconds is minutes.
    for (size_t k = 0; k < tokens.size(); ++k) {
        // The nearest non-literal neighbours decide. In "yyyy-mm-dd hh:mm:ss" the first "mm"
        // stands between year and day and stays a month; the second follows the hours and becomes
        // minutes. In "mm:ss" the seconds after it decide.
        auto& t = tokens[k];
        if (t.part != Format::Month2 && t.part != Format::Month1) continue;
        Format::Part before = Format::Literal, after = Format::Literal;
        for (size_t b = k; b-- > 0;)
            if (tokens[b].part != Format::Literal) {
                before = tokens[b].part;
                break;
            }
        for (size_t a = k + 1; a < tokens.size(); ++a)
            if (tokens[a].part != Format::Literal) {
                after = tokens[a].part;
                break;
            }
        if (before == Format::Hour2 || before == Format::Hour1 || after == Format::Second2 ||
            after == Format::Second1)
            t.part = t.part == Format::Month2 ? Format::Minute2 : Format::Minute1;
    }
    // The need flags are derived after the pass above, because a "mm" that turned into minutes
    // asks for a time and not for a date.
    for (const auto& t : tokens) {
        switch (t.part) {
            case Format::Year4:
            case Format::Year2:
            case Format::Month2:
            case Format::Month1:
                out.needDate = true;
                break;
            case Format::Day2:
            case Format::Day1:
                out.needDate = out.needDay = true;
                break;
            case Format::Hour2:
            case Format::Hour1:
            case Format::Minute2:
            case Format::Minute1:
            case Format::Second2:
            case Format::Second1:
                out.needTime = true;
                break;
            case Format::Literal:
                break;
        }
    }
    out.tokens = std::move(tokens);
    out.kind = Format::Date;
    return true;
}

// Splits the format into prefix, one unbroken run of '#', '0', ',' and '.', and suffix.
// "¥#,##0.00" has the prefix "¥" and an empty suffix. All checks come before the first write to
// `out`, so compile() can go on with the same Format after a false return.
bool compileNumber(const QString& f, Format& out) {
    auto isCore = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    auto isPlace = [](QChar c) { return c == u'#' || c == u'0' || c == u'@'; };
    qsizetype b = 0;
    while (b < f.size() && !isCore(f[b])) ++b;
    qsizetype e = b;
    while (e < f.size() && isCore(f[e])) ++e;
    const QString prefix = f.left(b), core = f.mid(b, e - b), suffix = f.mid(e);
    // A place character outside the run means that there are several groups of places, as in
    // "###-####". That is no number format, and compile() makes it a mask.
    if (std::any_of(prefix.begin(), prefix.end(), isPlace) ||
        std::any_of(suffix.begin(), suffix.end(), isPlace))
        return false;
    // A run made of nothing but commas and points has no place for a digit.
    if (!core.contains(u'#') && !core.contains(u'0')) return false;
    const qsizetype point = core.indexOf(u'.');
    if (point >= 0 && core.indexOf(u'.', point + 1) >= 0) return false;
    const QString intPart = point >= 0 ? core.left(point) : core;
    const QString decPart = point >= 0 ? core.mid(point + 1) : QString();
    if (decPart.contains(u',')) return false;
    out.kind = Format::Number;
    out.prefix = prefix;
    out.suffix = suffix;
    out.minInt = int(intPart.count(u'0'));
    out.grouping = intPart.contains(u',');
    // Held to the scale Decimal supports, since formatNumber() rounds to this many places; minDec
    // is then held to maxDec, so the loop that drops zeros cannot start below its limit.
    out.maxDec = std::min<int>(int(decPart.size()), Decimal::kMaxScale);
    out.minDec = std::min<int>(int(decPart.count(u'0')), out.maxDec);
    out.percent = prefix.contains(u'%') || suffix.contains(u'%');
    // With "####" a text such as "0012" keeps its leading zeros, because apply() masks it instead
    // of parsing it. Numeric values still go through formatNumber().
    out.hashOnly = !core.contains(u'0') && !core.contains(u',') && !core.contains(u'.');
    return true;
}

// Also the text the string functions see for a number, through toText(): len() and left() of a
// decimal work on this normalized form.
QString generalText(const Value& v) {
    if (v.type() == Value::Type::Dec) return v.toDecimal().normalized().toString();
    return v.toString();
}

// Places take the characters of the text in turn and other mask characters are copied. It stops
// when the text runs out, so "####-##-##" turns "202403" into "2024-03" without a trailing dash.
// Text beyond the last place is dropped: "##" shows "123" as "12".
QString applyMask(const QString& mask, const QString& text) {
    QString out;
    out.reserve(mask.size());
    qsizetype i = 0;
    for (const QChar c : mask) {
        if (i >= text.size()) break;
        if (c == u'#' || c == u'@' || c == u'0') {
            out += text[i++];
            // A surrogate pair fills one place; splitting it would leave half a character in the
            // output.
            if (text[i - 1].isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
                out += text[i++];
        } else {
            out += c;
        }
    }
    return out;
}

// Builds the text from the digits of the rounded mantissa, with no floating point on the way. With
// "#,##0.00", 1234.5 has the mantissa 123450 and gives "1,234.50".
QString formatNumber(const Format& f, Decimal d) {
    if (f.percent) d *= 100;
    const Decimal r = d.rounded(f.maxDec);  // scale is maxDec
    int128 m = r.mantissa();
    // The sign is taken after rounding, so -0.001 under "0.00" has the mantissa 0 and shows as
    // "0.00" without a minus.
    const bool negative = m < 0;
    if (negative) m = -m;
    // Digits from the lowest up: maxDec places, then the integer part (at least one digit).
    char16_t digits[48];
    // digits[0] is the lowest decimal place. An int128 has at most 39 decimal digits, which the
    // array holds.
    int count = 0;
    // A do-while, so that a zero mantissa still yields one digit. The padding after it guarantees
    // a digit before the point: 0.5 under "#.##" shows as "0.5".
    do {
        digits[count++] = char16_t(u'0' + int(m % 10));
        m /= 10;
    } while (m != 0);
    while (count < f.maxDec + 1) digits[count++] = u'0';
    const int intDigits = count - f.maxDec;
    // Zeros at the end are dropped down to minDec. Under "0.0#", 1.50 starts with two places,
    // loses the last zero and shows as "1.5".
    int places = f.maxDec;
    while (places > f.minDec && digits[f.maxDec - places] == u'0') --places;
    const int intLength = std::max(intDigits, f.minInt);

    QString out;
    out.reserve(f.prefix.size() + f.suffix.size() + intLength * 4 / 3 + places + 3);
    // The minus goes before the prefix: -5 under "¥0" gives "-¥5".
    if (negative) out += u'-';
    out += f.prefix;
    // `p` is the power of ten of the digit being written. Places above the number's own digits are
    // filled with zeros up to minInt, so 7 under "000" gives "007". A comma follows the places 3,
    // 6, 9 and so on, which groups the digits from the right.
    for (int p = intLength - 1; p >= 0; --p) {
        out += QChar(p < intDigits ? digits[f.maxDec + p] : u'0');
        if (f.grouping && p > 0 && p % 3 == 0) out += u',';
    }
    if (places > 0) {
        out += u'.';
        // The highest decimal digit sits at maxDec - 1, so the loop runs down from there and stops
        // after the places kept above.
        for (int q = f.maxDec - 1; q >= f.maxDec - places; --q) out += QChar(digits[q]);
    }
    out += f.suffix;
    return out;
}

bool allDigits(QStringView s) { return !s.isEmpty() && std::all_of(s.begin(), s.end(), isDigitChar); }

// Parts that the text does not supply stay 0 and are printed as such; the flags tell a missing
// part from a real zero.
struct Moment {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    bool hasDate = false, hasDay = false, hasTime = false;
};

// Accepts "h:m" and "h:m:s" with one or two digits per field, or exactly four or six digits
// without colons. Missing seconds are 0, so "9:05" and "0905" read alike.
bool readTime(QString t, Moment& m) {
    t = t.trimmed();
    int parts[3] = {0, 0, 0};
    int n = 0;
    if (t.contains(u':')) {
        const auto fields = QStringView(t).split(u':');
        // The bound of three fields also keeps the writes to `parts` inside the array.
        if (fields.size() < 2 || fields.size() > 3) return false;
        for (const auto& fd : fields) {
            if (!allDigits(fd) || fd.size() > 2) return false;
            parts[n++] = fd.toInt();
        }
    } else {
        if (!allDigits(t) || (t.size() != 4 && t.size() != 6)) return false;
        for (qsizetype k = 0; k < t.size(); k += 2) parts[n++] = QStringView(t).mid(k, 2).toInt();
    }
    // The hour ends at 23, so "24:00" is refused, and so is a second of 60.
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
    m.h = parts[0];
    m.mi = parts[1];
    m.s = parts[2];
    m.hasTime = true;
    return true;
}

// Reads a year, a year and month, or a full date, told apart by the number of digits. Separators
// are removed before the digits are divided, so month and day must have two digits each:
// "2024-03-05" and "2024.03.05" both become "20240305".
bool readDate(QString t, Moment& m) {
    t.remove(u'.').remove(u'-').remove(u'/').remove(u' ');
    if (!allDigits(t)) return false;
    if (t.size() != 8 && t.size() != 6 && t.size() != 4) return false;
    m.y = QStringView(t).left(4).toInt();
    if (t.size() >= 6) {
        m.mo = QStringView(t).mid(4, 2).toInt();
        if (m.mo < 1 || m.mo > 12) return false;
    }
    if (t.size() == 8) {
        m.d = QStringView(t).mid(6, 2).toInt();
        // QDate checks the day against the month, leap years included: 29 February passes for 2024
        // and fails for 2023. A year and month have no day and get the range check above instead.
        if (!QDate(m.y, m.mo, m.d).isValid()) return false;
        m.hasDay = true;
    }
    m.hasDate = true;
    return true;
}

// Reads "yyyymmdd", "yyyymm", "hh:mm:ss", "hhmmss", "yyyymmdd hh:mm:ss" and "yyyymmddhhmmss".
bool readMoment(const QString& text, const Format& f, Moment& m) {
    // The tests run from the clearest shape to the least clear: a colon, then a long run of
    // digits, then a short run that may be a date or a time, then a date. On failure `m` may be
    // partly filled, and formatDate() drops it.
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(u':');
    if (colon >= 0) {
        // Walks back from the first colon to the start of the hour; what stands before it is the
        // date. In "2024-03-05T14:30" the time starts at "14", and the trailing "T" is cut off
        // before the date is read.
        qsizetype start = colon;
        while (start > 0 && isDigitChar(t[start - 1])) --start;
        if (!readTime(t.mid(start), m)) return false;
        QString date = t.left(start).trimmed();
        while (!date.isEmpty() && !isDigitChar(date.back())) date.chop(1);
        if (!date.isEmpty() && !readDate(date, m)) return false;
    } else if (allDigits(t) && t.size() >= 12) {
        // Eight digits of date followed by the time. readTime() takes four or six digits here, so
        // texts of 12 or 14 digits pass and one of 13 fails.
        if (!readDate(t.left(8), m) || !readTime(t.mid(8), m)) return false;
    } else if (allDigits(t) && (t.size() == 6 || t.size() == 4) && !f.needDate) {
        // Four or six bare digits fit both a time and a date, and the format decides: "1430" is
        // half past two under "hh:mm", while "202403" under "yyyy.mm" falls through to readDate().
        if (!readTime(t, m)) return false;
    } else if (!readDate(t, m)) {
        return false;
    }
    if (f.needDate && !m.hasDate) return false;
    if (f.needDay && !m.hasDay) return false;
    // A missing time is refused only when the format shows no date. "yyyymmdd hh:mm" applied to
    // "20240305" therefore prints "20240305 00:00".
    if (f.needTime && !f.needDate && !m.hasTime) return false;
    return true;
}

// A text that cannot be read, or that lacks a part the format needs, is returned unchanged, so the
// user sees the stored value and not an empty field.
QString formatDate(const Format& f, const QString& text) {
    Moment m;
    if (!readMoment(text, f, m)) return text;
    QString out;
    auto two = [&](int v) { out += QString::number(v).rightJustified(2, u'0'); };
    for (const auto& t : f.tokens) {
        switch (t.part) {
            case Format::Literal:
                out += t.literal;
                break;
            case Format::Year4:
                out += QString::number(m.y).rightJustified(4, u'0');
                break;
            case Format::Year2:
                two(m.y % 100);
                break;
            case Format::Month2:
                two(m.mo);
                break;
            case Format::Month1:
                out += QString::number(m.mo);
                break;
            case Format::Day2:
                two(m.d);
                break;
            case Format::Day1:
                out += QString::number(m.d);
                break;
            case Format::Hour2:
                two(m.h);
                break;
            case Format::Hour1:
                out += QString::number(m.h);
                break;
            case Format::Minute2:
                two(m.mi);
                break;
            case Format::Minute1:
                out += QString::number(m.mi);
                break;
            case Format::Second2:
                two(m.s);
                break;
            case Format::Second1:
                out += QString::number(m.s);
                break;
        }
    }
    return out;
}

}  // namespace

// Picks the kind in a fixed order: empty or "[general]", then dates, then numbers, then masks.
// Whatever fits none of the first three but holds a place character becomes a mask, so compiling
// cannot fail on a format it does not know.
Format compile(const QString& format) {
    // Only the first section of "positive;negative;zero" counts; negatives get their "-".
    const qsizetype section = format.indexOf(u';');
    const QString f = section >= 0 ? format.left(section) : format;
    Format out;
    out.pattern = f;
    const QString t = f.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0) return out;
    // A format holding '#', '0' or '@' is not tried as a date. The letters d, m, y, h and s beside
    // a place character are then ordinary text of the number or mask.
    const bool placeholders = f.contains(u'#') || f.contains(u'0') || f.contains(u'@');
    if (!placeholders) {
        compileDate(f, out);  // no tokens: plain text
        return out;
    }
    // '@' stands for a character and not for a digit, so its presence rules out a number.
    if (!f.contains(u'@') && compileNumber(f, out)) return out;
    out.kind = Format::Mask;
    return out;
}

// Formats a value with a compiled format. The text() dereferences below rely on the order of the
// tests: null has returned, and numbers are handled first, so a text is what remains.
QString apply(const Format& f, const Value& v) {
    if (v.isNull()) return QString();
    switch (f.kind) {
        case Format::General:
            return generalText(v);
        case Format::Number:
            if (v.isNumber()) return formatNumber(f, v.toDecimal());
            if (f.hashOnly) return applyMask(f.pattern, *v.text());
            // A text that parses is formatted like a number: "1234" under "#,##0" gives "1,234".
            // Other text is shown as it is.
            if (auto d = Decimal::parse(*v.text())) return formatNumber(f, *d);
            return *v.text();
        case Format::Date:
            return formatDate(f, generalText(v));
        case Format::Mask:
            return applyMask(f.pattern, generalText(v));
    }
    return generalText(v);
}

// Returns shared ownership, so a format in use survives a clear() of the cache. Each thread has
// its own cache, hence no lock.
std::shared_ptr<const Format> cached(const QString& format) {
    // Formats come from definitions: a handful per view. The cap only guards against a caller
    // that builds format texts on the fly.
    thread_local QHash<QString, std::shared_ptr<const Format>> cache;
    auto it = cache.constFind(format);
    if (it != cache.constEnd()) return *it;
    // The whole cache is dropped at once; formats still needed are compiled again at their next
    // use.
    if (cache.size() > 512) cache.clear();
    auto f = std::make_shared<const Format>(compile(format));
    cache.insert(format, f);
    return f;
}

}  // namespace exprfmt

// Null is answered before the lookup, so null cells neither compile nor cache a format. The shared
// pointer returned by cached() lives until the end of the return expression, which covers the use
// of the reference.
QString formatValue(const Value& v, const QString& format) {
    if (v.isNull()) return QString();
    return exprfmt::apply(*exprfmt::cached(format), v);
}

// --- The tree ----------------------------------------------------------------------------------------

namespace {

// What a node's args hold: If has condition, then, else. Case has the tested value, its When nodes
// and at most one Else, which comes last. When has its items followed by the result. CaseEq and
// CaseIs hold one operand and CaseRange two. The parser builds these shapes and the Evaluator
// indexes them without checking.
enum class Kind : unsigned char {
    Literal,
    Column,
    Bound,
    Neg,
    Not,
    And,
    Or,
    Arith,
    Compare,
    Call,
    Aggregate,
    If,
    Case,
    When,
    CaseEq,
    CaseRange,
    CaseIs,
    Else
};

// The order matters: Parser::isCompare() takes everything from Eq onward as a comparison, so a new
// arithmetic operator belongs before Eq.
enum Op { Add, Sub, Mul, Div, Pow, Eq, Ne, Lt, Gt, Le, Ge };

enum class Fn {
    Mid,
    Left,
    Right,
    Len,
    Trim,
    LeftTrim,
    RightTrim,
    Upper,
    Lower,
    Pos,
    Replace,
    Fill,
    Space,
    String,
    Number,
    Integer,
    Dec,
    Round,
    Truncate,
    Ceiling,
    Abs,
    Mod,
    IsNull,
    IsNumber,
    IsDate,
    Date,
    Today,
    Now,
    DateTime,
    RelativeDate,
    DaysAfter,
    Year,
    Month,
    Day,
    DayNumber,
    GetRow,
    RowCount,
    Page,
    PageCount,
    Rgb,
    // aggregates
    Sum,
    Count,
    Avg,
    Max,
    Min,
    First,
    Last
};

// One row of the function tables. The argument limits are checked while parsing, so
// Evaluator::call() can read its arguments without counting them again.
struct FnInfo {
    const char* name;
    Fn fn;
    int minArgs, maxArgs;
    bool strict;  // a null argument gives null
};

// Names are in lower case because the tokenizer lowers identifiers before they are compared. The
// is... functions are the ones not strict, as they must receive a null to answer for it. "long" is
// a second name of "integer".
constexpr FnInfo kFunctions[] = {
    {"mid", Fn::Mid, 2, 3, true},
    {"left", Fn::Left, 2, 2, true},
    {"right", Fn::Right, 2, 2, true},
    {"len", Fn::Len, 1, 1, true},
    {"trim", Fn::Trim, 1, 1, true},
    {"lefttrim", Fn::LeftTrim, 1, 1, true},
    {"righttrim", Fn::RightTrim, 1, 1, true},
    {"upper", Fn::Upper, 1, 1, true},
    {"lower", Fn::Lower, 1, 1, true},
    {"pos", Fn::Pos, 2, 3, true},
    {"replace", Fn::Replace, 4, 4, true},
    {"fill", Fn::Fill, 2, 2, true},
    {"space", Fn::Space, 1, 1, true},
    {"string", Fn::String, 1, 2, true},
    {"number", Fn::Number, 1, 1, true},
    {"integer", Fn::Integer, 1, 1, true},
    {"long", Fn::Integer, 1, 1, true},
    {"dec", Fn::Dec, 1, 1, true},
    {"round", Fn::Round, 1, 2, true},
    {"truncate", Fn::Truncate, 1, 2, true},
    {"ceiling", Fn::Ceiling, 1, 1, true},
    {"abs", Fn::Abs, 1, 1, true},
    {"mod", Fn::Mod, 2, 2, true},
    {"isnull", Fn::IsNull, 1, 1, false},
    {"isnumber", Fn::IsNumber, 1, 1, false},
    {"isdate", Fn::IsDate, 1, 1, false},
    {"date", Fn::Date, 1, 3, true},
    {"today", Fn::Today, 0, 0, true},
    {"now", Fn::Now, 0, 0, true},
    {"datetime", Fn::DateTime, 0, 0, true},
    {"relativedate", Fn::RelativeDate, 2, 2, true},
    {"daysafter", Fn::DaysAfter, 2, 2, true},
    {"year", Fn::Year, 1, 1, true},
    {"month", Fn::Month, 1, 1, true},
    {"day", Fn::Day, 1, 1, true},
    {"daynumber", Fn::DayNumber, 1, 1, true},
    {"getrow", Fn::GetRow, 0, 0, true},
    {"rowcount", Fn::RowCount, 0, 0, true},
    {"page", Fn::Page, 0, 0, true},
    {"pagecount", Fn::PageCount, 0, 0, true},
    {"rgb", Fn::Rgb, 3, 3, true},
};

// A table of its own, because these take one expression with an optional "for" scope and are
// evaluated over a range of rows. sum, count, avg, max and min skip nulls; first and last return
// the value of their row even when it is null.
constexpr FnInfo kAggregates[] = {
    {"sum", Fn::Sum, 1, 1, false},   {"count", Fn::Count, 1, 1, false}, {"avg", Fn::Avg, 1, 1, false},
    {"max", Fn::Max, 1, 1, false},   {"min", Fn::Min, 1, 1, false},     {"first", Fn::First, 1, 1, false},
    {"last", Fn::Last, 1, 1, false},
};

// Size of the argument array in Evaluator::call(), which is filled without a bounds check. A
// function with more arguments needs this raised together with its table entry.
constexpr int kMaxArgs = 4;
// Deeper nesting than any definition needs; it keeps a hostile text from exhausting the stack.
constexpr int kMaxDepth = 200;
// Longest text fill() and space() build.
constexpr long long kMaxFill = 1 << 20;

}  // namespace

// One node of the parsed tree, owning its children by value. After parsing the tree is held as
// const and shared between copies of the Expression.
struct Expression::Node {
    Kind kind = Kind::Literal;
    int op = 0;   // Op, Fn; Column: its slot in Expression::columns()
    int pos = 0;  // position in the text (0-based)
    // Levels of the subtree, 1 for a leaf. Parser::seal() sets it and refuses a tree that is too
    // tall.
    int height = 1;
    // Taken from the function table for a Call: with true, call() answers null at the first null
    // argument.
    bool strict = true;
    Value value;   // Literal; Bound: its index
    QString name;  // Column: lower case; Aggregate: scope
    std::vector<Node> args;
    std::shared_ptr<const exprfmt::Format> format;  // string(x, 'literal format')
};

using Node = Expression::Node;

// --- Parsing -----------------------------------------------------------------------------------------

namespace {

// Leaves the tokenizer or the parser and is caught in Expression::parse(). `pos` counts UTF-16
// units from 0; parse() turns it into a character number for the message.
struct ParseError {
    qsizetype pos;
    QString reason;
};

// `ident`, `value` and `op` are filled according to `type`: `ident` for Ident, `value` for Number
// and Text, `op` for Operator.
struct Token {
    enum Type { End, Number, Text, Ident, Operator, LParen, RParen, Comma, Quest };
    Type type = End;
    qsizetype pos = 0;
    QString ident;  // lower case
    Value value;
    int op = 0;
};

// isLetter() covers letters of every script, so a column may have a Chinese name. A point is not
// part of a name.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Cuts the whole text into tokens before parsing starts. The result ends with an End token, which
// Parser::peek() relies on to stay inside the vector.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (true) {
        while (i < n && s[i].isSpace()) ++i;
        Token t;
        t.pos = i;
        if (i >= n) {
            out.push_back(t);
            return out;
        }
        const QChar c = s[i];
        // ".5" is a number, while a sign is a separate operator: "-5" becomes Sub and 5, and
        // parseUnary() joins them.
        if (exprfmt::isDigitChar(c) || (c == u'.' && i + 1 < n && exprfmt::isDigitChar(s[i + 1]))) {
            qsizetype j = i;
            bool point = false;
            while (j < n && (exprfmt::isDigitChar(s[j]) || (s[j] == u'.' && !point))) {
                if (s[j] == u'.') point = true;
                ++j;
            }
            // The scan stops at a second point or at a letter, so "1.2.3" and "12abc" are refused
            // here instead of being split into two tokens.
            if (j < n && (isIdentChar(s[j]) || s[j] == u'.'))
                throw ParseError{i, QStringLiteral("无效的数字")};
            const QString digits = s.mid(i, j - i);
            std::optional<Decimal> d;
            // An exception from Decimal becomes a parse error, so the message carries the position
            // of the number.
            try {
                d = Decimal::parse(digits);
            } catch (const RuntimeError&) {
                throw ParseError{i, QStringLiteral("数字太大")};
            }
            if (!d) throw ParseError{i, QStringLiteral("无效的数字")};
            t.type = Token::Number;
            // A whole literal without a point becomes an Int when it fits 64 bits; "5.0" or a
            // longer number stays a Decimal. parseScope() depends on this, since it accepts a
            // group number only as an Int.
            if (!point && d->mantissa() <= INT64_MAX)
                t.value = Value(static_cast<long long>(d->mantissa()));
            else
                t.value = Value(*d);
            i = j;
        } else if (c == u'\'' || c == u'"') {
            // Either quote opens a text and the same one closes it, so the other kind can stand
            // inside without an escape. Doubling the quote writes it once: 'it''s' reads as it's.
            QString text;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                const QChar d = s[j];
                if (d == c) {
                    if (j + 1 < n && s[j + 1] == c) {  // doubled quote
                        text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                // "~" escapes n, t, r, itself and both quotes. Before any other character it is
                // ordinary text, so 'a~b' keeps its tilde and the "b" is read in the next round.
                if (d == u'~' && j + 1 < n) {
                    const QChar e = s[j + 1];
                    if (e == u'n')
                        text += u'\n';
                    else if (e == u't')
                        text += u'\t';
                    else if (e == u'r')
                        text += u'\r';
                    else if (e == u'~' || e == u'\'' || e == u'"')
                        text += e;
                    else {
                        text += d;
                        ++j;
                        continue;
                    }
                    j += 2;
                    continue;
                }
                text += d;
                ++j;
            }
            // Reported at the opening quote, because the end of the text would not show which text
            // was left open.
            if (!closed) throw ParseError{i, QStringLiteral("文字缺少结束的引号")};
            t.type = Token::Text;
            t.value = Value(text);
            i = j;
        } else if (isIdentStart(c)) {
            qsizetype j = i;
            while (j < n && isIdentChar(s[j])) ++j;
            t.type = Token::Ident;
            // Lower case from here on, which makes keywords, functions and column names
            // insensitive to case. The context is therefore asked for columns in lower case.
            t.ident = s.mid(i, j - i).toLower();
            i = j;
        } else {
            t.type = Token::Operator;
            // Steps past the first character before the switch, so that the cases for '<', '>' and
            // '!' look at the second one.
            ++i;
            switch (c.unicode()) {
                case u'(':
                    t.type = Token::LParen;
                    break;
                case u')':
                    t.type = Token::RParen;
                    break;
                case u',':
                    t.type = Token::Comma;
                    break;
                case u'?':
                    t.type = Token::Quest;
                    break;
                case u'+':
                    t.op = Add;
                    break;
                case u'-':
                    t.op = Sub;
                    break;
                case u'*':
                    t.op = Mul;
                    break;
                case u'/':
                    t.op = Div;
                    break;
                case u'^':
                    t.op = Pow;
                    break;
                case u'=':
                    t.op = Eq;
                    break;
                case u'<':
                    if (i < n && s[i] == u'>')
                        t.op = Ne, ++i;
                    else if (i < n && s[i] == u'=')
                        t.op = Le, ++i;
                    else
                        t.op = Lt;
                    break;
                case u'>':
                    if (i < n && s[i] == u'=')
                        t.op = Ge, ++i;
                    else
                        t.op = Gt;
                    break;
                case u'!':
                    // "!=" is a second spelling of "<>". A lone "!" falls through to the error.
                    if (i < n && s[i] == u'=') {
                        t.op = Ne;
                        ++i;
                        break;
                    }
                    [[fallthrough]];
                default:
                    throw ParseError{t.pos, QStringLiteral("无效的字符 '%1'").arg(c)};
            }
        }
        out.push_back(std::move(t));
    }
}

// A recursive descent parser with one method per level of precedence, from loose to tight: or,
// and, not, comparison, + and -, * and /, unary sign, ^, operand. The constructor already runs the
// tokenizer, so it can throw ParseError as well.
class Parser {
public:
    explicit Parser(const QString& text) : m_tokens(tokenize(text)) {}

    Node parseAll() {
        if (peek().type == Token::End) throw ParseError{peek().pos, QStringLiteral("表达式为空")};
        // The loosest level reads as much as it can; anything left after it, such as the second
        // name in "a b", is an error and not ignored.
        Node n = parseOr();
        if (peek().type != Token::End) unexpected();
        return sealed(std::move(n));
    }

private:
    const Token& peek(size_t ahead = 0) const {
        // The index is held to the last token, so looking ahead at the end of the text gives End.
        return m_tokens[std::min(m_at + ahead, m_tokens.size() - 1)];
    }
    // Does not move past End. The reference stays valid while parsing goes on, because the token
    // vector is not changed after the constructor.
    const Token& next() {
        const Token& t = peek();
        if (m_at < m_tokens.size() - 1) ++m_at;
        return t;
    }
    bool isWord(const char* w, size_t ahead = 0) const {
        const Token& t = peek(ahead);
        return t.type == Token::Ident && t.ident == QLatin1String(w);
    }
    bool isOp(int op) const { return peek().type == Token::Operator && peek().op == op; }
    bool isCompare() const { return peek().type == Token::Operator && peek().op >= Eq; }

    [[noreturn]] void unexpected() const {
        const Token& t = peek();
        switch (t.type) {
            case Token::End:
                throw ParseError{t.pos, QStringLiteral("表达式不完整")};
            case Token::RParen:
                throw ParseError{t.pos, QStringLiteral("多余的右括号")};
            case Token::Comma:
                throw ParseError{t.pos, QStringLiteral("意外的逗号")};
            case Token::Ident:
                throw ParseError{t.pos, QStringLiteral("意外的 '%1'").arg(t.ident)};
            default:
                throw ParseError{t.pos, QStringLiteral("意外的符号")};
        }
    }
    // `openPos` is where the bracket was opened; a missing close is reported there, as the end of
    // the text says little about which bracket it was.
    void expectClose(qsizetype openPos) {
        if (peek().type == Token::RParen) {
            next();
            return;
        }
        if (peek().type == Token::End) throw ParseError{openPos, QStringLiteral("缺少右括号")};
        unexpected();
    }

    // Counts the recursion while the tree is still being built, before there are heights to check.
    // parseNot(), parseUnary() and parsePrimary() each hold one, so a pair of brackets costs
    // three: 65 nested pairs around a name reach 198, and one more passes the limit of 200.
    struct Depth {
        explicit Depth(Parser& p) : m_p(p) {
            if (++m_p.m_depth > kMaxDepth) throw ParseError{m_p.peek().pos, QStringLiteral("表达式嵌套太深")};
        }
        ~Depth() { --m_p.m_depth; }
        Parser& m_p;
    };

    // Height of the finished node; a tree deeper than kMaxDepth is refused, so that evaluating and
    // destroying it never exhaust the stack (a long chain "a+b+c+..." grows as deep as it is long).
    Node& seal(Node& n) const {
        // A chain leans to the left: "a+b" has height 2 and "a+b+c" has height 3, so a sum of 200
        // plain terms is accepted and one of 201 is refused. The children must be sealed first,
        // since their heights are read here.
        for (const auto& c : n.args) n.height = std::max(n.height, c.height + 1);
        if (n.height > kMaxDepth) throw ParseError{n.pos, QStringLiteral("表达式嵌套太深")};
        return n;
    }
    Node sealed(Node&& n) const {
        seal(n);
        return std::move(n);
    }

    static Node make(Kind k, qsizetype pos, int op = 0) {
        Node n;
        n.kind = k;
        n.pos = int(pos);
        n.op = op;
        return n;
    }

    // Builds chains from the left: "a or b or c" is (a or b) or c. The finished node becomes the
    // left operand of the next one. parseAnd(), parseAdditive() and parseMultiplicative() work in
    // the same way.
    Node parseOr() {
        Node left = parseAnd();
        while (isWord("or")) {
            Node n = make(Kind::Or, next().pos);
            n.args.push_back(std::move(left));
            n.args.push_back(parseAnd());
            left = std::move(seal(n));
        }
        return left;
    }
    Node parseAnd() {
        Node left = parseNot();
        while (isWord("and")) {
            Node n = make(Kind::And, next().pos);
            n.args.push_back(std::move(left));
            n.args.push_back(parseNot());
            left = std::move(seal(n));
        }
        return left;
    }
    // Binds looser than a comparison: "not a = b" is not (a = b). It calls itself for its operand,
    // so "not not a" is accepted.
    Node parseNot() {
        Depth d(*this);
        if (isWord("not")) {
            Node n = make(Kind::Not, next().pos);
            n.args.push_back(parseNot());
            return sealed(std::move(n));
        }
        return parseCompare();
    }
    Node parseCompare() {
        Node left = parseAdditive();
        if (!isCompare()) return left;
        const Token& t = next();
        Node n = make(Kind::Compare, t.pos, t.op);
        n.args.push_back(std::move(left));
        n.args.push_back(parseAdditive());
        // "1 < a < 5" would compare the 1 or 0 of the first test with 5, so it is refused with a
        // hint to use "and".
        if (isCompare()) throw ParseError{peek().pos, QStringLiteral("比较不能连写，请用 and 连接")};
        return sealed(std::move(n));
    }
    // Grouping from the left matters for subtraction: 10 - 3 - 2 is (10 - 3) - 2, which is 5.
    Node parseAdditive() {
        Node left = parseMultiplicative();
        while (isOp(Add) || isOp(Sub)) {
            const Token& t = next();
            Node n = make(Kind::Arith, t.pos, t.op);
            n.args.push_back(std::move(left));
            n.args.push_back(parseMultiplicative());
            left = std::move(seal(n));
        }
        return left;
    }
    Node parseMultiplicative() {
        Node left = parseUnary();
        while (isOp(Mul) || isOp(Div)) {
            const Token& t = next();
            Node n = make(Kind::Arith, t.pos, t.op);
            n.args.push_back(std::move(left));
            n.args.push_back(parseUnary());
            left = std::move(seal(n));
        }
        return left;
    }
    // Unary minus binds looser than "^": -2^2 is -(2^2).
    Node parseUnary() {
        Depth d(*this);
        if (isOp(Sub)) {
            Node n = make(Kind::Neg, next().pos);
            n.args.push_back(parseUnary());
            return sealed(std::move(n));
        }
        // A leading plus leaves no node, so +a is just the value of a, and a text stays a text.
        if (isOp(Add)) {
            next();
            return parseUnary();
        }
        return parsePower();
    }
    // "^" is right-associative: 2^3^2 is 2^9.
    Node parsePower() {
        Node base = parsePrimary();
        if (!isOp(Pow)) return base;
        Node n = make(Kind::Arith, next().pos, Pow);
        n.args.push_back(std::move(base));
        // The exponent is read by parseUnary(), which accepts a sign, as in 2^-1, and comes back
        // to parsePower() for a further "^". That gives the grouping from the right.
        n.args.push_back(parseUnary());
        return sealed(std::move(n));
    }

    Node parsePrimary() {
        Depth d(*this);
        const Token& t = peek();
        switch (t.type) {
            case Token::Number:
            case Token::Text: {
                Node n = make(Kind::Literal, t.pos);
                n.value = t.value;
                next();
                return sealed(std::move(n));
            }
            case Token::Quest: {
                Node n = make(Kind::Bound, t.pos);
                // Markers are numbered from 0 in the order of the text: in "a = ? or b = ?" the
                // first takes bound value 0 and the second takes value 1.
                n.value = Value(m_bound++);
                next();
                return sealed(std::move(n));
            }
            case Token::LParen: {
                const qsizetype open = next().pos;
                Node n = parseOr();
                expectClose(open);
                // Brackets leave no node of their own; they matter only for how the tree is built.
                return sealed(std::move(n));
            }
            case Token::Ident: {
                // These three words cannot name a column. Others, such as "if" or "sum", are
                // column names when no bracket follows.
                if (t.ident == QLatin1String("and") || t.ident == QLatin1String("or") ||
                    t.ident == QLatin1String("not"))
                    unexpected();
                if (peek(1).type == Token::LParen) return parseCall();
                Node n = make(Kind::Column, t.pos);
                n.name = t.ident;
                // A column used twice shares one slot: "price * qty + price" has slot 0 for price,
                // 1 for qty and 0 again. The slot indexes both columns() and the ids that
                // columnIds() looks up.
                n.op = int(m_columns.indexOf(t.ident));
                if (n.op < 0) {
                    n.op = int(m_columns.size());
                    m_columns.append(t.ident);
                }
                next();
                return sealed(std::move(n));
            }
            default:
                unexpected();
        }
    }

    Node parseCall() {
        // Reads a name and its bracket, which parsePrimary() has already seen. The name is tried
        // as if, case, an aggregate and then a plain function.
        const Token name = next();
        const qsizetype open = next().pos;
        const QString& id = name.ident;
        if (id == QLatin1String("if")) {
            Node n = make(Kind::If, name.pos);
            parseArgs(n, open);
            if (n.args.size() != 3) throw ParseError{name.pos, QStringLiteral("if 需要 3 个参数")};
            return sealed(std::move(n));
        }
        if (id == QLatin1String("case")) return parseCase(name.pos, open);
        for (const auto& a : kAggregates) {
            if (id != QLatin1String(a.name)) continue;
            // The flag covers the whole argument, so an aggregate hidden in a function call or an
            // if inside it is refused as well.
            if (m_inAggregate) throw ParseError{name.pos, QStringLiteral("合计函数不能嵌套")};
            Node n = make(Kind::Aggregate, name.pos, int(a.fn));
            m_inAggregate = true;
            n.args.push_back(parseOr());
            m_inAggregate = false;
            // The scope follows the expression within the same brackets, as in sum(amount for
            // group 1). Without one, `name` stays empty and the context chooses the range.
            if (isWord("for")) n.name = parseScope();
            expectClose(open);
            return sealed(std::move(n));
        }
        for (const auto& f : kFunctions) {
            if (id != QLatin1String(f.name)) continue;
            Node n = make(Kind::Call, name.pos, int(f.fn));
            n.strict = f.strict;
            parseArgs(n, open);
            const int count = int(n.args.size());
            // The table can state only a range of counts; date takes one argument or three, so two
            // are refused here.
            if (count < f.minArgs || count > f.maxArgs || (f.fn == Fn::Date && count == 2))
                throw ParseError{name.pos, QStringLiteral("函数 %1 的参数个数不对").arg(id)};
            if (f.fn == Fn::String && count == 2) {
                // string(today(), format) shows the moment, not only the day.
                Node& first = n.args[0];
                if (first.kind == Kind::Call && first.op == int(Fn::Today)) first.op = int(Fn::DateTime);
                // A format written as a literal is compiled once with the tree. One that is
                // computed is left to formatValue() at each evaluation.
                const Node& fmt = n.args[1];
                if (fmt.kind == Kind::Literal && fmt.value.isText())
                    n.format = std::make_shared<const exprfmt::Format>(exprfmt::compile(*fmt.value.text()));
            }
            return sealed(std::move(n));
        }
        throw ParseError{name.pos, QStringLiteral("未知的函数 '%1'").arg(id)};
    }

    // Reads up to and including the closing bracket. An empty list is accepted, and the caller
    // checks the count. After a comma an argument must follow, so "f(a,)" is an error.
    void parseArgs(Node& n, qsizetype open) {
        if (peek().type == Token::RParen) {
            next();
            return;
        }
        while (true) {
            n.args.push_back(parseOr());
            if (peek().type == Token::Comma) {
                next();
                continue;
            }
            expectClose(open);
            return;
        }
    }

    // Returns the scope in one fixed spelling, "all", "page" or "group n", whatever the case and
    // spacing in the text, so a context can compare the string in aggregateRange().
    QString parseScope() {
        const qsizetype at = next().pos;  // "for"
        if (isWord("all")) {
            next();
            return QStringLiteral("all");
        }
        if (isWord("page")) {
            next();
            return QStringLiteral("page");
        }
        if (isWord("group")) {
            next();
            const Token& n = peek();
            // Group numbers start at 1 and must be whole literals; "group 0" and "group 1.0" are
            // refused.
            if (n.type == Token::Number && n.value.type() == Value::Type::Int && n.value.toInt() > 0) {
                next();
                return QStringLiteral("group %1").arg(n.value.toInt());
            }
            throw ParseError{n.pos, QStringLiteral("group 后应为分组号")};
        }
        throw ParseError{at, QStringLiteral("for 后应为 all、page 或 group n")};
    }

    // Reads case(x when 1, 2 then 'a' when 3 to 5 then 'b' when is > 5 then 'c' else 'd'). No
    // comma stands between the parts; commas separate the items of one when.
    Node parseCase(qsizetype pos, qsizetype open) {
        Node n = make(Kind::Case, pos);
        n.args.push_back(parseOr());
        while (isWord("when")) {
            Node when = make(Kind::When, next().pos);
            while (true) {
                if (isWord("is")) {
                    next();
                    if (!isCompare()) throw ParseError{peek().pos, QStringLiteral("is 后应为比较符")};
                    const Token& t = next();
                    Node item = make(Kind::CaseIs, t.pos, t.op);
                    item.args.push_back(parseAdditive());
                    when.args.push_back(std::move(seal(item)));
                } else {
                    Node item = make(Kind::CaseEq, peek().pos);
                    // Items are read at the level of + and -, so that "to", "," and "then" end
                    // them. An item holding a comparison or "and" needs brackets.
                    item.args.push_back(parseAdditive());
                    if (isWord("to")) {
                        next();
                        // Whether an item is a single value or a range shows only after its first
                        // operand, so it starts as CaseEq and is changed here.
                        item.kind = Kind::CaseRange;
                        item.args.push_back(parseAdditive());
                    }
                    when.args.push_back(std::move(seal(item)));
                }
                if (peek().type != Token::Comma) break;
                next();
            }
            if (!isWord("then")) throw ParseError{peek().pos, QStringLiteral("when 后缺少 then")};
            next();
            // The result goes behind the items; evalCase() counts on it being the last argument.
            when.args.push_back(parseOr());
            n.args.push_back(std::move(seal(when)));
        }
        if (n.args.size() < 2) throw ParseError{peek().pos, QStringLiteral("case 至少需要一个 when")};
        // Read after all the when parts, which makes Else the last child of the Case.
        if (isWord("else")) {
            Node e = make(Kind::Else, next().pos);
            e.args.push_back(parseOr());
            n.args.push_back(std::move(seal(e)));
        }
        expectClose(open);
        return sealed(std::move(n));
    }

public:
    QStringList m_columns;  // in order of appearance; a Column node's slot indexes it

private:
    std::vector<Token> m_tokens;
    size_t m_at = 0;
    int m_depth = 0;
    int m_bound = 0;
    bool m_inAggregate = false;
};

// --- Evaluation --------------------------------------------------------------------------------------

const Value kTrue(1);
const Value kFalse(0);

// Conditions give Int 1 or 0 and so take part in arithmetic: sum(a > 0) counts the rows where a is
// positive.
inline const Value& boolValue(bool b) { return b ? kTrue : kFalse; }

// An operand of arithmetic. `isInt` tells whether `i` or `d` holds the value. Whole numbers stay
// in 64 bits as long as they fit, and dec() gives either kind as a Decimal.
struct Num {
    bool isInt = true;
    long long i = 0;
    Decimal d;
    Decimal dec() const { return isInt ? Decimal(i) : d; }
};

// The scale must be 0, so a caller that also wants 5.00 taken as 5 normalizes first, as
// wholeValue() does. `out` is untouched when the answer is false.
bool fitsInt(const Decimal& d, long long& out) {
    if (d.scale() != 0 || d.mantissa() > INT64_MAX || d.mantissa() < INT64_MIN) return false;
    out = static_cast<long long>(d.mantissa());
    return true;
}

Num numFromDecimal(const Decimal& d) {
    Num n;
    if (fitsInt(d, n.i)) return n;
    n.isInt = false;
    n.d = d;
    return n;
}

// A whole number as Int when it fits, else as Decimal.
Value wholeValue(const Decimal& d) {
    long long i;
    return fitsInt(d.normalized(), i) ? Value(i) : Value(d);
}

// Operand of arithmetic: text takes part when it is a number.
Num toNum(const Value& v) {
    // Starts as the Int 0, which is what a null would give. Arithmetic, negation, strict functions
    // and the sums test for null before they come here.
    Num n;
    switch (v.type()) {
        case Value::Type::Int:
            n.i = v.toInt();
            return n;
        case Value::Type::Dec:
            n.isInt = false;
            n.d = v.toDecimal();
            return n;
        case Value::Type::Text:
            if (auto d = Decimal::parse(*v.text())) return numFromDecimal(*d);
            // Text that is no number stops the evaluation here, while number() and integer() turn
            // such text into 0.
            throw RuntimeError(QStringLiteral("文本 '%1' 不是数值").arg(*v.text()));
        case Value::Type::Null:
            break;
    }
    return n;
}

long long toInteger(const Value& v) {
    Num n = toNum(v);
    return n.isInt ? n.i : n.d.toLongLong();
}

QString toText(const Value& v) { return v.isText() ? *v.text() : exprfmt::generalText(v); }

// Removes spaces only, without copying. The view points into `s`, which must outlive it.
QStringView rtrimView(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return QStringView(s).left(n);
}

// Text comparison may return any positive or negative number. Reducing it to -1, 0 or 1 matters
// because max and min test the result of compareValues() for exactly 1 or -1.
int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
int sign(std::strong_ordering c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// Both non-null. Text ignores trailing blanks; a number and a text compare by value when the text
// is a number, else as text.
int compareValues(const Value& a, const Value& b) {
    // The types decide the order: '10' against '9' compares as text and is less, while '10'
    // against the number 9 compares as numbers and is greater.
    const auto ta = a.type(), tb = b.type();
    if (ta == Value::Type::Int && tb == Value::Type::Int) {
        const long long x = a.toInt(), y = b.toInt();
        return (x > y) - (x < y);
    }
    // "x > 0", "x <> 0": the sign is enough.
    if (ta == Value::Type::Dec && tb == Value::Type::Int && b.toInt() == 0) {
        const Decimal x = a.toDecimal();
        return x.isNegative() ? -1 : (x.isZero() ? 0 : 1);
    }
    if (a.isNumber() && b.isNumber()) return sign(a.toDecimal() <=> b.toDecimal());
    if (a.isText() && b.isText()) return sign(rtrimView(*a.text()).compare(rtrimView(*b.text())));
    const QString& text = a.isText() ? *a.text() : *b.text();
    if (auto d = Decimal::parse(text)) {
        const Decimal x = a.isText() ? *d : a.toDecimal();
        const Decimal y = b.isText() ? *d : b.toDecimal();
        return sign(x <=> y);
    }
    // Named variables, because the views on the next line point into them.
    const QString sa = toText(a), sb = toText(b);
    return sign(rtrimView(sa).compare(rtrimView(sb)));
}

bool compareOp(int op, int c) {
    switch (op) {
        case Eq:
            return c == 0;
        case Ne:
            return c != 0;
        case Lt:
            return c < 0;
        case Gt:
            return c > 0;
        case Le:
            return c <= 0;
        case Ge:
            return c >= 0;
        default:
            return false;
    }
}

// Multiplies, giving up places after the point rather than overflowing (powers of fractions).
Decimal mulLoose(Decimal a, Decimal b) {
    // Each failed product takes up to four places off the factor that has more of them and tries
    // again. The scales shrink every time, so the loop ends; with no places left on either side
    // the overflow is passed on.
    while (true) {
        try {
            return a * b;
        } catch (const RuntimeError&) {
            if (a.scale() == 0 && b.scale() == 0) throw;
            if (a.scale() >= b.scale())
                a = a.rounded(std::max(0, a.scale() - 4));
            else
                b = b.rounded(std::max(0, b.scale() - 4));
        }
    }
}

// Tries 64-bit integers first and turns to Decimal on overflow, for a base that is no Int or for a
// negative exponent. Any base with exponent 0 gives 1, also 0^0.
Value power(const Num& x, const Num& y) {
    long long n;
    if (y.isInt) {
        n = y.i;
    } else {
        // An exponent with a point passes when it is whole: 2.0 is accepted, 0.5 is an error.
        if (y.d.truncated(0) != y.d) throw RuntimeError(QStringLiteral("乘方的指数必须是整数"));
        n = y.d.toLongLong();
    }
    const bool negative = n < 0;
    // Negated as unsigned, since the magnitude of the smallest 64-bit number does not fit a signed
    // one.
    unsigned long long e =
        negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    if (x.isInt && !negative) {
        // Repeated squaring: for 3^5 the lowest bit puts 3 into r, b grows to 9 and then 81, and
        // the highest bit gives 3 * 81 = 243. It works on a copy of the exponent, so the Decimal
        // loop below can start over after an overflow.
        long long r = 1, b = x.i;
        unsigned long long k = e;
        bool overflow = false;
        while (k && !overflow) {
            if (k & 1) overflow = __builtin_mul_overflow(r, b, &r);
            k >>= 1;
            // Squares only while bits remain; a square that is not needed could overflow although
            // the result fits.
            if (k && !overflow) overflow = __builtin_mul_overflow(b, b, &b);
        }
        if (!overflow) return Value(r);
    }
    Decimal base = x.dec(), r = 1;
    while (e) {
        if (e & 1) r = mulLoose(r, base);
        e >>= 1;
        if (e) base = mulLoose(base, base);
    }
    // The positive power is computed first and then inverted: 2^-2 is 1 / 4.
    if (negative) r = Decimal(1) / r;
    return Value(r);
}

// The mantissa `d` would have at a larger scale: 1.5 at scale 2 is 150. Bringing both operands of
// mod to one scale lets the integer remainder do the work.
int128 scaledMantissa(const Decimal& d, int scale) {
    int128 m = d.mantissa();
    for (int k = d.scale(); k < scale; ++k)
        if (__builtin_mul_overflow(m, int128(10), &m)) throw RuntimeError(QStringLiteral("数值溢出"));
    return m;
}

// The result has the sign of the first operand, as with C++ %: mod(-7, 3) is -1.
Value modulo(const Num& x, const Num& y) {
    if (x.isInt && y.isInt) {
        if (y.i == 0) throw RuntimeError(QStringLiteral("除数为零"));
        // The remainder by -1 is 0 for every number, and computing it for the smallest 64-bit
        // number would overflow.
        if (y.i == -1) return Value(0);
        return Value(x.i % y.i);
    }
    const Decimal a = x.dec(), b = y.dec();
    if (b.isZero()) throw RuntimeError(QStringLiteral("除数为零"));
    // For mod(7.5, 2) the common scale is 1: 75 % 20 is 15, which reads as 1.5.
    const int s = std::max(a.scale(), b.scale());
    return Value(Decimal::fromMantissa(scaledMantissa(a, s) % scaledMantissa(b, s), s));
}

// Out of line, so that its locals do not enlarge the frame of eval(), which recurses. A null
// operand makes the result null for every operator.
[[gnu::noinline]] Value arith(int op, const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return Value();
    // "+" joins only when both sides are text: '1' + '2' is '12', but '1' + 2 is 3.
    if (op == Add && a.isText() && b.isText()) return Value(*a.text() + *b.text());
    const Num x = toNum(a), y = toNum(b);
    long long r;
    switch (op) {
        case Add:
            // An Int result that overflows is computed again as Decimal, here and in the two cases
            // below.
            if (x.isInt && y.isInt && !__builtin_add_overflow(x.i, y.i, &r)) return Value(r);
            return Value(x.dec() + y.dec());
        case Sub:
            if (x.isInt && y.isInt && !__builtin_sub_overflow(x.i, y.i, &r)) return Value(r);
            return Value(x.dec() - y.dec());
        case Mul:
            if (x.isInt && y.isInt && !__builtin_mul_overflow(x.i, y.i, &r)) return Value(r);
            return Value(x.dec() * y.dec());
        case Div:
            // Division has no integer path, so 7 / 2 is 3.5 and not 3.
            return Value(x.dec() / y.dec());
        case Pow:
            return power(x, y);
        default:
            return Value();
    }
}

// Characters, not UTF-16 units: a surrogate pair is one character.
qsizetype advanceChars(QStringView s, qsizetype from, long long chars) {
    // Moves `chars` characters on from `from` and returns an index in UTF-16 units, ready for
    // mid() and left(). It stops at the end of the text, and a count of 0 or less does not move at
    // all.
    qsizetype i = from;
    while (chars > 0 && i < s.size()) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            i += 2;
        else
            ++i;
        --chars;
    }
    return i;
}

// Starts from the number of units and takes one off for each surrogate pair: a letter followed by
// one pair has 3 units and 2 characters.
qsizetype charCount(QStringView s) {
    qsizetype n = s.size();
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        if (s[i].isHighSurrogate() && s[i + 1].isLowSurrogate()) --n, ++i;
    return n;
}

// What trim() and its variants remove. Wider than the comparison of texts, which ignores spaces at
// the end but not tabs or line ends.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

QString trimText(const QString& s, bool left, bool right) {
    qsizetype b = 0, e = s.size();
    if (left)
        while (b < e && isBlank(s[b])) ++b;
    if (right)
        while (e > b && isBlank(s[e - 1])) --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QDate toDate(const Value& v) { return datetext::toDate(toText(v)); }

// An invalid date becomes null, so the date functions answer null for such input instead of
// stopping the evaluation.
Value dateValue(const QDate& d) { return d.isValid() ? Value(datetext::date(d)) : Value(); }

// Checked before fill() and space() reserve memory. Negative lengths pass, and the callers answer
// them with an empty text.
long long checkedLength(long long n) {
    if (n > kMaxFill) throw RuntimeError(QStringLiteral("文字长度超出范围"));
    return n;
}

// Ids of the columns for a context, by slot; -1 where the context has none (read by name).
std::vector<int> columnIds(const ExprContext& ctx, const QStringList& columns) {
    // Done once for many rows, so that reading a column by its id replaces a lookup by name in
    // each row. The vector must outlive the Evaluator, which keeps a bare pointer to its data.
    std::vector<int> ids(columns.size(), -1);
    for (qsizetype i = 0; i < columns.size(); ++i) ids[i] = ctx.columnId(columns[i]);
    return ids;
}

// Walks a tree for one row against a context. It holds references to the context and the columns
// and is meant to live for one call. The limit on the height of the tree bounds its recursion.
class Evaluator {
public:
    Evaluator(const ExprContext& ctx, const QStringList& columns, const int* ids = nullptr)
        : m_ctx(ctx), m_columns(columns), m_ids(ids) {}

    Value eval(const Node& n, long row) const {
        switch (n.kind) {
            case Kind::Literal:
                return n.value;
            case Kind::Column:
                // `op` is the column's slot. Without ids, or with -1 for this column, the value is
                // read by name.
                if (m_ids && m_ids[n.op] >= 0) return m_ctx.columnAt(m_ids[n.op], row);
                return m_ctx.column(n.name, row);
            case Kind::Bound:
                return m_ctx.bound(int(n.value.toInt()));
            case Kind::Neg: {
                Value v = eval(n.args[0], row);
                if (v.isNull()) return v;
                const Num x = toNum(v);
                // The smallest 64-bit number has no positive counterpart in 64 bits and goes
                // through Decimal.
                if (x.isInt && x.i != INT64_MIN) return Value(-x.i);
                return Value(-x.dec());
            }
            case Kind::Not: {
                Value v = eval(n.args[0], row);
                // "not" of null stays null; it does not become true.
                if (v.isNull()) return v;
                return boolValue(!isTrueValue(v));
            }
            case Kind::And: {
                Value a = eval(n.args[0], row);
                // A false left side settles the answer and the right side is not evaluated. A null
                // on the left does not settle it, because null and false is false.
                if (!a.isNull() && !isTrueValue(a)) return kFalse;
                Value b = eval(n.args[1], row);
                if (!b.isNull() && !isTrueValue(b)) return kFalse;
                if (a.isNull() || b.isNull()) return Value();
                return kTrue;
            }
            case Kind::Or: {
                Value a = eval(n.args[0], row);
                // The mirror of "and": true on either side wins, so null or true is true, and null
                // remains when neither side is true and one is null.
                if (isTrueValue(a)) return kTrue;
                Value b = eval(n.args[1], row);
                if (isTrueValue(b)) return kTrue;
                if (a.isNull() || b.isNull()) return Value();
                return kFalse;
            }
            case Kind::Arith:
                return arith(n.op, eval(n.args[0], row), eval(n.args[1], row));
            case Kind::Compare: {
                Value a = eval(n.args[0], row);
                // A comparison with null is null, not false, so "not (a = 1)" is null as well when
                // a is null. test() then takes it as not true.
                if (a.isNull()) return a;
                Value b = eval(n.args[1], row);
                if (b.isNull()) return b;
                return boolValue(compareOp(n.op, compareValues(a, b)));
            }
            case Kind::If:
                // Only the chosen branch is evaluated, so if(b = 0, 0, a / b) does not divide by
                // zero. A null condition takes the third argument.
                return isTrueValue(eval(n.args[0], row)) ? eval(n.args[1], row) : eval(n.args[2], row);
            case Kind::Case:
                return evalCase(n, row);
            case Kind::Call:
                return call(n, row);
            case Kind::Aggregate:
                return aggregate(n);
            // Children of a Case, read by evalCase(); they have no value of their own.
            case Kind::When:
            case Kind::CaseEq:
            case Kind::CaseRange:
            case Kind::CaseIs:
            case Kind::Else:
                break;
        }
        return Value();
    }

    /// The figure a text value was written from (see Expression::figureAt); nullopt when the value at
    /// `n` is not such a text.
    std::optional<Value> figure(const Node& n, long row) const {
        switch (n.kind) {
            case Kind::Literal:
                // An empty text stands for "no figure" and gives a null Value. That differs from
                // nullopt, which says that the text does not come from a figure.
                if (n.value.isText() && n.value.text()->isEmpty()) return Value();
                return std::nullopt;
            case Kind::If:
                // Follows the branch eval() would take, so the figure belongs to the text actually
                // shown.
                return figure(isTrueValue(eval(n.args[0], row)) ? n.args[1] : n.args[2], row);
            case Kind::Call:
                switch (Fn(n.op)) {
                    case Fn::Trim:
                    case Fn::LeftTrim:
                    case Fn::RightTrim:
                        return figure(n.args[0], row);
                    case Fn::String: {
                        const Value of = eval(n.args[0], row);
                        if (of.isNull()) return Value();
                        if (!of.isNumber()) return std::nullopt;
                        // The figure as it reads: the places the format wrote.
                        const Value text = call(n, row);
                        // The formatted text is read back, so the figure has the precision shown:
                        // string(3.14159, '0.00') gives 3.14. A text that does not parse as a
                        // number has no figure.
                        if (!text.isText()) return std::nullopt;
                        if (const auto d = Decimal::parse(*text.text())) return Value(*d);
                        return std::nullopt;
                    }
                    default:
                        return std::nullopt;
                }
            default:
                return std::nullopt;
        }
    }

private:
    // Kept out of eval(): its locals would widen every recursive frame.
    [[gnu::noinline]] Value evalCase(const Node& n, long row) const {
        // The tested value is computed once. The first item that matches decides, and later items
        // and results are not evaluated.
        const Value v = eval(n.args[0], row);
        for (size_t k = 1; k < n.args.size(); ++k) {
            const Node& c = n.args[k];
            if (c.kind == Kind::Else) return eval(c.args[0], row);
            // A null matches no item. The loop goes on instead of ending, so that an Else at the
            // end is still reached.
            if (v.isNull()) continue;
            // Stops one short of the end, because the last argument is the result and not an item.
            for (size_t i = 0; i + 1 < c.args.size(); ++i) {
                const Node& item = c.args[i];
                const Value w = eval(item.args[0], row);
                if (w.isNull()) continue;
                bool match = false;
                if (item.kind == Kind::CaseEq) {
                    match = compareValues(v, w) == 0;
                } else if (item.kind == Kind::CaseIs) {
                    match = compareOp(item.op, compareValues(v, w));
                } else {
                    const Value hi = eval(item.args[1], row);
                    // Both ends of a range belong to it: 3 to 5 matches 3 and 5. A null at either
                    // end matches nothing.
                    match = !hi.isNull() && compareValues(v, w) >= 0 && compareValues(v, hi) <= 0;
                }
                if (match) return eval(c.args.back(), row);
            }
        }
        // No match and no else gives null.
        return Value();
    }

    // Kept out of eval(): its locals would widen every recursive frame.
    [[gnu::noinline]] Value aggregate(const Node& n) const {
        // A single-row evaluation comes without ids, yet the aggregate reads its columns in every
        // row of the range. With ids at hand, as in evaluateRange(), they are used as they are.
        if (!m_ids && !m_columns.isEmpty()) {
            // Over many rows: look the names up once.
            const std::vector<int> ids = columnIds(m_ctx, m_columns);
            return Evaluator(m_ctx, m_columns, ids.data()).aggregateRows(n);
        }
        return aggregateRows(n);
    }

    Value aggregateRows(const Node& n) const {
        // The range excludes `last`. It starts out empty, and the context fills it in for the
        // scope; rows that give null are left out by all but first and last.
        long first = 1, last = 1;
        m_ctx.aggregateRange(n.name, first, last);
        const Node& x = n.args[0];
        switch (Fn(n.op)) {
            case Fn::Sum:
            case Fn::Avg: {
                long long isum = 0, count = 0;
                Decimal dsum;
                bool dec = false;
                for (long r = first; r < last; ++r) {
                    const Value v = eval(x, r);
                    if (v.isNull()) continue;
                    ++count;
                    const Num a = toNum(v);
                    if (!dec && a.isInt && !__builtin_add_overflow(isum, a.i, &isum)) continue;
                    if (!dec) {
                        dec = true;
                        dsum = Decimal(isum);
                    }
                    dsum += a.dec();
                }
                // A sum over no values is 0, while an average over none is null.
                if (Fn(n.op) == Fn::Sum) return dec ? Value(dsum) : Value(isum);
                if (count == 0) return Value();
                // Divides by the number of values that were not null: 4, null and 8 average to 6.
                return Value((dec ? dsum : Decimal(isum)) / Decimal(count));
            }
            case Fn::Count: {
                long long count = 0;
                for (long r = first; r < last; ++r)
                    if (!eval(x, r).isNull()) ++count;
                return Value(count);
            }
            case Fn::Max:
            case Fn::Min: {
                Value best;
                // Replaced only by a strictly better value, so of equal values the first one is
                // kept.
                const int want = Fn(n.op) == Fn::Max ? 1 : -1;
                for (long r = first; r < last; ++r) {
                    Value v = eval(x, r);
                    if (v.isNull()) continue;
                    if (best.isNull() || compareValues(v, best) == want) best = std::move(v);
                }
                return best;
            }
            case Fn::First:
                // An empty range gives null; the row itself is not skipped when its value is null.
                return first < last ? eval(x, first) : Value();
            case Fn::Last:
                return first < last ? eval(x, last - 1) : Value();
            default:
                return Value();
        }
    }

    // Kept out of eval(): its locals would widen every recursive frame.
    [[gnu::noinline]] Value call(const Node& n, long row) const {
        // Arguments are evaluated from left to right. The parser has checked their number, so an
        // index below `count` is filled, and the optional ones are guarded by tests of `count`.
        Value a[kMaxArgs];
        const size_t count = n.args.size();
        for (size_t i = 0; i < count; ++i) {
            a[i] = eval(n.args[i], row);
            // Returns at once, so the arguments after the null are not evaluated.
            if (n.strict && a[i].isNull()) return Value();
        }
        switch (Fn(n.op)) {
            case Fn::Mid: {
                const QString s = toText(a[0]);
                // Positions start at 1 and count characters: mid('abcdef', 3, 2) gives 'cd'. A
                // start below 1 or behind the end gives an empty text.
                const long long start = toInteger(a[1]);
                if (start < 1) return Value(QString());
                const qsizetype b = advanceChars(s, 0, start - 1);
                if (b >= s.size()) return Value(QString());
                if (count < 3) return Value(s.mid(b));
                const long long len = toInteger(a[2]);
                if (len <= 0) return Value(QString());
                return Value(s.mid(b, advanceChars(s, b, len) - b));
            }
            case Fn::Left: {
                const QString s = toText(a[0]);
                const long long len = toInteger(a[1]);
                return Value(len <= 0 ? QString() : s.left(advanceChars(s, 0, len)));
            }
            case Fn::Right: {
                const QString s = toText(a[0]);
                const long long len = toInteger(a[1]);
                if (len <= 0) return Value(QString());
                // Turns the length into the number of characters to skip from the left:
                // right('abcde', 2) skips 3. A length beyond the text returns all of it.
                const long long skip = charCount(s) - len;
                return Value(skip <= 0 ? s : s.mid(advanceChars(s, 0, skip)));
            }
            case Fn::Len:
                return Value(static_cast<long long>(charCount(toText(a[0]))));
            case Fn::Trim:
                return Value(trimText(toText(a[0]), true, true));
            case Fn::LeftTrim:
                return Value(trimText(toText(a[0]), true, false));
            case Fn::RightTrim:
                return Value(trimText(toText(a[0]), false, true));
            case Fn::Upper:
                return Value(toText(a[0]).toUpper());
            case Fn::Lower:
                return Value(toText(a[0]).toLower());
            case Fn::Pos: {
                const QString s = toText(a[0]), find = toText(a[1]);
                // A start below 1 counts as 1. The result is still counted from the beginning of
                // the text: pos('banana', 'an', 3) is 4.
                const long long start = count > 2 ? std::max(1LL, toInteger(a[2])) : 1;
                // An empty search text is reported as not found; indexOf() would find it at the
                // start position.
                if (find.isEmpty()) return Value(0);
                const qsizetype at = s.indexOf(find, advanceChars(s, 0, start - 1));
                return Value(at < 0 ? 0LL : static_cast<long long>(charCount(QStringView(s).left(at))) + 1);
            }
            case Fn::Replace: {
                const QString s = toText(a[0]);
                // replace('abcdef', 2, 3, 'X') cuts 'bcd' and gives 'aXef'. A start behind the end
                // appends the new text, since both cut points then lie at the end.
                const long long start = std::max(1LL, toInteger(a[1]));
                const long long len = std::max(0LL, toInteger(a[2]));
                const qsizetype b = advanceChars(s, 0, start - 1);
                const qsizetype e = advanceChars(s, b, len);
                return Value(s.left(b) + toText(a[3]) + s.mid(e));
            }
            case Fn::Fill: {
                const QString chars = toText(a[0]);
                const long long len = checkedLength(toInteger(a[1]));
                if (chars.isEmpty() || len <= 0) return Value(QString());
                // Whole repeats, then the first characters of one more: one pass over the result.
                const long long per = charCount(chars);
                QString out;
                out.reserve(qsizetype(len / per + 1) * chars.size());
                for (long long n = len / per; n > 0; --n) out += chars;
                out += QStringView(chars).left(advanceChars(chars, 0, len % per));
                return Value(out);
            }
            case Fn::Space: {
                const long long len = checkedLength(toInteger(a[0]));
                return Value(len <= 0 ? QString() : QString(qsizetype(len), u' '));
            }
            case Fn::String:
                if (count < 2) return Value(toText(a[0]));
                if (n.format) return Value(exprfmt::apply(*n.format, a[0]));
                return Value(formatValue(a[0], toText(a[1])));
            case Fn::Number:
                // A number passes unchanged and text is parsed; text that is no number gives 0 and
                // no error.
                if (a[0].isNumber()) return a[0];
                if (auto d = Decimal::parse(*a[0].text())) {
                    long long i;
                    return fitsInt(*d, i) ? Value(i) : Value(*d);
                }
                return Value(0);
            case Fn::Integer:
                if (a[0].isText()) {
                    auto d = Decimal::parse(*a[0].text());
                    return Value(d ? d->toLongLong() : 0LL);
                }
                return Value(toInteger(a[0]));
            case Fn::Dec:
                if (a[0].isText()) return Value(Decimal::fromString(*a[0].text()));
                return Value(a[0].toDecimal());
            case Fn::Round:
            case Fn::Truncate: {
                const Num x = toNum(a[0]);
                // Held to the scale of Decimal in both directions, which also lets the casts to
                // int below keep the value.
                const long long places =
                    std::clamp(count > 1 ? toInteger(a[1]) : 0LL, -static_cast<long long>(Decimal::kMaxScale),
                               static_cast<long long>(Decimal::kMaxScale));
                const bool cut = Fn(n.op) == Fn::Truncate;
                if (places >= 0) {
                    // An Int has nothing after the point, so zero or more places leave it as it
                    // is.
                    if (x.isInt) return Value(x.i);
                    return Value(cut ? x.d.truncated(int(places)) : x.d.rounded(int(places)));
                }
                // Places before the point: round(1250, -2) is 1300.
                const Decimal d = x.dec();
                const int shift = int(-places);
                // Shifts the point instead of dividing: 1250 with shift 2 reads as 12.50, rounds
                // to 13 and is shifted back to 1300. truncate() cuts to 12 and gives 1200.
                const Decimal q = Decimal::fromMantissa(d.mantissa(), d.scale() + shift);
                const Decimal whole = cut ? q.truncated(0) : q.rounded(0);
                return wholeValue(Decimal::fromMantissa(whole.mantissa(), -shift));
            }
            case Fn::Ceiling: {
                const Num x = toNum(a[0]);
                return x.isInt ? Value(x.i) : wholeValue(x.d.ceiling());
            }
            case Fn::Abs: {
                const Num x = toNum(a[0]);
                if (x.isInt && x.i != INT64_MIN) return Value(x.i < 0 ? -x.i : x.i);
                return Value(x.dec().abs());
            }
            case Fn::Mod:
                return modulo(toNum(a[0]), toNum(a[1]));
            case Fn::IsNull:
                return boolValue(a[0].isNull());
            case Fn::IsNumber:
                if (a[0].isNull()) return kFalse;
                return boolValue(a[0].isNumber() || Decimal::parse(*a[0].text()).has_value());
            case Fn::IsDate:
                return boolValue(!a[0].isNull() && toDate(a[0]).isValid());
            case Fn::Date:
                if (count == 1) return dateValue(toDate(a[0]));
                // Parts that form no valid date, such as 30 February, give null.
                return dateValue(QDate(int(toInteger(a[0])), int(toInteger(a[1])), int(toInteger(a[2]))));
            case Fn::Today:
                return Value(datetext::today());
            case Fn::Now:
                return Value(datetext::nowTime());
            case Fn::DateTime: {
                // The clock is read once, so the date and the time belong to the same moment even
                // around midnight.
                const QDateTime t = Clock::instance().now();
                return Value(datetext::date(t.date()) + u' ' + datetext::time(t.time()));
            }
            case Fn::RelativeDate: {
                const QDate d = toDate(a[0]);
                return d.isValid() ? dateValue(d.addDays(toInteger(a[1]))) : Value();
            }
            case Fn::DaysAfter: {
                const QDate d1 = toDate(a[0]), d2 = toDate(a[1]);
                if (!d1.isValid() || !d2.isValid()) return Value();
                // Counts from the first date to the second: 1 January to 5 January is 4, and the
                // result is negative when the second is earlier.
                return Value(static_cast<long long>(d1.daysTo(d2)));
            }
            case Fn::Year:
            case Fn::Month:
            case Fn::Day:
            case Fn::DayNumber: {
                const QDate d = toDate(a[0]);
                if (!d.isValid()) return Value();
                if (Fn(n.op) == Fn::Year) return Value(d.year());
                if (Fn(n.op) == Fn::Month) return Value(d.month());
                if (Fn(n.op) == Fn::Day) return Value(d.day());
                // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday's 7 into 0 before 1
                // is added, so Monday becomes 2.
                return Value(d.dayOfWeek() % 7 + 1);  // Sunday 1 .. Saturday 7
            }
            case Fn::GetRow:
                // The row being evaluated, which inside an aggregate is the row the aggregate has
                // reached.
                return Value(row);
            case Fn::RowCount:
                return Value(m_ctx.rowCount());
            case Fn::Page:
                return Value(m_ctx.page());
            case Fn::PageCount:
                return Value(m_ctx.pageCount());
            case Fn::Rgb:
                // Red is in the lowest byte: rgb(255, 128, 0) is 255 + 256 * 128 = 33023. Each
                // part is held to 0..255, so it cannot spill into the next one.
                return Value(std::clamp(toInteger(a[0]), 0LL, 255LL) +
                             256 * std::clamp(toInteger(a[1]), 0LL, 255LL) +
                             65536 * std::clamp(toInteger(a[2]), 0LL, 255LL));
            default:
                break;
        }
        return Value();
    }

    const ExprContext& m_ctx;
    const QStringList& m_columns;
    const int* m_ids;  // not owned; null: columns are read by name
};

// Visits a node before its children. There is no early stop, so the callers gather their answer
// over the whole tree.
void walk(const Node& n, const std::function<void(const Node&)>& f) {
    f(n);
    for (const auto& c : n.args) walk(c, f);
}

}  // namespace

// --- Context defaults --------------------------------------------------------------------------------

void ExprContext::aggregateRange(const QString&, long& first, long& lastExclusive) const {
    // Without an override every scope covers all rows, from 1 to rowCount(), and the scope text is
    // ignored.
    first = 1;
    lastExclusive = rowCount() + 1;
}

// -1 sends the Evaluator to column() by name. A context that returns other ids must override
// columnAt() as well, because the default throws.
int ExprContext::columnId(const QString&) const { return -1; }

Value ExprContext::columnAt(int id, long) const {
    throw RuntimeError(QStringLiteral("表达式读取的列 %1 不存在").arg(id));
}

Value ExprContext::bound(int index) const {
    // `index` counts from 0, the message from 1.
    throw RuntimeError(QStringLiteral("表达式的第 %1 个 ? 没有绑定值").arg(index + 1));
}

// The truth of a condition, for if, and, or, not and test(). Null is false, and a text is true
// only when it reads "true" in any case, so the text '1' is false while the number 1 is true.
bool isTrueValue(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return false;
        case Value::Type::Int:
            return v.toInt() != 0;
        case Value::Type::Dec:
            return !v.toDecimal().isZero();
        case Value::Type::Text:
            return v.text()->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

// --- Expression ----------------------------------------------------------------------------------------

Expression::Expression() = default;
Expression::~Expression() = default;
// Copies share the parsed tree, which is const, so copying does not duplicate nodes.
Expression::Expression(const Expression&) = default;
Expression& Expression::operator=(const Expression&) = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// Does not throw for a bad formula: the result is then an Expression without a root, with error()
// giving the position and the reason. Callers should ask isValid() before evaluating.
Expression Expression::parse(const QString& text) {
    Expression e;
    e.m_text = text;
    qsizetype pos = 0;
    QString reason;
    try {
        Parser p(text);
        e.m_root = std::make_shared<const Node>(p.parseAll());
        e.m_columns = p.m_columns;
        return e;
    } catch (const ParseError& pe) {
        pos = pe.pos;
        reason = pe.reason;
    } catch (const std::exception& ex) {
        // Other exceptions carry no position, so `pos` stays 0 and the message names character 1.
        reason = QString::fromUtf8(ex.what());
    } catch (...) {
        reason = QStringLiteral("无法解析");
    }
    // Turns the UTF-16 offset into a character number from 1, counting a surrogate pair as one, so
    // it agrees with what the user counts on the screen.
    e.m_errorPos = int(charCount(QStringView(text).left(pos))) + 1;
    e.m_error = QStringLiteral("第 %1 个字符: %2").arg(e.m_errorPos).arg(reason);
    return e;
}

bool Expression::isValid() const { return m_root != nullptr; }
const QString& Expression::error() const { return m_error; }
const QString& Expression::text() const { return m_text; }

QStringList Expression::columns() const { return m_columns; }

bool Expression::hasAggregate() const {
    bool found = false;
    if (m_root) walk(*m_root, [&](const Node& n) { found = found || n.kind == Kind::Aggregate; });
    return found;
}

// The number of "?" markers in the text, and so the number of values the context must supply
// through bound().
int Expression::boundCount() const {
    int count = 0;
    if (m_root) walk(*m_root, [&](const Node& n) { count += n.kind == Kind::Bound; });
    return count;
}

// Reports the first unknown column in order of appearance, or the parse error when there is no
// tree. `error` may be null.
bool Expression::checkColumns(const ExprContext& ctx, QString* error) const {
    if (!m_root) {
        if (error) *error = m_error;
        return false;
    }
    for (const QString& c : m_columns) {
        if (ctx.hasColumn(c)) continue;
        if (error) *error = QStringLiteral("未知的列 '%1'").arg(c);
        return false;
    }
    return true;
}

Value Expression::evaluate(const ExprContext& ctx) const { return evaluateAt(ctx, ctx.currentRow()); }

// Throws RuntimeError for an invalid expression and for failures such as text in arithmetic.
// Errors during evaluation are thrown again with the formula attached, since the inner message
// does not say which one failed.
Value Expression::evaluateAt(const ExprContext& ctx, long row) const {
    if (!m_root)
        throw RuntimeError(QStringLiteral("表达式无效: %1").arg(m_error.isEmpty() ? m_text : m_error));
    try {
        return Evaluator(ctx, m_columns).eval(*m_root, row);
    } catch (const RuntimeError& e) {
        throw RuntimeError(QStringLiteral("%1 (表达式 %2)").arg(e.text(), m_text));
    }
}

// Unlike evaluateAt(), an invalid expression or an error while evaluating gives nullopt.
std::optional<Value> Expression::figureAt(const ExprContext& ctx, long row) const {
    if (!m_root) return std::nullopt;
    try {
        return Evaluator(ctx, m_columns).figure(*m_root, row);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

void Expression::evaluateRange(const ExprContext& ctx, long first, long lastExclusive,
                               const std::function<void(long, const Value&)>& out) const {
    if (!m_root)
        throw RuntimeError(QStringLiteral("表达式无效: %1").arg(m_error.isEmpty() ? m_text : m_error));
    // Looked up once for the whole range. The vector has to stay alive as long as `ev`, which
    // points into it.
    const std::vector<int> ids = columnIds(ctx, m_columns);
    const Evaluator ev(ctx, m_columns, ids.data());
    for (long row = first; row < lastExclusive; ++row) {
        Value v;
        try {
            v = ev.eval(*m_root, row);
        } catch (const RuntimeError& e) {
            throw RuntimeError(QStringLiteral("%1 (表达式 %2)").arg(e.text(), m_text));
        }
        // Called outside the try, so an exception from the callback is not taken for an error of
        // the formula. Rows before a failing one have already been handed out.
        out(row, v);
    }
}

// A null result counts as false, so a row whose condition cannot be decided does not match.
bool Expression::test(const ExprContext& ctx) const { return isTrueValue(evaluate(ctx)); }
bool Expression::testAt(const ExprContext& ctx, long row) const { return isTrueValue(evaluateAt(ctx, row)); }

}  // namespace pelmo
