#pragma once

#include "runtime/core/value.h"
#include "runtime/dataview/viewdef.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QScrollArea;

namespace pelmo {

class DataStore;
class DataView;
class FieldDisplay;

/// One cell of a laid-out report line, in points from the left margin of the page.
struct ReportCell {
    int column = 0;  // cell index of the layout (the spreadsheet column of an export)
    int span = 1;
    qreal x = 0;
    qreal width = 0;
    QString text;
    Value value;           // the value behind a field or computed item (null for texts)
    bool isValue = false;  // a field or computed item (export writes `value`)
    Value figure;          // a computed text written from a number: that number (export writes it)
    Qt::Alignment align = Qt::AlignLeft;
    bool rule = false;  // a line across the cell
};

struct ReportLine {
    QList<ReportCell> cells;
};

struct ReportPage {
    QList<ReportLine> top;     // header band
    QList<ReportLine> body;    // group headers, details, group trailers, summary
    QList<ReportLine> bottom;  // footer band, at the foot of the page
    long firstRow = 0;         // detail rows on the page (0 when none)
    long lastRow = 0;
};

/// Paper and type of a report. Sizes are in points (1/72 inch).
struct PageSetup {
    QSizeF paper{595.28, 841.89};  // A4
    QMarginsF margins{36, 36, 36, 36};
    bool landscape = false;
    qreal fontSize = 9;
    QString fontFamily;  // "" the reports' Chinese font, the same on every workstation
};

/// The pages of a data store laid out by a report layout: the header band at the top of every page and
/// the footer band at its foot; group headers and trailers where the group's value (a column or an
/// expression) changes, a new page before a group when it asks for one, no header where a group that skips
/// the page's top would open a page (its lines closer where headings between rows need the room); the
/// detail band per row; the
/// summary after the last row. Computed items evaluate their expression for the row (aggregates over
/// the group in group bands, over all rows in the summary, over the page in the header and footer),
/// with page() and pagecount(). A nested item retrieves its view on the parent's transaction with
/// arguments evaluated over the parent row (a data store per parent row) and stands in its cell, as
/// tall as its rows need; nested items side by side share the lines. Named text items show the text
/// the window set. The rows are read when the document is made; it does not follow later changes.
class ReportDocument {
public:
    /// `display` tells how fields read (nullptr: a display of the document's own).
    ReportDocument(DataStore* ds, const ReportLayout& layout, const PageSetup& setup,
                   FieldDisplay* display = nullptr);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    int pageCount() const { return int(m_pages.size()); }
    const ReportPage& page(int index) const { return m_pages[index]; }  // 0-based
    const PageSetup& setup() const { return m_setup; }
    /// Page size in points as oriented.
    QSizeF pageSize() const;
    qreal lineHeight() const { return m_lineHeight; }
    QFont font() const { return m_font; }
    /// Paints a page; the painter's coordinates are points of the page (the caller scales).
    void paintPage(QPainter& p, int index) const;
    /// Every line of the report as one long page: the header band once, no footer (export).
    QList<ReportLine> continuousLines() const;
    /// The lines of a page as text, cells separated by blanks (for checks by eye).
    QString pageText(int index) const;
    /// The layout a grid or form is printed with: headings (and group captions) in the header band,
    /// the fields in the detail band.
    static ReportLayout listLayout(const ViewDef& def, const QStringList& fields,
                                   const std::function<QString(const QString&)>& headingObject);

    struct Builder;

private:
    /// Drops what a layout pass made.
    void clear();

    PageSetup m_setup;
    QFont m_font;
    qreal m_lineHeight = 12;
    qreal m_padding = 1.5;  // between a cell's text and its edges, in points
    QList<ReportPage> m_pages;
    QList<ReportLine> m_continuous;
    std::vector<std::unique_ptr<DataStore>> m_nested;  // one per parent row of each nested item
    std::vector<std::unique_ptr<FieldDisplay>> m_nestedDisplays;
    std::unique_ptr<FieldDisplay> m_ownDisplay;
};

/// A report shown on screen: its pages one below the other, at the view's zoom. Built again when the
/// rows or texts change.
class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(DataView* view, QWidget* parent = nullptr);
    ~ReportView() override;
    void invalidate();
    void setZoom(int percent);
    const ReportDocument* document() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void ensure() const;
    DataView* m_view;  // not owned
    class Canvas;
    Canvas* m_canvas = nullptr;       // owned by the scroll area
    QScrollArea* m_scroll = nullptr;  // owned by the widget
    mutable std::unique_ptr<ReportDocument> m_doc;
    int m_zoom = 100;
    bool m_relayoutPosted = false;
};

}  // namespace pelmo
