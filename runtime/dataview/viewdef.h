#pragma once

#include "runtime/core/value.h"
#include "runtime/dataview/itemcheck.h"
#include "runtime/db/dialect.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace pelmo {

class Schema;

/// How a column is edited on screen.
struct EditStyle {
    enum Kind { Edit, Mask, CheckBox, DropDownList, DropDownView };
    Kind kind = Edit;
    QString mask;                 // Mask: "yyyy.mm.dd", "yyyy.mm", "hh:mm:ss", "##:##", "####.##.##"
    Value checkOn = Value("1");   // CheckBox: stored value when ticked
    Value checkOff = Value("0");  //           and when not
    struct Item {
        QString display;
        Value stored;
    };
    QList<Item> values;          // DropDownList (also shown for Edit when set): display text and stored value
    QString childView;           // DropDownView: the child data view
    QString displayColumn;       //               column shown
    QString dataColumn;          //               column stored
    bool allowEdit = false;      // drop-downs: the user may type a value that is not in the list
    bool unlistedBlank = false;  // DropDownView: a stored value the child holds no row of shows nothing
    bool popupGrid = false;      // DropDownView: the list shows each row in the child's grid columns, headed
    int limit = 0;               // maximum characters typed (0: none)
    bool password = false;       // shown as stars
    bool upperCase = false;
};

/// A column of the result set.
struct ViewColumn {
    QString name;     // as the SELECT returns it, lower case
    QString dbName;   // column of the update table ("" when the column is not in it)
    ColumnType type;  // varchar(n) / integer / decimal(p,s)
    QString heading;  // heading text in a grid, label text in a form
    QString format;   // display format (see formatValue)
    EditStyle edit;
    bool key = false;        // key column of the update
    bool updatable = false;  // written by update()
    bool protect = false;    // display only: shown, takes no typing (until DataView::setProtected lifts it)
    Value initial;           // value of the column in an inserted row (null when not given)
    int width = 0;           // in characters (0: from the type)
    bool visible = true;
    QString alignment;    // "left", "right", "center" ("" from the type)
    ItemCheck check;      // what a typed or saved value must be besides fitting the type
    int tableLength = 0;  // varchar length of the update table's column (0: unknown); see applyTableSizes

    /// The type whose size a value must fit: the declared one, with the table column's length.
    ColumnType checkedType() const {
        ColumnType t = type;
        if (t.kind == ColumnType::Varchar && tableLength > 0) t.length = tableLength;
        return t;
    }
};

/// A field whose value is an expression over the row (and for aggregates, over the rows).
struct ComputedField {
    QString name;
    QString expression;
    ColumnType type;
    QString format;
    QString heading;
};

struct ViewArg {
    QString name;  // used as :name in the SELECT
    ColumnType type;
    bool list = false;  // a list of values, expanded into (?, ?, ...)
};

/// Text object of a layout (a heading, a label, a caption) that a window can read and set by name.
struct TextObject {
    QString name;
    QString text;
};

struct GridGroup {
    QString name;  // optional text object name of the group caption
    QString caption;
    QStringList columns;
};

/// Grid: columns left to right, one or two heading rows; a group caption stands over its columns in the
/// first row, the other headings span both rows. Each heading is the text object "<column>_t" unless the
/// column names another (`headingObject`).
/// Where a group's columns stand among `order`: first and last index, both -1 when none of them is
/// there. Each column of the group found in `order` is passed to `each` with its index.
std::pair<int, int> groupSpan(const GridGroup& g, const QStringList& order,
                              const std::function<void(const QString&, int)>& each = {});

struct GridLayout {
    QStringList columns;                   // order left to right (empty: every visible column)
    QMap<QString, QString> headingObject;  // column -> text object name of its heading
    QList<GridGroup> groups;
    int headerRows = 1;
};

/// Form: rows of cells; a cell is a label (a text object) or a field; a field may span.
struct FormCell {
    enum Kind { Label, Field };
    Kind kind = Field;
    QString name;  // text object name (Label) or column name (Field)
    QString text;  // Label: design text
    int span = 1;
};
struct FormLayout {
    QList<QList<FormCell>> rows;
    QStringList tabOrder;  // fields in tab order (empty: order of appearance)
};

/// Report: bands around the detail; groups with headers and trailers; nested reports.
struct ReportItem {
    enum Kind { Text, Field, Computed, Nested, Line };
    Kind kind = Text;
    QString name;        // text object, column, computed field or nested report name
    QString text;        // Text: design text
    QString expression;  // Computed: expression (aggregates allowed in trailers and summary)
    QString format;
    int column = 0;  // position in the band's row, 0-based cell index
    int span = 1;
    int row = 0;  // line within the band
    QString alignment;
    QString view;            // Nested: data view name
    QStringList args;        // Nested: expressions over the parent row, one per argument
    bool skipEmpty = false;  // Nested: takes no line where it retrieves no row (an empty slot of a line)
    bool fold = false;  // Text with an object: its line is left out while every item on it is such a text
                        // and empty (a receipt's unset note takes no line)
};
struct ReportBand {
    QList<ReportItem> items;
    int lines = 1;
};
struct ReportGroup {
    QString by;  // column name or expression the group breaks on
    bool newPage = false;
    bool skipBlank = false;  // no header or trailer for rows whose value is null or empty text
    bool skipAtTop = false;  // no header where it would open a page (the page header names the group)
    ReportBand header;
    ReportBand trailer;
};
struct ReportLayout {
    ReportBand header;  // top of every page
    QList<ReportGroup> groups;
    ReportBand detail;
    ReportBand summary;       // after the last row
    ReportBand footer;        // bottom of every page
    QList<int> columnWidths;  // in characters, per cell index
    bool landscape = false;
    int rowsPerPage = 0;  // 0: as many as the page holds
};

struct ViewLayout {
    enum Kind { Grid, Form, Report };
    Kind kind = Grid;
    GridLayout grid;
    FormLayout form;
    ReportLayout report;
};

/// A data view definition: the SELECT with its named arguments, the columns, the update table and its
/// keys, computed fields, sort and filter, the layout and its text objects.
struct ViewDef {
    QString name;
    QString source;  // file the definition was read from (for messages)
    QString title;
    QString emptyText;  // what a drop-down of this view says while the view has no rows ("" nothing)
    QString select;     // SQL with :name retrieval arguments
    QList<ViewArg> args;
    QList<ViewColumn> columns;
    QList<ComputedField> computed;
    QString updateTable;             // "" when the view does not update
    bool updateFollowsFrom = false;  // after setSqlSelect the update table follows the new FROM
    QString sort;                    // e.g. "ctbm A, cpbh A"
    QString filter;                  // expression
    QList<TextObject> texts;
    ViewLayout layout;

    /// Index of the column (0-based) or -1.
    int columnIndex(const QString& name) const;
    const ViewColumn* column(const QString& name) const;
    const ComputedField* computedField(const QString& name) const;
    QString text(const QString& object) const;
};

/// Parses a definition from YAML text; nullptr with `error` set (file position and reason) on failure.
std::shared_ptr<const ViewDef> parseViewDef(const QString& yaml, const QString& sourceName, QString* error);

/// The data view definitions known to the process, by name. Deliverables register theirs when they load:
/// a definition file is registered by its name alone and parsed the first time it is asked for, so a start
/// reads only the views its first windows show. Safe to call from any thread.
class ViewRegistry {
public:
    static ViewRegistry& instance();
    ViewRegistry();
    ~ViewRegistry();
    ViewRegistry(const ViewRegistry&) = delete;
    ViewRegistry& operator=(const ViewRegistry&) = delete;

    /// Registers every *.yaml under the folder (a resource path such as ":/views/pelmo" or a real folder)
    /// by its file name, which is the view's name; nothing is read yet. Registering the same file again
    /// drops what was parsed of it. Returns the number registered; a missing folder and a name that
    /// another folder registered already are appended to `errors` (the first registration stays).
    int loadFolder(const QString& folder, QStringList* errors = nullptr);
    /// The same, done when the registry is next asked anything (a view, the names, a parse or a
    /// registration): a start that asks for no view lists no folder. Folders are taken in the order given,
    /// before what is registered after them; a missing folder and a name that another folder registered
    /// already are logged as warnings then.
    void loadFolderWhenAsked(const QString& folder);
    /// Registers a parsed definition, replacing one of the same name.
    bool add(std::shared_ptr<const ViewDef> def);
    /// The view of the name (any case), parsed on its first ask; nullptr for a name nobody registered
    /// ("" in `error`) or a file that does not read or parse: `error` then holds the file, its line and
    /// the reason, which the first ask also logs as a warning.
    std::shared_ptr<const ViewDef> find(const QString& name, QString* error = nullptr) const;
    bool remove(const QString& name);
    /// Every registered name, parsed or not, sorted.
    QStringList names() const;
    /// Parses every registered view not parsed yet. Returns the number of views that parse; the reasons
    /// of the others (file, line and reason, one each) are appended to `errors`.
    int parseAll(QStringList* errors = nullptr) const;

    /// The tables the views write: each column of a view's update table takes the size of its table
    /// column (varchar length, decimal precision and scale), for the views parsed so far and later,
    /// so what a data view lets through is what the table holds. Not owned; it lives as long as the
    /// registry uses it (nullptr stops).
    void setSchema(const Schema* schema);
    /// The same, with the schema given by a function called when the first view with an update table is
    /// parsed (the schema is read only once a view needs it); what it returns lives as long as the registry
    /// uses it.
    void setSchema(std::function<const Schema*()> source);

private:
    struct Entry {
        QString source;                      // the file
        std::shared_ptr<const ViewDef> def;  // null until parsed, and when it does not parse
        QString error;                       // why it does not parse
        bool parsed = false;
    };
    std::shared_ptr<const ViewDef> parsed(Entry& e) const;
    // With m_mutex held.
    int listFolder(const QString& folder, QStringList* errors) const;
    void takeInFolders() const;
    std::shared_ptr<const ViewDef> withTableSizes(std::shared_ptr<const ViewDef> def) const;

    mutable QMutex m_mutex;                // guards everything below
    mutable QHash<QString, Entry> m_defs;  // by lower-case name
    mutable QStringList m_laterFolders;    // given to loadFolderWhenAsked(), not listed yet
    std::function<const Schema*()> m_schemaSource;
    mutable const Schema* m_schema = nullptr;  // not owned; what the source gave
    mutable bool m_schemaAsked = false;
};

/// The view's columns with the sizes of the table's columns of the same kind (the table's yearly
/// template when `table` names a year's table): a decimal takes the table's precision and scale, a text
/// the table's length as `tableLength` (its declared length stays, as an edit mask stores by it).
/// Columns that are no column of the table keep theirs.
std::shared_ptr<const ViewDef> applyTableSizes(std::shared_ptr<const ViewDef> def, const Schema& schema);

// parseColumnType() is declared in runtime/db/dialect.h.

/// A retrieval marker of a statement: `:name` (name set) or a plain `?` (name empty), found outside
/// quotes and comments; "::" casts are no markers. `pos`/`length` locate it in the text.
struct SqlMarker {
    QString name;  // lower case
    qsizetype pos = 0;
    qsizetype length = 0;
};
QList<SqlMarker> findSqlMarkers(const QString& sql);
/// The first table after the top-level FROM of a SELECT ("" when there is none or it is no plain name).
QString sqlFromTable(const QString& sql);

/// Whether values of the type are rounded to its scale (a decimal of fixed scale).
inline bool hasFixedScale(const ColumnType& t) { return t.kind == ColumnType::Decimal && t.precision > 0; }

}  // namespace pelmo
