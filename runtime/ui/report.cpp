#include "runtime/ui/report.h"

#include "runtime/core/errors.h"
#include "runtime/core/gbk.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/expression.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

namespace pelmo {

namespace {

/// The band without its lines whose items all fold and show no text; the lines below move up.
void foldEmptyLines(ReportBand& band, const DataStore* ds) {
    QList<bool> keep(band.lines, false);
    QList<bool> used(band.lines, false);
    for (const ReportItem& it : band.items) {
        if (it.row < 0 || it.row >= band.lines) continue;
        used[it.row] = true;
        if (!it.fold || !ds || !ds->text(it.name).isEmpty()) keep[it.row] = true;
    }
    QList<int> moved(band.lines, 0);
    int next = 0;
    for (int r = 0; r < band.lines; ++r) {
        moved[r] = next;
        if (keep[r] || !used[r]) ++next;
    }
    if (next == band.lines) return;
    QList<ReportItem> items;
    for (ReportItem it : band.items) {
        if (it.row >= 0 && it.row < band.lines) {
            if (used[it.row] && !keep[it.row]) continue;
            it.row = moved[it.row];
        }
        items << it;
    }
    band.items = items;
    band.lines = next;
}

ReportLayout foldedLayout(const ReportLayout& layout, const DataStore* ds) {
    ReportLayout out = layout;
    for (ReportBand* band : {&out.header, &out.detail, &out.summary, &out.footer}) foldEmptyLines(*band, ds);
    for (ReportGroup& g : out.groups) {
        foldEmptyLines(g.header, ds);
        foldEmptyLines(g.trailer, ds);
    }
    return out;
}

// The Chinese font of reports, chosen by name so that every workstation prints alike; scripts/ installs it.
// It keeps each radical apart from its ideograph (月 and ⽉): a font that draws both with one glyph makes
// the text of a PDF read back as the radical, and searching the file fails.
const char* const kReportFont = "WenQuanYi Micro Hei";

// Whether the font draws each of a few ideographs with a glyph of its own, not the radical's.
bool keepsRadicalsApart(const QString& family) {
    const char16_t pairs[][2] = {{0x6708, 0x2F49}, {0x5C0F, 0x2F29}, {0x9875, 0x2EDA}, {0x4E00, 0x2F00}};
    const QRawFont raw = QRawFont::fromFont(QFont(family), QFontDatabase::SimplifiedChinese);
    if (!raw.isValid() || raw.familyName() != family || !raw.supportsCharacter(QChar(0x6708))) return false;
    for (const auto& p : pairs) {
        const QChar both[2] = {QChar(p[0]), QChar(p[1])};
        const QList<quint32> g = raw.glyphIndexesForString(QString(both, 2));
        if (g.size() == 2 && g[1] != 0 && g[0] == g[1]) return false;
    }
    return true;
}

// The report font; where it is missing, the first installed Chinese font that keeps radicals apart ("" when
// none does: the application's font then).
QString reportFontFamily() {
    static const QString family = [] {
        const QString named = QString::fromLatin1(kReportFont);
        if (QFontDatabase::hasFamily(named) && keepsRadicalsApart(named)) return named;
        for (const QString& f : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
            if (keepsRadicalsApart(f)) return f;
        return QString();
    }();
    return family;
}

/// What an expression of a report reads: the rows of the store, the row of the band, the page, and
/// the rows an aggregate runs over for each scope.
class ReportContext : public ExprContext {
public:
    using Ranges = std::function<void(const QString& scope, long row, long& first, long& last)>;
    ReportContext(const DataStore* ds, long row, long page, long pages, Ranges ranges)
        : m_ds(ds), m_row(row), m_page(page), m_pages(pages), m_ranges(std::move(ranges)) {}

    Value column(const QString& name, long row) const override {
        const ViewDef* def = m_ds->definition();
        if (def && (def->column(name) || def->computedField(name))) return m_ds->getItem(row, name);
        if (isArgument(name)) return m_ds->argument(name);
        throw RuntimeError(QStringLiteral("列名不存在: %1").arg(name));
    }
    bool hasColumn(const QString& name) const override {
        const ViewDef* def = m_ds->definition();
        return def && (def->column(name) || def->computedField(name) || isArgument(name));
    }
    bool isArgument(const QString& name) const {
        const ViewDef* def = m_ds->definition();
        if (!def) return false;
        for (const ViewArg& a : def->args)
            if (a.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    long currentRow() const override { return m_row; }
    void aggregateRange(const QString& scope, long& first, long& lastExclusive) const override {
        first = 1;
        lastExclusive = m_ds->rowCount() + 1;
        if (m_ranges) m_ranges(scope.trimmed().toLower(), m_row, first, lastExclusive);
    }
    long rowCount() const override { return m_ds->rowCount(); }
    long page() const override { return m_page; }
    long pageCount() const override { return m_pages; }

private:
    const DataStore* m_ds;
    long m_row;
    long m_page;
    long m_pages;
    Ranges m_ranges;
};

// The layout a view prints with: its report, or its grid or form as a list.
ReportLayout printLayoutOf(const ViewDef& def) {
    if (def.layout.kind == ViewLayout::Report) return def.layout.report;
    QStringList fields =
        def.layout.kind == ViewLayout::Grid ? def.layout.grid.columns : def.layout.form.tabOrder;
    if (fields.isEmpty())
        for (const ViewColumn& c : def.columns)
            if (c.visible) fields << c.name;
    return ReportDocument::listLayout(def, fields, [&](const QString& c) {
        return def.layout.grid.headingObject.value(c, c + QStringLiteral("_t"));
    });
}

// Number of cells of a layout: its widths, or as far as its items reach.
int cellCount(const ReportLayout& layout) {
    int cells = int(layout.columnWidths.size());
    auto scan = [&](const ReportBand& b) {
        for (const ReportItem& it : b.items) cells = std::max(cells, it.column + std::max(it.span, 1));
    };
    scan(layout.header);
    scan(layout.detail);
    scan(layout.summary);
    scan(layout.footer);
    for (const ReportGroup& g : layout.groups) {
        scan(g.header);
        scan(g.trailer);
    }
    return std::max(cells, 1);
}

// The spreadsheet column (0-based) where each cell of a layout starts, with the total at the end: a
// cell takes one column, or as many as a nested report standing in it needs.
QList<int> exportColumns(const ReportLayout& layout, int depth = 0) {
    const int cells = cellCount(layout);
    QList<int> width(cells, 1);
    auto scan = [&](const ReportBand& b) {
        for (const ReportItem& it : b.items) {
            if (it.kind != ReportItem::Nested || depth > 4 || it.column >= cells) continue;
            auto def = ViewRegistry::instance().find(it.view);
            if (!def) continue;
            width[it.column] =
                std::max(width[it.column], int(exportColumns(printLayoutOf(*def), depth + 1).last()));
        }
    };
    scan(layout.header);
    scan(layout.detail);
    scan(layout.summary);
    for (const ReportGroup& g : layout.groups) {
        scan(g.header);
        scan(g.trailer);
    }
    QList<int> base;
    int at = 0;
    for (int w : width) {
        base << at;
        at += w;
    }
    base << at;
    return base;
}

}  // namespace

struct ReportDocument::Builder {
    struct Inst {
        enum Kind { GroupHeader, Detail, GroupTrailer, Summary } kind = Detail;
        int level = -1;
        long row = 0;    // the row the band's fields read
        long first = 0;  // rows of an aggregate without "for" (half-open)
        long last = 0;
        const ReportBand* band = nullptr;
        QList<std::pair<const ReportItem*, QList<ReportLine>>> blocks;  // nested reports, laid out
        int lines = 0;
        bool breakBefore = false;
    };

    ReportDocument& doc;
    DataStore* ds;
    const ReportLayout& layout;
    FieldDisplay* display;
    qreal left;
    qreal width;
    int columnOffset;  // spreadsheet column of this block (nested reports)
    QList<qreal> cx, cw;
    QList<int> exportBase;  // spreadsheet column of each cell, from columnOffset
    QList<Inst> insts;
    // Per group level, per row (1-based): the rows of the group the row is in.
    QList<QList<long>> groupFirst, groupLast;
    QHash<QString, Expression> exprs;
    QList<qreal> natural;      // the cells' widths in points as the layout gives them, before any squeeze
    QList<qreal> fixedWidths;  // the cells' widths in points, as fitted to their texts ("": from the layout)
    bool measure = false;      // note how wide each text is
    QList<qreal> need;         // per cell: the widest text standing in it alone
    QList<std::tuple<int, int, qreal>> spanNeed;  // first cell, cells, width: texts over several cells

    Builder(ReportDocument& d, DataStore* s, const ReportLayout& l, FieldDisplay* disp, qreal x, qreal w,
            int colOffset)
        : doc(d), ds(s), layout(l), display(disp), left(x), width(w), columnOffset(colOffset) {}

    const Expression& expr(const QString& text) {
        auto it = exprs.find(text);
        if (it == exprs.end()) it = exprs.insert(text, Expression::parse(text));
        return it.value();
    }

    void geometry() {
        const int cells = cellCount(layout);
        exportBase = exportColumns(layout);
        if (fixedWidths.size() == cells) {
            cx.clear();
            cw.clear();
            qreal x = left;
            for (qreal w : fixedWidths) {
                cx << x;
                cw << w;
                x += w;
            }
            return;
        }
        const qreal charWidth = std::max<qreal>(QFontMetricsF(doc.m_font).horizontalAdvance(QLatin1Char('0')),
                                                doc.m_font.pixelSize() * 0.5);
        QList<qreal> chars;
        for (int i = 0; i < cells; ++i)
            chars << (i < layout.columnWidths.size() && layout.columnWidths[i] > 0 ? layout.columnWidths[i]
                                                                                   : 10);
        qreal total = 0;
        natural.clear();
        for (qreal c : chars) {
            natural << c * charWidth;
            total += c * charWidth;
        }
        const qreal scale = total > width ? width / total : 1.0;
        qreal x = left;
        cx.clear();
        cw.clear();
        for (qreal c : chars) {
            cx << x;
            cw << c * charWidth * scale;
            x += c * charWidth * scale;
        }
    }

    qreal cellX(int column) const { return column < cx.size() ? cx[column] : cx.last() + cw.last(); }
    qreal spanWidth(int column, int span) const {
        qreal w = 0;
        for (int i = column; i < column + std::max(span, 1) && i < cw.size(); ++i) w += cw[i];
        return w;
    }

    Value groupValue(int level, long row) {
        const QString& by = layout.groups[level].by;
        const ViewDef* def = ds->definition();
        if (def && (def->column(by) || def->computedField(by))) return ds->getItem(row, by);
        ReportContext ctx(ds, row, 1, 1, nullptr);
        try {
            return expr(by).evaluate(ctx);
        } catch (const RuntimeError&) {
            return Value();
        }
    }

    void computeGroups() {
        const long n = ds->rowCount();
        const int levels = int(layout.groups.size());
        groupFirst = QList<QList<long>>(levels, QList<long>(n + 2, 0));
        groupLast = QList<QList<long>>(levels, QList<long>(n + 2, 0));
        QList<QString> prev(levels);
        QList<long> start(levels, 1);
        for (long r = 1; r <= n + 1; ++r) {
            int breakLevel = levels;
            QList<QString> keys(levels);
            if (r <= n) {
                for (int i = 0; i < levels; ++i) keys[i] = FieldDisplay::lookupKey(groupValue(i, r));
                for (int i = 0; i < levels && breakLevel == levels; ++i)
                    if (r == 1 || keys[i] != prev[i]) breakLevel = i;
            } else {
                breakLevel = 0;
            }
            if (r > 1) {
                for (int i = breakLevel; i < levels; ++i) {
                    for (long k = start[i]; k < r; ++k) {
                        groupFirst[i][k] = start[i];
                        groupLast[i][k] = r;
                    }
                    start[i] = r;
                }
            }
            prev = keys;
        }
    }

    void rangeOf(const QString& scope, long row, long& first, long& last, const Inst* inst, long pageFirst,
                 long pageLast) const {
        const long n = ds->rowCount();
        if (scope == u"all") {
            first = 1;
            last = n + 1;
        } else if (scope == u"page") {
            first = pageFirst > 0 ? pageFirst : 1;
            last = pageFirst > 0 ? pageLast + 1 : n + 1;
        } else if (scope.startsWith(u"group")) {
            const int level = scope.mid(5).trimmed().toInt() - 1;
            if (level >= 0 && level < groupFirst.size() && row >= 1 && row <= n) {
                first = groupFirst[level][row];
                last = groupLast[level][row];
            }
        } else if (inst) {
            first = inst->first;
            last = inst->last;
        } else {
            first = pageFirst > 0 ? pageFirst : 1;
            last = pageFirst > 0 ? pageLast + 1 : n + 1;
        }
    }

    int nestedBlocks(Inst& inst) {
        int lines = inst.band->lines;
        for (const ReportItem& it : inst.band->items) {
            if (it.kind != ReportItem::Nested) continue;
            QList<ReportLine> block = nested(it, inst.row);
            lines = std::max(lines, it.row + int(block.size()));
            inst.blocks.append({&it, block});
        }
        return lines;
    }

    QList<ReportLine> nested(const ReportItem& item, long row) {
        auto def = ViewRegistry::instance().find(item.view);
        if (!def) return {};
        auto child = std::make_unique<DataStore>();
        child->setDefinition(def);
        child->setTransObject(ds->transObject());
        Values args;
        ReportContext ctx(ds, row, 1, 1, nullptr);
        for (const QString& a : item.args) {
            try {
                args << expr(a).evaluate(ctx);
            } catch (const RuntimeError&) {
                args << Value();
            }
        }
        if (child->transObject()) child->retrieve(args);
        if (item.skipEmpty && child->rowCount() == 0) return {};
        auto disp = std::make_unique<FieldDisplay>(child.get());
        disp->setTransObject(ds->transObject());
        disp->retrieveChildren();
        const ReportLayout nestedLayout = printLayoutOf(*def);
        const qreal room = spanWidth(item.column, item.span);
        const int offset = columnOffset + exportBase.value(item.column, item.column);
        Builder b(doc, child.get(), nestedLayout, disp.get(), cellX(item.column), room, offset);
        b.measure = true;
        b.geometry();
        b.collect();
        QList<ReportLine> lines = b.continuous();
        // The nested report's columns are fitted to their texts too, and its cell asks for what they need
        // together.
        const Fit fit = b.fit(room);
        if (fit.changed && fit.fits) {
            Builder wide(doc, child.get(), nestedLayout, disp.get(), cellX(item.column), room, offset);
            wide.fixedWidths = fit.widths;
            wide.geometry();
            wide.collect();
            lines = wide.continuous();
        }
        if (measure) noteWidth(item.column, std::max(item.span, 1), fit.least);
        doc.m_nested.push_back(std::move(child));
        doc.m_nestedDisplays.push_back(std::move(disp));
        return lines;
    }

    void collect() {
        computeGroups();
        const long n = ds->rowCount();
        const int levels = int(layout.groups.size());
        for (long r = 1; r <= n; ++r) {
            int breakLevel = levels;
            for (int i = 0; i < levels && breakLevel == levels; ++i)
                if (r == 1 || groupFirst[i][r] == r) breakLevel = i;
            if (r > 1) {
                for (int i = levels - 1; i >= breakLevel; --i)
                    if (shownGroup(i, r - 1)) addGroupBand(Inst::GroupTrailer, i, r - 1);
            }
            for (int i = breakLevel; i < levels; ++i) {
                if (!shownGroup(i, r)) continue;
                Inst& h = addGroupBand(Inst::GroupHeader, i, r);
                h.breakBefore = layout.groups[i].newPage && r > 1;
            }
            Inst d;
            d.kind = Inst::Detail;
            d.row = r;
            d.band = &layout.detail;
            if (levels > 0) {
                d.first = groupFirst[levels - 1][r];
                d.last = groupLast[levels - 1][r];
            } else {
                d.first = 1;
                d.last = n + 1;
            }
            d.lines = nestedBlocks(d);
            insts.append(d);
        }
        if (n > 0)
            for (int i = levels - 1; i >= 0; --i)
                if (shownGroup(i, n)) addGroupBand(Inst::GroupTrailer, i, n);
        Inst s;
        s.kind = Inst::Summary;
        s.row = n;
        s.first = 1;
        s.last = n + 1;
        s.band = &layout.summary;
        s.lines = nestedBlocks(s);
        insts.append(s);
    }

    /// A group that skips blanks prints no header or trailer where its value is null or empty text.
    bool shownGroup(int level, long row) {
        if (!layout.groups[level].skipBlank) return true;
        const Value v = groupValue(level, row);
        return !v.isNull() && !v.toString().trimmed().isEmpty();
    }

    Inst& addGroupBand(Inst::Kind kind, int level, long row) {
        Inst g;
        g.kind = kind;
        g.level = level;
        g.row = row;
        g.first = groupFirst[level][row];
        g.last = groupLast[level][row];
        g.band = kind == Inst::GroupHeader ? &layout.groups[level].header : &layout.groups[level].trailer;
        g.lines = nestedBlocks(g);
        insts.append(g);
        return insts.last();
    }

    bool hasTextObject(const QString& name) const {
        if (name.isEmpty() || !ds->definition()) return false;
        for (const TextObject& t : ds->definition()->texts)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

    Qt::Alignment alignOf(const ReportItem& it) const {
        if (it.alignment == u"right") return Qt::AlignRight;
        if (it.alignment == u"center") return Qt::AlignHCenter;
        if (it.alignment == u"left") return Qt::AlignLeft;
        if (it.kind == ReportItem::Field) return display->alignment(it.name) & Qt::AlignHorizontal_Mask;
        return Qt::AlignLeft;
    }

    ReportCell cellOf(const ReportItem& it, const ExprContext& ctx, long row) {
        ReportCell c;
        c.column = columnOffset + exportBase.value(it.column, it.column);
        c.span = std::max(it.span, 1);
        c.x = cellX(it.column);
        c.width = spanWidth(it.column, it.span);
        c.align = alignOf(it);
        switch (it.kind) {
            case ReportItem::Text:
                c.text = hasTextObject(it.name) ? ds->text(it.name) : it.text;
                break;
            case ReportItem::Field:
                if (row >= 1 && row <= ds->rowCount()) {
                    c.value = ds->getItem(row, it.name);
                    c.text = it.format.isEmpty() ? display->text(row, it.name, FieldDisplay::Purpose::Print)
                                                 : formatValue(c.value, it.format);
                }
                c.isValue = true;
                break;
            case ReportItem::Computed: {
                try {
                    const Expression& e = expr(it.expression);
                    c.value = e.evaluate(ctx);
                    c.text = it.format.isEmpty() ? c.value.toString() : formatValue(c.value, it.format);
                    if (c.value.isText() && it.format.isEmpty())
                        c.figure = e.figureAt(ctx, ctx.currentRow()).value_or(Value());
                } catch (const RuntimeError&) {
                    c.text = QStringLiteral("#");
                }
                if (it.alignment.isEmpty() && c.value.isNumber()) c.align = Qt::AlignRight;
                c.isValue = true;
                break;
            }
            case ReportItem::Line:
                c.rule = true;
                break;
            case ReportItem::Nested:
                break;
        }
        // The text, the cell's padding on both sides (see paintPage), and a little for the type's
        // rounding on the page.
        if (measure && !c.rule && !c.text.isEmpty())
            noteWidth(it.column, std::max(it.span, 1),
                      QFontMetricsF(doc.m_font).horizontalAdvance(c.text) * 1.01 + 2 * doc.m_padding + 0.25);
        return c;
    }

    void noteWidth(int column, int span, qreal width) {
        if (column < 0 || column + span > cw.size()) return;
        if (span == 1) {
            if (need.size() < cw.size()) need.resize(cw.size(), 0);
            need[column] = std::max(need[column], width);
        } else {
            spanNeed.append({column, span, width});
        }
    }

    struct Fit {
        QList<qreal> widths;   // the cells' widths, in points
        qreal total = 0;       // what they take together
        qreal least = 0;       // what the texts need at the least
        bool changed = false;  // other than the widths laid out
        bool fits = true;      // within the room; else `widths` are the least the texts need
    };

    /// The cells' widths with every text noted standing inside its cells. Where the texts fit the cells
    /// as laid out, nothing changes. Else the layout's own widths stand where the texts fit them and the
    /// cells are widened to their texts (a text over several cells widens them alike); where that is
    /// wider than the room, the room is taken from the cells whose layout width holds more than their
    /// texts need, in proportion to what they hold beyond it. When the texts alone need more than the
    /// room, the fit fails and `total` tells how much they need.
    Fit fit(qreal room) const {
        const int cells = int(cw.size());
        QList<qreal> least(cells, 0);
        for (int i = 0; i < need.size() && i < cells; ++i) least[i] = need[i];
        for (const auto& [first, span, width] : spanNeed) {
            qreal has = 0;
            for (int i = first; i < first + span; ++i) has += least[i];
            if (has >= width) continue;
            for (int i = first; i < first + span; ++i) least[i] += (width - has) / span;
        }
        Fit f;
        const qreal leastTotal = std::accumulate(least.cbegin(), least.cend(), qreal(0));
        f.least = leastTotal;
        bool narrow = false;
        for (int i = 0; i < cells; ++i) narrow = narrow || least[i] > cw[i] + 0.01;
        if (!narrow) {
            f.widths = cw;
            f.total = std::accumulate(cw.cbegin(), cw.cend(), qreal(0));
            return f;
        }
        f.changed = true;
        QList<qreal> wide(cells);
        for (int i = 0; i < cells; ++i) wide[i] = std::max(least[i], natural.value(i));
        const qreal wideTotal = std::accumulate(wide.cbegin(), wide.cend(), qreal(0));
        if (wideTotal <= room + 0.01) {
            f.widths = wide;
            f.total = wideTotal;
        } else if (leastTotal <= room + 0.01) {
            const qreal slack = wideTotal - leastTotal;
            f.widths = least;
            for (int i = 0; i < cells; ++i) f.widths[i] += (room - leastTotal) * (wide[i] - least[i]) / slack;
            f.total = room;
        } else {
            f.widths = least;
            f.total = leastTotal;
            f.fits = false;
        }
        return f;
    }

    /// Lines of a band read at `row`, with nested blocks merged in.
    QList<ReportLine> lines(const ReportBand& band, int count, long row, const Inst* inst, long page,
                            long pages, long pageFirst, long pageLast) {
        QList<ReportLine> out(count);
        ReportContext ctx(ds, row, page, pages, [&](const QString& scope, long r, long& f, long& l) {
            rangeOf(scope, r, f, l, inst, pageFirst, pageLast);
        });
        for (const ReportItem& it : band.items) {
            if (it.kind == ReportItem::Nested || it.row >= count) continue;
            out[it.row].cells << cellOf(it, ctx, row);
        }
        if (inst) {
            for (const auto& [item, block] : inst->blocks)
                for (int k = 0; k < block.size() && item->row + k < count; ++k)
                    out[item->row + k].cells << block[k].cells;
        }
        return out;
    }

    QList<ReportLine> continuous() {
        const long n = ds->rowCount();
        QList<ReportLine> out = lines(layout.header, layout.header.lines, n > 0 ? 1 : 0, nullptr, 1, 1, 0, 0);
        bool body = false;
        for (const Inst& in : insts) {
            if (atTopOnly(in) && !body) continue;
            body = body || in.kind == Inst::Detail;
            out << lines(*in.band, in.lines, in.row, &in, 1, 1, 0, 0);
        }
        return out;
    }

    /// A group header left out where it would open a page.
    bool atTopOnly(const Inst& in) const {
        return in.kind == Inst::GroupHeader && in.level >= 0 && layout.groups[in.level].skipAtTop;
    }

    struct Placed {
        QList<std::pair<int, int>> lines;  // instance, line within it
        long first = 0, last = 0;
        int details = 0;
    };

    /// The bands on pages of `avail` lines; `headings` false leaves out the headers that skip a page's top
    /// everywhere.
    QList<Placed> place(int avail, bool headings) const {
        QList<Placed> pages(1);
        auto used = [&]() { return int(pages.last().lines.size()); };
        for (int i = 0; i < insts.size(); ++i) {
            const Inst& in = insts[i];
            if (!headings && atTopOnly(in)) continue;
            if (in.lines <= 0 && in.kind != Inst::Detail) {
                // A group without a header band still starts its new page.
                if (in.breakBefore && (used() > 0 || pages.last().details > 0)) pages.append(Placed());
                continue;
            }
            bool fresh =
                (in.breakBefore && used() > 0) || (in.kind == Inst::Detail && layout.rowsPerPage > 0 &&
                                                   pages.last().details >= layout.rowsPerPage);
            if (!fresh && in.lines <= avail && used() + in.lines > avail) fresh = true;  // a band stays whole
            if (fresh && (used() > 0 || pages.last().details > 0)) {
                Placed next;
                if (in.kind == Inst::Detail) {
                    // Group headers go over with the first row under them.
                    int k = i - 1;
                    while (k >= 0 && insts[k].kind == Inst::GroupHeader) --k;
                    Placed& cur = pages.last();
                    qsizetype cut = cur.lines.size();
                    while (cut > 0 && cur.lines[cut - 1].first > k) --cut;
                    if (cut > 0 && cut < cur.lines.size()) {
                        next.lines = cur.lines.mid(cut);
                        cur.lines.resize(cut);
                        while (!next.lines.isEmpty() && atTopOnly(insts[next.lines.first().first]))
                            next.lines.removeFirst();
                    }
                }
                pages.append(next);
            }
            if (atTopOnly(in) && used() == 0 && pages.last().details == 0) continue;
            for (int j = 0; j < in.lines; ++j) {
                if (used() >= avail) pages.append(Placed());
                pages.last().lines.append({i, j});
            }
            if (in.kind == Inst::Detail) {
                Placed& p = pages.last();
                if (p.first == 0) p.first = in.row;
                p.last = in.row;
                ++p.details;
            }
        }
        return pages;
    }

    static int mostLines(const QList<Placed>& pages) {
        int most = 0;
        for (const Placed& p : pages) most = std::max(most, int(p.lines.size()));
        return most;
    }

    void paginate() {
        const QSizeF size = doc.pageSize();
        const qreal contentHeight = size.height() - doc.m_setup.margins.top() - doc.m_setup.margins.bottom();
        const int top = layout.header.lines;
        const int bottom = layout.footer.lines;
        auto room = [&] {
            return std::max(1, int(std::floor(contentHeight / doc.m_lineHeight)) - top - bottom);
        };
        // Headings between a page's rows take no room from the rows: where the pages the layout closes by
        // itself hold their rows but not the headings too, the lines stand closer (not below the type's
        // own height).
        if (std::any_of(insts.cbegin(), insts.cend(), [&](const Inst& in) { return atTopOnly(in); })) {
            constexpr int kUnbounded = std::numeric_limits<int>::max() / 2;
            const int rows = mostLines(place(kUnbounded, false));
            const int all = mostLines(place(kUnbounded, true));
            if (rows <= room() && all > room()) {
                const qreal tight = std::floor((contentHeight / (top + bottom + all) - 0.001) * 100) / 100;
                doc.m_lineHeight = std::max(tight, std::ceil(QFontMetricsF(doc.m_font).height()));
            }
        }
        const QList<Placed> pages = place(room(), true);
        const long count = pages.size();
        const long n = ds->rowCount();
        for (int p = 0; p < pages.size(); ++p) {
            const Placed& pl = pages[p];
            ReportPage page;
            page.firstRow = pl.first;
            page.lastRow = pl.last;
            const long headRow = pl.first > 0 ? pl.first : (n > 0 ? std::min<long>(n, 1) : 0);
            page.top = lines(layout.header, top, headRow, nullptr, p + 1, count, pl.first, pl.last);
            page.bottom = lines(layout.footer, bottom, pl.last > 0 ? pl.last : headRow, nullptr, p + 1, count,
                                pl.first, pl.last);
            int cached = -1;
            QList<ReportLine> instLines;
            for (const auto& [i, j] : pl.lines) {
                if (i != cached) {
                    const Inst& in = insts[i];
                    instLines = lines(*in.band, in.lines, in.row, &in, p + 1, count, pl.first, pl.last);
                    cached = i;
                }
                page.body << instLines[j];
            }
            doc.m_pages << page;
        }
        doc.m_continuous = continuous();
    }
};

ReportDocument::ReportDocument(DataStore* ds, const ReportLayout& shape, const PageSetup& setup,
                               FieldDisplay* display)
    : m_setup(setup) {
    const ReportLayout layout = foldedLayout(shape, ds);
    const QString family = m_setup.fontFamily.isEmpty() ? reportFontFamily() : m_setup.fontFamily;
    if (!family.isEmpty()) m_font.setFamily(family);
    // Measured as drawn on paper, at every size alike.
    m_font.setHintingPreference(QFont::PreferNoHinting);
    if (!display) {
        m_ownDisplay = std::make_unique<FieldDisplay>(ds);
        display = m_ownDisplay.get();
    }
    const QSizeF size = pageSize();
    const qreal room = size.width() - m_setup.margins.left() - m_setup.margins.right();
    // No text may run into the next: the columns are fitted to what stands in them, and where the texts
    // need more than the page's width, the type is made smaller until they fit (down to a size still
    // read on paper; below it the columns are squeezed as the layout's own widths are).
    constexpr int kSmallestType = 6;
    int px = std::max(1, int(std::lround(m_setup.fontSize)));
    for (;;) {
        // Sizes are points: the font's pixel is a point of the page (the painter is scaled to points).
        m_font.setPixelSize(px);
        m_lineHeight = std::ceil(QFontMetricsF(m_font).height() * 1.3);
        m_padding = px / 6.0;
        clear();
        Builder b(*this, ds, layout, display, 0, room, 0);
        b.measure = true;
        b.geometry();
        b.collect();
        b.paginate();
        const Builder::Fit fit = b.fit(room);
        if (!fit.changed) return;
        if (fit.fits) {
            clear();
            Builder wide(*this, ds, layout, display, 0, room, 0);
            wide.fixedWidths = fit.widths;
            wide.geometry();
            wide.collect();
            wide.paginate();
            return;
        }
        if (px <= kSmallestType) return;
        px = std::clamp(int(std::floor(px * room / fit.total)), kSmallestType, px - 1);
    }
}

void ReportDocument::clear() {
    m_pages.clear();
    m_continuous.clear();
    m_nested.clear();
    m_nestedDisplays.clear();
}

ReportDocument::~ReportDocument() = default;

QSizeF ReportDocument::pageSize() const {
    const QSizeF p = m_setup.paper;
    const bool wide = p.width() > p.height();
    return m_setup.landscape != wide ? p.transposed() : p;
}

void ReportDocument::paintPage(QPainter& p, int index) const {
    if (index < 0 || index >= m_pages.size()) return;
    const ReportPage& page = m_pages[index];
    const QSizeF size = pageSize();
    p.save();
    p.setFont(m_font);
    p.setPen(Qt::black);
    const qreal left = m_setup.margins.left();
    auto draw = [&](const QList<ReportLine>& lines, qreal y) {
        for (const ReportLine& line : lines) {
            for (const ReportCell& c : line.cells) {
                const QRectF r(left + c.x, y, c.width, m_lineHeight);
                if (c.rule) {
                    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
                } else if (!c.text.isEmpty()) {
                    p.drawText(r.adjusted(m_padding, 0, -m_padding, 0), int(c.align | Qt::AlignVCenter),
                               c.text);
                }
            }
            y += m_lineHeight;
        }
        return y;
    };
    qreal y = draw(page.top, m_setup.margins.top());
    draw(page.body, y);
    draw(page.bottom, size.height() - m_setup.margins.bottom() - page.bottom.size() * m_lineHeight);
    p.restore();
}

QList<ReportLine> ReportDocument::continuousLines() const { return m_continuous; }

QString ReportDocument::pageText(int index) const {
    if (index < 0 || index >= m_pages.size()) return QString();
    QStringList out;
    auto add = [&](const QList<ReportLine>& lines) {
        for (const ReportLine& line : lines) {
            QList<ReportCell> cells = line.cells;
            std::stable_sort(cells.begin(), cells.end(),
                             [](const ReportCell& a, const ReportCell& b) { return a.x < b.x; });
            QStringList parts;
            for (const ReportCell& c : cells)
                if (!c.rule && !c.text.isEmpty()) parts << c.text;
            out << parts.join(u' ');
        }
    };
    add(m_pages[index].top);
    add(m_pages[index].body);
    add(m_pages[index].bottom);
    return out.join(u'\n');
}

ReportLayout ReportDocument::listLayout(const ViewDef& def, const QStringList& fields,
                                        const std::function<QString(const QString&)>& headingObject) {
    ReportLayout l;
    const bool grouped = def.layout.kind == ViewLayout::Grid && def.layout.grid.headerRows > 1 &&
                         !def.layout.grid.groups.isEmpty();
    l.header.lines = grouped ? 2 : 1;
    l.detail.lines = 1;
    l.summary.lines = 0;
    l.footer.lines = 0;
    QSet<QString> inGroup;
    if (grouped) {
        for (const GridGroup& g : def.layout.grid.groups) {
            const auto [first, last] =
                groupSpan(g, fields, [&](const QString& c, int) { inGroup.insert(c); });
            if (first < 0) continue;
            ReportItem cap;
            cap.kind = ReportItem::Text;
            cap.name = g.name;
            cap.text = g.caption;
            cap.column = first;
            cap.span = last - first + 1;
            cap.row = 0;
            cap.alignment = QStringLiteral("center");
            l.header.items << cap;
        }
    }
    for (int i = 0; i < fields.size(); ++i) {
        const QString& f = fields[i];
        ReportItem head;
        head.kind = ReportItem::Text;
        head.name = headingObject(f);
        const ViewColumn* c = def.column(f);
        const ComputedField* cf = def.computedField(f);
        head.text = c ? c->heading : cf ? cf->heading : f;
        head.column = i;
        head.row = grouped && inGroup.contains(f) ? 1 : 0;
        head.alignment = QStringLiteral("center");
        l.header.items << head;
        ReportItem field;
        field.kind = ReportItem::Field;
        field.name = f;
        field.column = i;
        l.detail.items << field;
        int width = c && c->width > 0 ? c->width : 0;
        if (width == 0) {
            const ColumnType t = c ? c->type : cf ? cf->type : ColumnType();
            width = t.kind == ColumnType::Varchar && t.length > 0 ? std::clamp(t.length, 4, 30) : 10;
            width = std::max(width, gbk::byteLength(head.text) + 1);
        }
        l.columnWidths << width;
    }
    return l;
}

// --- On screen ------------------------------------------------------------------------------------

class ReportView::Canvas : public QWidget {
public:
    explicit Canvas(ReportView* owner) : QWidget(nullptr), m_owner(owner) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(160, 160, 160));
        setPalette(pal);
    }
    qreal scale() const { return m_owner->m_zoom / 100.0 * logicalDpiX() / 72.0; }
    static constexpr int kGap = 12;
    QSize sizeHint() const override {
        m_owner->ensure();
        const ReportDocument* doc = m_owner->m_doc.get();
        if (!doc) return QSize(100, 100);
        const QSizeF p = doc->pageSize() * scale();
        return QSize(int(p.width()) + 2 * kGap, doc->pageCount() * (int(p.height()) + kGap) + kGap);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        m_owner->ensure();
        const ReportDocument* doc = m_owner->m_doc.get();
        if (!doc) return;
        QPainter p(this);
        const qreal s = scale();
        const QSizeF ps = doc->pageSize() * s;
        for (int i = 0; i < doc->pageCount(); ++i) {
            const QRectF pageRect(kGap, kGap + i * (ps.height() + kGap), ps.width(), ps.height());
            if (!pageRect.intersects(e->rect())) continue;
            p.fillRect(pageRect, Qt::white);
            p.save();
            p.translate(pageRect.topLeft());
            p.scale(s, s);
            doc->paintPage(p, i);
            p.restore();
        }
    }

private:
    ReportView* m_owner;
};

ReportView::ReportView(DataView* view, QWidget* parent) : QWidget(parent), m_view(view) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_canvas = new Canvas(this);
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    lay->addWidget(m_scroll);
    setFocusProxy(m_scroll);
}

ReportView::~ReportView() = default;

void ReportView::invalidate() {
    m_doc.reset();
    // Laid out again once the current event is over: a script that changes many items pays once.
    if (m_relayoutPosted) return;
    m_relayoutPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_relayoutPosted = false;
            if (!isVisible()) return;
            m_canvas->resize(m_canvas->sizeHint());
            m_canvas->update();
        },
        Qt::QueuedConnection);
}

void ReportView::setZoom(int percent) {
    m_zoom = percent;
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
}

const ReportDocument* ReportView::document() const {
    ensure();
    return m_doc.get();
}

QSize ReportView::sizeHint() const {
    // As wide as a page at the zoom with the scroll bar beside it, so a window opens showing the whole
    // width of its report where the screen has room for it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    return QSize(m_canvas->sizeHint().width() + bar + 2 * m_scroll->frameWidth(), 400);
}

void ReportView::ensure() const {
    if (!m_doc) m_doc = m_view->document();
}

void ReportView::paintEvent(QPaintEvent* e) {
    if (m_canvas->size() != m_canvas->sizeHint()) m_canvas->resize(m_canvas->sizeHint());
    QWidget::paintEvent(e);
}

}  // namespace pelmo
