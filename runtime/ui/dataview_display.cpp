/*
 * Turns the stored values of a DataStore into the text a view shows, exports or edits, works out
 * alignment and width, and keeps the child stores behind drop-down view columns. Lookups start at
 * field(), which resolves a name to a view column or a computed field and caches the answer.
 * text() reads a value from the store and hands it to textOf(), which tries the value list, the
 * child's rows, the format and the mask in turn. A new definition drops the cached fields and the
 * children together through rebuild(). The children's rows are read by retrieveChildren() and
 * refreshChild().
 */
#include "runtime/ui/dataview_display.h"

#include "runtime/core/gbk.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/expression.h"

namespace pelmo {

// The store behind one drop-down column, with two lookup tables over its rows. The tables are
// filled lazily by index() and go stale as soon as the store reports a change.
struct FieldDisplay::Child {
    std::unique_ptr<DataStore> ds;
    QString displayColumn;
    QString dataColumn;
    // Keeps retrieveChildren() from reading the same child twice; a rebuild makes new children,
    // which start unread again.
    bool retrieved = false;
    // Built on first use after a change of the child's rows.
    mutable bool indexed = false;
    // Keyed by lookupKey() of the stored value, while the table after it is keyed by the display
    // text exactly as the child gives it.
    mutable QHash<QString, QString> displayByData;
    mutable QHash<QString, Value> dataByDisplay;

    // The first row wins on duplicates, in both directions: with rows (1, "A") and (2, "A"), both
    // 1 and 2 show as "A", but "A" leads back to 1.
    void index() const {
        if (indexed) return;
        displayByData.clear();
        dataByDisplay.clear();
        const long n = ds->rowCount();
        for (long r = 1; r <= n; ++r) {
            const Value data = ds->getItem(r, dataColumn);
            const QString display = ds->getItemString(r, displayColumn);
            const QString key = lookupKey(data);
            if (!displayByData.contains(key)) displayByData.insert(key, display);
            if (!dataByDisplay.contains(display)) dataByDisplay.insert(display, data);
        }
        indexed = true;
    }
};

FieldDisplay::FieldDisplay(DataStore* ds, QObject* parent) : QObject(parent), m_ds(ds) {
    rebuild();
    connect(m_ds, &DataStore::definitionChanged, this, &FieldDisplay::rebuild);
}

FieldDisplay::~FieldDisplay() = default;

// The definition is replaced before the children are made, because child() resolves its column
// through m_def. The cached fields have to go with it, as they point into the old definition's
// columns.
void FieldDisplay::rebuild() {
    m_def = m_ds->sharedDefinition();
    m_fields.clear();
    m_children.clear();
    // Children are made at once, so that lookups never create one.
    for (const QString& c : childColumns()) child(c);
}

// The pointer leads into the cache, so it must not be kept across rebuild(). Exactly one of
// `column` and `computed` is set in a result; a name that is neither gives nullptr and is not
// cached.
const FieldDisplay::Field* FieldDisplay::field(const QString& name) const {
    auto it = m_fields.constFind(name);
    if (it != m_fields.constEnd()) return &it.value();
    if (!m_def) return nullptr;
    Field f;
    const int i = m_def->columnIndex(name);
    if (i >= 0) {
        // columnIndex() counts from 0 and the store from 1, which leaves index > 0 as the test for
        // a real column in text() and editText().
        f.index = i + 1;
        f.column = &m_def->columns[i];
        if (f.column->edit.kind == EditStyle::Mask && !f.column->edit.mask.isEmpty())
            f.mask = ColumnMask(f.column->edit.mask,
                                f.column->type.kind == ColumnType::Varchar ? f.column->type.length : 0);
    } else if (const ComputedField* cf = m_def->computedField(name)) {
        f.computed = cf;
    } else {
        return nullptr;
    }
    return &m_fields.insert(name, f).value();
}

const ViewColumn* FieldDisplay::column(const QString& name) const {
    const Field* f = field(name);
    return f ? f->column : nullptr;
}

const ComputedField* FieldDisplay::computed(const QString& name) const {
    const Field* f = field(name);
    return f ? f->computed : nullptr;
}

std::optional<ColumnMask> FieldDisplay::mask(const QString& name) const {
    const Field* f = field(name);
    return f ? f->mask : std::nullopt;
}

// Brings values that count as equal to one key: numbers lose their scale (1.00 and 1 agree) and
// texts their trailing spaces ("A " and "A" agree), while leading spaces stay significant. Null
// has a marker of its own, which keeps it apart from the empty text.
QString FieldDisplay::lookupKey(const Value& v) {
    if (v.isNull()) return QStringLiteral("\x01null");
    if (v.isNumber()) return v.toDecimal().normalized().toString();
    QString s = v.toString();
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    s.truncate(n);
    return s;
}

bool FieldDisplay::sameValue(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // A number and a text compare by value when the text is a number ("1.00" stored as text, 1 listed);
    // two texts compare as texts ("01" is not "1").
    if (a.isNumber() != b.isNumber()) {
        const Value& text = a.isNumber() ? b : a;
        const auto d = Decimal::parse(text.toString().trimmed());
        // A text that does not parse as a number equals no number.
        return d && *d == (a.isNumber() ? a : b).toDecimal();
    }
    return lookupKey(a) == lookupKey(b);
}

// The first matching item in list order wins. The result points into `style` and lives no longer
// than it does.
const EditStyle::Item* FieldDisplay::findItem(const EditStyle& style, const Value& v) {
    for (const EditStyle::Item& item : style.values)
        if (sameValue(item.stored, v)) return &item;
    return nullptr;
}

bool FieldDisplay::isNumeric(const QString& name) const {
    const Field* f = field(name);
    if (!f) return false;
    const ColumnType& t = f->column ? f->column->type : f->computed->type;
    return t.kind == ColumnType::Integer || t.kind == ColumnType::Decimal;
}

// An alignment named by the column comes first. Columns with a value list or drop-down go left
// even when their type is numeric, since what they show is the listed text; only then does the
// type decide.
Qt::Alignment FieldDisplay::alignment(const QString& name) const {
    const Field* f = field(name);
    QString a = f && f->column ? f->column->alignment : QString();
    if (a == u"right") return Qt::AlignRight | Qt::AlignVCenter;
    if (a == u"center") return Qt::AlignHCenter | Qt::AlignVCenter;
    if (a == u"left") return Qt::AlignLeft | Qt::AlignVCenter;
    if (f && f->column &&
        (!f->column->edit.values.isEmpty() || f->column->edit.kind == EditStyle::DropDownView))
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (f && f->column && f->column->edit.kind == EditStyle::CheckBox)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return (isNumeric(name) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// A width set on the column is taken as it is, without widening for the heading. Otherwise the
// type gives a start, which the drop-down, mask and heading can only raise: an Integer column
// starts at 8, and a heading of four Chinese characters (8 bytes in GBK) makes it 9.
int FieldDisplay::widthChars(const QString& name) const {
    const Field* f = field(name);
    if (!f) return 10;
    if (f->column && f->column->width > 0) return f->column->width;
    const ColumnType& t = f->column ? f->column->type : f->computed->type;
    int w = 10;
    switch (t.kind) {
        case ColumnType::Varchar:
            // Lengths 2, 20 and 60 give 4, 20 and 40; a column without a length gets 16.
            w = t.length > 0 ? std::clamp(t.length, 4, 40) : 16;
            break;
        case ColumnType::Integer:
            w = 8;
            break;
        case ColumnType::Decimal:
            w = 10;
            break;
        case ColumnType::Text:
            w = 40;
            break;
        case ColumnType::Blob:
            w = 10;
            break;
    }
    if (f->column && f->column->edit.kind == EditStyle::DropDownView) w = std::max(w, 12);
    if (f->mask) w = std::max(w, int(f->mask->mask().size()) + 1);
    const QString heading = f->column ? f->column->heading : f->computed->heading;
    return std::max(w, gbk::byteLength(heading) + 1);
}

QString FieldDisplay::text(long row, const QString& name, Purpose purpose) const {
    const Field* f = field(name);
    if (!f) return QString();
    const Value v = f->index > 0 ? m_ds->getItem(row, f->index) : m_ds->getItem(row, name);
    return textOf(name, v, purpose);
}

// The order of the cases matters. A check box is settled before the null test, so that null is
// still compared with checkOn, and listed texts come before format and mask, which apply only to
// values that no list translates.
QString FieldDisplay::textOf(const QString& name, const Value& v, Purpose purpose) const {
    const Field* f = field(name);
    if (!f) return v.toString();
    if (f->computed)
        return f->computed->format.isEmpty() ? v.toString() : formatValue(v, f->computed->format);
    const ViewColumn& c = *f->column;
    const EditStyle& e = c.edit;
    if (e.kind == EditStyle::CheckBox) {
        if (purpose == Purpose::Export) return v.toString();
        if (purpose == Purpose::Screen) return QString();
        return sameValue(v, e.checkOn) ? QStringLiteral("√") : QString();
    }
    if (v.isNull()) return QString();
    if (const EditStyle::Item* item = findItem(e, v)) return item->display;
    if (e.kind == EditStyle::DropDownView) {
        if (auto d = childDisplay(name, v)) return *d;
        // Reached when the child has no such row, which includes a child not read yet: the stored
        // value shows through unless the style asks for a blank.
        return e.unlistedBlank ? QString() : v.toString();
    }
    if (e.password && purpose != Purpose::Export) return QString(v.toString().size(), u'*');
    if (!c.format.isEmpty()) return formatValue(v, c.format);
    if (f->mask) return f->mask->display(v.toString());
    return v.toString();
}

// Unlike textOf(), this does not translate through the child's rows: a drop-down view column
// without a matching list item gives its stored value. Formats other than "[general]" are left out
// as well.
QString FieldDisplay::editText(long row, const QString& name) const {
    const Field* f = field(name);
    if (!f) return QString();
    const Value v = f->index > 0 ? m_ds->getItem(row, f->index) : m_ds->getItem(row, name);
    if (f->column) {
        if (const EditStyle::Item* item = findItem(f->column->edit, v)) return item->display;
        if (f->mask) return f->mask->display(v.toString());
        // A figure shown whole ("[general]": 90.0 is "90") is edited as it is shown.
        if (!v.isNull() && f->column->format.compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0)
            return formatValue(v, f->column->format);
    }
    return v.toString();
}

// --- Children -------------------------------------------------------------------------------------

FieldDisplay::Child* FieldDisplay::childFor(const QString& column) const {
    auto it = m_children.constFind(column);
    return it == m_children.constEnd() ? nullptr : it.value().get();
}

// Gives the existing child or makes one. When the child's view cannot be set, nothing is kept, so
// a later call tries again.
DataStore* FieldDisplay::child(const QString& column) {
    if (Child* c = childFor(column)) return c->ds.get();
    const Field* f = field(column);
    if (!f || !f->column || f->column->edit.kind != EditStyle::DropDownView) return nullptr;
    const EditStyle& e = f->column->edit;
    auto c = std::make_shared<Child>();
    c->ds = std::make_unique<DataStore>();
    if (!c->ds->setDataObject(e.childView)) return nullptr;
    c->displayColumn = e.displayColumn;
    // Without a data column the display column serves as both, and the text shown is also the
    // value stored.
    c->dataColumn = e.dataColumn.isEmpty() ? e.displayColumn : e.dataColumn;
    if (m_tr) c->ds->setTransObject(m_tr);
    // A plain pointer is enough for the handlers below: the Child owns the store that sends the
    // signals, so the connections end with it.
    Child* raw = c.get();
    auto changed = [this, raw, column]() {
        // Must be cleared before the signal goes out, because a listener may look up a text at
        // once and would otherwise get the old rows.
        raw->indexed = false;
        emit childChanged(column);
    };
    connect(raw->ds.get(), &DataStore::reset_, this, changed);
    connect(raw->ds.get(), &DataStore::rowInserted, this, changed);
    connect(raw->ds.get(), &DataStore::rowDeleted, this, changed);
    connect(raw->ds.get(), &DataStore::itemChanged, this, changed);
    // A reset counts as a reading, so a child whose rows were filled through its own store is not
    // read again by retrieveChildren().
    connect(raw->ds.get(), &DataStore::reset_, this, [raw]() { raw->retrieved = true; });
    m_children.insert(column, c);
    return raw->ds.get();
}

QStringList FieldDisplay::childColumns() const {
    QStringList out;
    if (!m_def) return out;
    for (const ViewColumn& c : m_def->columns)
        if (c.edit.kind == EditStyle::DropDownView) out << c.name;
    return out;
}

// The transaction is remembered as well as passed on, so that children made by a later rebuild()
// receive it too. Children already read keep their flag and are not read again for the new
// transaction.
void FieldDisplay::setTransObject(Transaction* tr) {
    m_tr = tr;
    for (const QString& c : childColumns())
        if (DataStore* ds = child(c)) ds->setTransObject(tr);
}

// Reads each child at most once. A child without a transaction is skipped and stays unread, so a
// later call can still fetch it.
void FieldDisplay::retrieveChildren() {
    for (const QString& name : childColumns()) {
        DataStore* ds = child(name);
        Child* c = childFor(name);
        if (!ds || !c || c->retrieved || !ds->transObject()) continue;
        ds->retrieve();
        c->retrieved = true;
    }
}

// Reads whether or not the child was read before. True says that a read was made, not that it
// succeeded.
bool FieldDisplay::refreshChild(const QString& column) {
    DataStore* ds = child(column);
    Child* c = childFor(column);
    if (!ds || !c || !ds->transObject()) return false;
    ds->retrieve();
    c->retrieved = true;
    return true;
}

// Children not read yet are left to retrieveChildren().
void FieldDisplay::refreshChildren() {
    for (const QString& name : childColumns())
        if (Child* c = childFor(name); c && c->retrieved) refreshChild(name);
}

// No answer means either no child or no row with this value; textOf() treats both alike.
std::optional<QString> FieldDisplay::childDisplay(const QString& column, const Value& data) const {
    Child* c = childFor(column);
    if (!c) return std::nullopt;
    c->index();
    auto it = c->displayByData.constFind(lookupKey(data));
    if (it == c->displayByData.constEnd()) return std::nullopt;
    return it.value();
}

// The way back from a picked text to the stored value. The text has to match exactly, trailing
// spaces included, since it does not go through lookupKey().
std::optional<Value> FieldDisplay::childData(const QString& column, const QString& display) const {
    Child* c = childFor(column);
    if (!c) return std::nullopt;
    c->index();
    auto it = c->dataByDisplay.constFind(display);
    if (it == c->dataByDisplay.constEnd()) return std::nullopt;
    return it.value();
}

}  // namespace pelmo
