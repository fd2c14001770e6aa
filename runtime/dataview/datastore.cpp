#include "runtime/dataview/datastore.h"

#include "runtime/core/errors.h"
#include "runtime/core/gbk.h"
#include "runtime/core/roomahead.h"
#include "runtime/core/savefile.h"
#include "runtime/dataview/expression.h"
#include "runtime/dataview/hugepages.h"
#include "runtime/dataview/xlsx.h"
#include "runtime/db/transaction.h"

#include <QBitArray>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <sys/mman.h>
#include <vector>

namespace pelmo {

namespace {

// Room of a long list in mappings of its own, each of kMappedBytes (or a multiple) and aligned to it: the
// rows of a long retrieve take their room in a few large steps rather than from the heap, and a program
// just started has no room of its own yet (the page faults and the zeroing of fresh pages were the third
// of a first retrieve of 100,000 rows). Huge pages are asked for only where the system gives them without
// compacting memory while the list waits (hugepages.h). Fresh room reads as zero bytes.
constexpr size_t kMappedBytes = size_t(2) << 20;

size_t mappedSize(size_t bytes) { return (bytes + kMappedBytes - 1) & ~(kMappedBytes - 1); }

void* mapRoom(size_t bytes) {
    const size_t span = bytes + kMappedBytes;  // room to align it
    void* p = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = (at + kMappedBytes - 1) & ~std::uintptr_t(kMappedBytes - 1);
    if (start > at) ::munmap(p, start - at);
    if (start + bytes < at + span)
        ::munmap(reinterpret_cast<void*>(start + bytes), at + span - start - bytes);
    switch (systemHugePageAdvice()) {
        case HugePageAdvice::Ask:
            ::madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
            break;
        case HugePageAdvice::Refuse:
            ::madvise(reinterpret_cast<void*>(start), bytes, MADV_NOHUGEPAGE);
            break;
        case HugePageAdvice::Leave:
            break;
    }
    return reinterpret_cast<void*>(start);
}

void unmapRoom(void* p, size_t bytes) noexcept { ::munmap(p, bytes); }

// Writes the pages of fresh room in, so that the thread that fills it takes no page fault: a byte of each
// page, each fault holding the lock of this room alone, where MADV_POPULATE_WRITE holds the lock of the
// process's map throughout (a millisecond for 2 MB of small pages), which the filling thread's heap waits
// for each time it grows.
void populateRoom(void* p, size_t bytes) noexcept {
    auto* c = static_cast<volatile char*>(p);
    for (size_t o = 0; o < bytes; o += 4096) c[o] = 0;  // fresh room is zero already
}

// Room for the values of a store's rows, a row's columns side by side, in blocks. A row's values stay where
// they are while the row moves between buffers or is sorted; a row given up leaves its room to the next, so
// a retrieve writes over the values it replaces instead of freeing them and making every row anew (one
// small block per row and per text freed at once makes the allocator's next large request walk them all).
// The room of the most rows the store held is kept until the store's column count changes or it goes.
// A store of a few rows takes room for a few: blocks from the heap grow from kFirstRows to kMostRows rows,
// and once they hold kHeapBytes, a long list's further room comes in mapped blocks of kMappedBytes.
// Mapped blocks that stores gave up are kept for the stores that come after them (a list read again in a
// window opened again), at most kMostBytes of them; any thread.
//
// A long list's next blocks are made ahead on the room thread (roomahead.h) while it reads its rows, their
// pages written in: where the system gives pages of 4 KB, a first retrieve of 100,000 rows takes some 8,000
// page faults for its values, each a few microseconds on a virtual machine, which the reading thread then
// does not wait for. At most RowPool::kBlocksAhead blocks are made beyond those a list has taken. A block
// made ahead asks the system for nothing more than mapRoom() does: a huge page made of free 2 MB blocks took
// 0.1 to 8 ms to fault in on a virtual machine whose host had taken those blocks back, where its 512
// pages of 4 KB take about 1.2 ms every time, and the thread fell behind the list.
class KeptBlocks {
public:
    // Never destroyed: a store that goes at the program's end still gives its blocks back.
    static KeptBlocks& instance() {
        static KeptBlocks* kept = new KeptBlocks;
        return *kept;
    }
    /// A mapped block of kMappedBytes, or null when none is kept.
    void* take() {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (m_blocks.empty()) return nullptr;
        void* block = m_blocks.back();
        m_blocks.pop_back();
        return block;
    }
    /// Keeps a mapped block of kMappedBytes (its values null) while there is room; unmaps it otherwise.
    void give(void* block) {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if ((m_blocks.size() + 1) * kMappedBytes <= kMostBytes) {
                m_blocks.push_back(block);
                return;
            }
        }
        unmapRoom(block, kMappedBytes);
    }
    /// Has blocks made ahead on the room thread until `count` are kept, for a list that will take them.
    void makeAhead(int count) {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_toMake = std::max(m_toMake, count - int(m_blocks.size()));
            if (m_toMake <= 0) return;
        }
        if (!wakeRoomMaker([] { instance().make(); })) {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_toMake = 0;  // no thread: the list takes its own room as it goes
        }
    }

private:
    void make() {
        std::unique_lock<std::mutex> lock(m_lock);
        while (m_toMake > 0) {
            if ((m_blocks.size() + 1) * kMappedBytes > kMostBytes) {
                m_toMake = 0;
                break;
            }
            --m_toMake;
            lock.unlock();
            void* block = nullptr;
            try {
                block = mapRoom(kMappedBytes);
                populateRoom(block, kMappedBytes);
            } catch (const std::bad_alloc&) {
            }
            lock.lock();
            if (block) m_blocks.push_back(block);
        }
    }

    static constexpr size_t kMostBytes = size_t(64) << 20;  // the room of 200,000 rows of ten columns
    std::mutex m_lock;
    std::vector<void*> m_blocks;
    int m_toMake = 0;  // blocks still to make ahead
};

class RowPool {
public:
    explicit RowPool(int columns) : m_columns(columns) {}
    RowPool(const RowPool&) = delete;
    RowPool& operator=(const RowPool&) = delete;
    ~RowPool() {
        // Its rows are gone: their values are null, which hold nothing.
        for (const Block& b : m_blocks) {
            if (b.mapped)
                KeptBlocks::instance().give(b.values);
            else
                ::operator delete(b.values);
        }
    }
    int columns() const { return m_columns; }
    /// Room for one row, every value null.
    Value* take() {
        if (!m_free.empty()) return takeFree();
        Value* row = takeRoom();
        std::uninitialized_value_construct_n(row, m_columns);
        return row;
    }
    /// Room for one row that holds no values yet, or null values, for its reader to make them in
    /// (Cursor::fetchInto()).
    Value* takeRoom() {
        if (!m_free.empty()) return takeFree();
        if (m_used == m_blockRows) newBlock();
        // A block's values are made as its rows are handed out: room not yet used is not written.
        Value* row = m_blocks.back().values + size_t(m_used++) * size_t(m_columns);
        return row;
    }
    /// The row's values become null; its room is kept for the next row taken.
    void give(Value* row) noexcept {
        for (int c = 0; c < m_columns; ++c) row[c].setNull();
        m_free.push_back(row);
    }

private:
    Value* takeFree() {
        Value* v = m_free.back();
        m_free.pop_back();
        return v;
    }
    struct Block {
        Value* values;  // room for them; those handed out made
        bool mapped;    // a mapped block of kMappedBytes, else from the heap
    };
    [[gnu::noinline]] void newBlock() {
        const size_t width = sizeof(Value) * size_t(std::max(m_columns, 1));
        const int mappedRows = int(std::min(kMappedBytes / width, size_t(INT_MAX)));
        m_blocks.reserve(m_blocks.size() + 1);
        if (m_heapBytes >= kHeapBytes && mappedRows >= kMostRows) {
            KeptBlocks& kept = KeptBlocks::instance();
            void* room = kept.take();
            kept.makeAhead(kBlocksAhead);  // the list goes on, most likely
            if (!room) room = mapRoom(kMappedBytes);
            m_blocks.push_back({static_cast<Value*>(room), true});
            m_blockRows = mappedRows;
        } else {
            m_blockRows = m_blocks.empty() ? kFirstRows : std::min(m_blockRows * 2, kMostRows);
            m_blocks.push_back({static_cast<Value*>(::operator new(width* size_t(m_blockRows))), false});
            m_heapBytes += width * size_t(m_blockRows);
            // A quarter of the way through the heap's part the first mapped blocks are made ahead, ready
            // when it is full (half way, the list met its first two blocks not made yet).
            if (m_heapBytes >= kHeapBytes / 4 && mappedRows >= kMostRows)
                KeptBlocks::instance().makeAhead(kBlocksAhead);
        }
        m_used = 0;
    }
    static constexpr int kFirstRows = 8;
    static constexpr int kMostRows = 256;                   // ten columns: 80 KB
    static constexpr size_t kHeapBytes = kMappedBytes / 2;  // from the heap before mapped blocks
    // Mapped blocks made ahead of a long list: some 15 ms of its reading, for the room thread to keep
    // ahead on a busy machine.
    static constexpr int kBlocksAhead = 4;
    int m_columns;
    std::vector<Block> m_blocks;
    size_t m_heapBytes = 0;  // of the blocks from the heap
    int m_blockRows = 0;     // rows of the last block
    int m_used = 0;          // rows handed out of the last block
    std::vector<Value*> m_free;
};

// The values of one row, in the room of its store's pool, given back when the row goes.
class RowValues {
public:
    RowValues() = default;
    explicit RowValues(RowPool& pool) : m_pool(&pool), m_v(pool.take()) {}
    /// Room for the row's values that holds none yet: they are made in it at once (Cursor::fetchInto()).
    struct Unmade {};
    RowValues(RowPool& pool, Unmade) : m_pool(&pool), m_v(pool.takeRoom()) {}
    RowValues(RowValues&& o) noexcept
        : m_pool(std::exchange(o.m_pool, nullptr)), m_v(std::exchange(o.m_v, nullptr)) {}
    RowValues& operator=(RowValues&& o) noexcept {
        if (this != &o) {
            if (m_pool) release();
            m_pool = std::exchange(o.m_pool, nullptr);
            m_v = std::exchange(o.m_v, nullptr);
        }
        return *this;
    }
    ~RowValues() {
        if (m_pool) release();
    }

    qsizetype size() const { return m_pool ? m_pool->columns() : 0; }
    Value& operator[](qsizetype c) { return m_v[c]; }
    const Value& operator[](qsizetype c) const { return m_v[c]; }
    Value* data() { return m_v; }
    const Value* begin() const { return m_v; }
    const Value* end() const { return m_v + size(); }
    Values toList() const { return Values(begin(), end()); }
    /// The same values in the room of `pool` (a row taken over by another store).
    RowValues copyInto(RowPool& pool) const {
        RowValues out(pool);
        for (qsizetype c = 0; c < size() && c < out.size(); ++c) out.m_v[c] = m_v[c];
        return out;
    }

private:
    void release() noexcept {
        if (m_pool) m_pool->give(m_v);
        m_pool = nullptr;
        m_v = nullptr;
    }
    RowPool* m_pool = nullptr;  // not owned: the store's, which outlives its rows
    Value* m_v = nullptr;
};

// Originals and item flags of a row, made on its first change: unmodified rows carry none.
struct RowMods {
    Values orig;      // values as retrieved (or as last reset)
    QBitArray flags;  // item modified, per column
};

struct RowData {
    RowData() = default;
    explicit RowData(RowPool& pool) : v(pool) {}
    RowData(RowPool& pool, RowValues::Unmade unmade) : v(pool, unmade) {}
    RowValues v;
    std::unique_ptr<RowMods> mods;
    ItemStatus state = ItemStatus::NotModified;
    bool selected = false;

    bool isNew() const { return state == ItemStatus::New || state == ItemStatus::NewModified; }
    bool itemModified(int c) const { return mods && c < mods->flags.size() && mods->flags.testBit(c); }
    const Value* original() const { return (mods && !isNew()) ? mods->orig.constData() : v.begin(); }
    Values originalList() const { return (mods && !isNew()) ? mods->orig : v.toList(); }
    RowMods& ensureMods() {
        if (!mods) {
            mods = std::make_unique<RowMods>();
            mods->orig = v.toList();
            mods->flags = QBitArray(int(v.size()));
        }
        return *mods;
    }
};

// The lists of a store's rows: a long one (a retrieve's) in mapped room, as the rows' values.
template <class T>
struct RowListAllocator {
    using value_type = T;
    RowListAllocator() = default;
    template <class U>
    RowListAllocator(const RowListAllocator<U>&) noexcept {}  // NOLINT: rebinding
    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        if (bytes < kMappedBytes) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(mapRoom(mappedSize(bytes)));
    }
    void deallocate(T* p, size_t n) noexcept {
        const size_t bytes = n * sizeof(T);
        if (bytes < kMappedBytes) {
            ::operator delete(p);
        } else {
            forgetWriteIn(p, mappedSize(bytes));
            unmapRoom(p, mappedSize(bytes));
        }
    }
    friend bool operator==(const RowListAllocator&, const RowListAllocator&) { return true; }
};

using RowList = std::vector<RowData, RowListAllocator<RowData>>;

constexpr size_t kLongRead = 4096;  // rows: a read that grows its list in large steps beyond them
// The first such step: room for half a million rows, of which only what the rows fill is ever touched (a
// smaller first step filled, copied and given up costs its page faults twice).
constexpr size_t kLongListBytes = size_t(16) << 20;

// A list in mapped room has the room of its next rows written in on the room thread, kListAhead bytes
// ahead of them and asked again each quarter of that: the reading thread takes no page fault for it (some
// 800 for 100,000 rows in pages of 4 KB). The row at which to ask again, after `n`.
constexpr size_t kListAhead = size_t(1) << 20;

size_t writeListInAhead(RowList& rows, size_t n) {
    if (rows.capacity() * sizeof(RowData) < kMappedBytes) return std::max(rows.capacity(), n + 1);
    const size_t ahead = kListAhead / sizeof(RowData);
    const size_t end = std::min(rows.capacity(), n + ahead);
    if (end > n) writeInAhead(rows.data() + n, (end - n) * sizeof(RowData));
    return std::min(rows.capacity(), n + ahead / 4);
}

enum class Conv : quint8 { Text, Int, DecFixed, DecFree };

Conv convOf(const ColumnType& t) {
    switch (t.kind) {
        case ColumnType::Integer:
            return Conv::Int;
        case ColumnType::Decimal:
            return hasFixedScale(t) ? Conv::DecFixed : Conv::DecFree;
        default:
            return Conv::Text;
    }
}

// A number value as a decimal; null for blank text, nullopt for text that is no number.
std::optional<Value> numberOf(const Value& v) {
    if (!v.isText()) return Value(v.toDecimal());
    const QString s = v.text()->trimmed();
    if (s.isEmpty()) return Value();
    auto p = Decimal::parse(s);
    if (!p) return std::nullopt;
    return Value(*p);
}

// The value as the column type holds it; nullopt when it cannot be one. Empty text is null for numbers.
std::optional<Value> convertTo(const ColumnType& t, const Value& v) {
    if (v.isNull()) return v;
    try {
        switch (convOf(t)) {
            case Conv::Text:
                if (v.isText()) return v;
                return Value(v.toString());
            case Conv::Int: {
                if (v.type() == Value::Type::Int) return v;
                const auto n = numberOf(v);
                if (!n) return std::nullopt;
                if (n->isNull()) return Value();
                return Value(n->toDecimal().rounded(0).toLongLong());
            }
            case Conv::DecFixed:
            case Conv::DecFree: {
                const auto n = numberOf(v);
                if (!n) return std::nullopt;
                if (n->isNull()) return Value();
                Decimal d = n->toDecimal();
                if (hasFixedScale(t) && d.scale() != t.scale) d = d.rounded(t.scale);
                return Value(d);
            }
        }
    } catch (const RuntimeError&) {
        return std::nullopt;  // overflow
    }
    return std::nullopt;
}

// Conversion of a fetched value in place; the common cases (text into text, a decimal already at the
// column's scale) cost a type test only.
inline void convertFetched(Conv conv, int scale, Value& v) {
    switch (conv) {
        case Conv::Text:
            if (v.isText() || v.isNull()) return;
            v = Value(v.toString());
            return;
        case Conv::Int:
            if (v.type() == Value::Type::Int || v.isNull()) return;
            break;
        case Conv::DecFixed:
            if (v.isNull() || v.isDecimalOfScale(scale)) return;
            if (v.type() == Value::Type::Dec) {
                v = Value(v.toDecimal().rounded(scale));
                return;
            }
            break;
        case Conv::DecFree:
            if (v.type() == Value::Type::Dec || v.isNull()) return;
            break;
    }
    ColumnType t;
    t.kind = conv == Conv::Int ? ColumnType::Integer : ColumnType::Decimal;
    t.precision = conv == Conv::DecFixed ? 18 : 0;
    t.scale = scale;
    if (auto c = convertTo(t, v)) v = *c;  // a value that is no number stays as the driver gave it
}

// Same kind and value, a decimal's scale included (1.5 and 1.50 are written differently).
bool identical(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    if (a.type() != Value::Type::Dec) return a == b;
    const Decimal x = a.toDecimal(), y = b.toDecimal();
    return x.scale() == y.scale() && x.mantissa() == y.mantissa();
}

struct SortKey {
    int column = -1;  // column index, or -1 for a computed field
    QString computed;
    bool descending = false;
};

}  // namespace

struct DataStore::Private {
    std::unique_ptr<RowPool> pool;  // before the buffers: their rows give their room back to it
    RowList buf[3];
    QString select;
    QString updateTable;
    DataStore::RowTable rowTable;
    QHash<QString, int> colIndex;  // lower-case name -> column
    QList<Conv> conv;
    QList<int> scale;
    QHash<QString, Expression> computed;  // lower-case name -> parsed expression
    mutable int computeDepth = 0;

    DataStore::Predicate filterPred;
    Expression filterExpr;
    Values filterBinds;
    bool filterIsExpr = false;

    DataStore::Comparator sortCmp;
    QList<SortKey> sortKeys;
    bool sortIsByKeys = false;
    bool nullSortsAsEmpty = false;

    QHash<QString, QString> texts;    // text objects set at run time
    QHash<QString, Value> argValues;  // retrieval arguments of the last retrieve, read by expressions

    // The last retrieval, to be run again once the connection it read on has been made again.
    bool asRead = false;  // the rows are what it read (or it met the connection gone)
    QList<Values> readArgs;
    const Transaction* readTr = nullptr;  // not owned
    quint64 readOn = 0;                   // the transaction's connection number then

    RowList& rows(Buffer b) { return buf[int(b)]; }
    const RowList& rows(Buffer b) const { return buf[int(b)]; }
    const RowData* at(long row, Buffer b) const {
        const auto& r = rows(b);
        return (row >= 1 && row <= long(r.size())) ? &r[size_t(row - 1)] : nullptr;
    }
    RowData* at(long row, Buffer b) {
        auto& r = rows(b);
        return (row >= 1 && row <= long(r.size())) ? &r[size_t(row - 1)] : nullptr;
    }
    int column(const QString& name) const {
        auto it = colIndex.constFind(name);
        if (it != colIndex.constEnd()) return *it;
        return colIndex.value(name.toLower(), -1);
    }
    const Expression* computedField(const QString& name) const {
        auto it = computed.constFind(name);
        if (it == computed.constEnd()) it = computed.constFind(name.toLower());
        return it == computed.constEnd() ? nullptr : &*it;
    }
};

namespace {

// What an expression reads from one buffer of a data store.
class StoreContext final : public ExprContext {
public:
    StoreContext(const DataStore& ds, Buffer b, long row, const Values* binds = nullptr)
        : m_ds(ds), m_buf(b), m_row(row), m_binds(binds) {}
    Value column(const QString& name, long row) const override {
        const auto* d = m_ds.d();
        const int c = d->column(name);
        if (c >= 0) {
            const RowData* r = d->at(row, m_buf);
            return r ? r->v[c] : Value();
        }
        if (const Expression* e = d->computedField(name)) {
            if (d->computeDepth > 32) throw RuntimeError(QStringLiteral("计算列循环引用: %1").arg(name));
            ++d->computeDepth;
            struct Guard {
                int& n;
                ~Guard() { --n; }
            } guard{d->computeDepth};
            return e->evaluateAt(*this, row);
        }
        auto arg = d->argValues.constFind(name.toLower());
        if (arg != d->argValues.constEnd()) return *arg;
        throw RuntimeError(QStringLiteral("列名不存在: %1").arg(name));
    }
    int columnId(const QString& name) const override { return m_ds.d()->column(name); }
    Value columnAt(int id, long row) const override {
        const RowData* r = m_ds.d()->at(row, m_buf);
        return (r && id >= 0 && id < r->v.size()) ? r->v[id] : Value();
    }
    bool hasColumn(const QString& name) const override {
        const auto* d = m_ds.d();
        return d->column(name) >= 0 || d->computedField(name) || d->argValues.contains(name.toLower());
    }
    long currentRow() const override { return m_row; }
    void aggregateRange(const QString&, long& first, long& lastExclusive) const override {
        first = 1;
        lastExclusive = rowCount() + 1;
    }
    long rowCount() const override { return long(m_ds.d()->rows(m_buf).size()); }
    Value bound(int index) const override {
        return (m_binds && index >= 0 && index < m_binds->size()) ? m_binds->at(index) : Value();
    }
    void setRow(long row) { m_row = row; }

private:
    const DataStore& m_ds;
    Buffer m_buf;
    long m_row;
    const Values* m_binds;
};

// Names the expression reads that the data store does not have ("" when all are known).
QString unknownColumn(const DataStore& ds, const Expression& e) {
    StoreContext ctx(ds, Buffer::Primary, 0);
    for (const QString& c : e.columns())
        if (!ctx.hasColumn(c)) return c;
    return QString();
}

bool testRow(const Expression& e, const ExprContext& ctx, long row) {
    try {
        return e.testAt(ctx, row);
    } catch (const RuntimeError&) {
        return false;  // a row the condition cannot be evaluated on does not match
    }
}

}  // namespace

namespace {
void applyFilter(const DataStore& ds);
void applySort(const DataStore& ds);
}  // namespace

// --- RowRef ---------------------------------------------------------------------------------------

Value RowRef::operator[](const QString& column) const { return m_ds.getItem(m_row, column, m_buf); }
QString RowRef::str(const QString& column) const { return (*this)[column].toString(); }
Decimal RowRef::dec(const QString& column) const { return (*this)[column].toDecimal(); }
long long RowRef::num(const QString& column) const { return (*this)[column].toInt(); }
bool RowRef::isNull(const QString& column) const { return (*this)[column].isNull(); }

// --- Definition -----------------------------------------------------------------------------------

DataStore::DataStore(QObject* parent) : QObject(parent), m_d(std::make_unique<Private>()) {}

DataStore::DataStore(const QString& viewName, QObject* parent) : DataStore(parent) {
    setDataObject(viewName);
}

DataStore::~DataStore() = default;

bool DataStore::setDataObject(const QString& viewName) {
    QString why;
    auto def = ViewRegistry::instance().find(viewName, &why);
    if (!def) {
        m_lastError = why.isEmpty() ? QStringLiteral("数据视图 %1 不存在").arg(viewName)
                                    : QStringLiteral("数据视图 %1 定义有误: %2").arg(viewName, why);
        return false;
    }
    setDefinition(std::move(def));
    return true;
}

void DataStore::setDefinition(std::shared_ptr<const ViewDef> def) {
    for (auto& b : m_d->buf) b.clear();
    m_d->asRead = false;
    m_rowsUnread = false;
    m_def = std::move(def);
    const int ncol = m_def ? int(m_def->columns.size()) : 0;
    if (!m_d->pool || m_d->pool->columns() != ncol) m_d->pool = std::make_unique<RowPool>(ncol);
    m_d->colIndex.clear();
    m_d->conv.clear();
    m_d->scale.clear();
    m_d->computed.clear();
    m_d->texts.clear();
    m_d->argValues.clear();
    m_d->filterPred = nullptr;
    m_d->filterExpr = Expression();
    m_d->filterIsExpr = false;
    m_d->filterBinds.clear();
    m_d->sortCmp = nullptr;
    m_d->sortKeys.clear();
    m_d->sortIsByKeys = false;
    m_d->select.clear();
    m_d->updateTable.clear();
    if (m_def) {
        m_d->select = m_def->select;
        m_d->updateTable = m_def->updateTable;
        for (int i = 0; i < m_def->columns.size(); ++i) {
            const ViewColumn& c = m_def->columns[i];
            m_d->colIndex.insert(c.name.toLower(), i);
            m_d->conv.append(convOf(c.type));
            m_d->scale.append(c.type.scale);
        }
        for (const ComputedField& f : m_def->computed)
            m_d->computed.insert(f.name.toLower(), Expression::parse(f.expression));
        for (const ViewArg& a : m_def->args) m_d->argValues.insert(a.name, Value());
        if (!m_def->filter.isEmpty()) setFilter(m_def->filter);
        if (!m_def->sort.isEmpty()) setSort(m_def->sort);
    }
    emit definitionChanged();
    emit reset_();
}

QString DataStore::dataObject() const { return m_def ? m_def->name : QString(); }

// --- Retrieval ------------------------------------------------------------------------------------

namespace {

// The statement with `:name` and `?` markers replaced by bound positions.
bool bindStatement(const QString& select, const QList<ViewArg>& defArgs, const QList<Values>& args,
                   QString& sql, Values& binds, QString& error) {
    const QList<SqlMarker> markers = findSqlMarkers(select);
    sql.clear();
    binds.clear();
    qsizetype last = 0;
    qsizetype positional = defArgs.size();
    auto converted = [](const ColumnType& t, const Value& v) {
        auto c = convertTo(t, v);
        return c ? *c : v;
    };
    for (const SqlMarker& m : markers) {
        sql += QStringView(select).mid(last, m.pos - last);
        last = m.pos + m.length;
        if (m.name.isEmpty()) {
            if (positional >= args.size()) {
                error = QStringLiteral("检索参数不足: 语句中的第 %1 个 ? 没有值")
                            .arg(positional - defArgs.size() + 1);
                return false;
            }
            const Values& vs = args[positional++];
            binds << (vs.isEmpty() ? Value() : vs.first());
            sql += u'?';
            continue;
        }
        qsizetype idx = -1;
        for (qsizetype i = 0; i < defArgs.size(); ++i)
            if (defArgs[i].name == m.name) idx = i;
        if (idx < 0) {
            error = QStringLiteral("检索参数 :%1 没有定义").arg(m.name);
            return false;
        }
        if (idx >= args.size()) {
            error = QStringLiteral("缺少检索参数 %1").arg(m.name);
            return false;
        }
        const ViewArg& a = defArgs[idx];
        const Values& vs = args[idx];
        if (!a.list) {
            binds << converted(a.type, vs.isEmpty() ? Value() : vs.first());
            sql += u'?';
            continue;
        }
        // "IN (:list)" keeps its parentheses; "IN :list" gets them.
        auto prevChar = [&]() {
            qsizetype i = m.pos - 1;
            while (i >= 0 && select[i].isSpace()) --i;
            return i >= 0 ? select[i] : QChar();
        };
        auto nextChar = [&]() {
            qsizetype i = m.pos + m.length;
            while (i < select.size() && select[i].isSpace()) ++i;
            return i < select.size() ? select[i] : QChar();
        };
        const bool wrapped = prevChar() == u'(' && nextChar() == u')';
        QStringList marks;
        for (const Value& v : vs) {
            marks << QStringLiteral("?");
            binds << converted(a.type, v);
        }
        QString list = marks.isEmpty() ? QStringLiteral("NULL") : marks.join(QStringLiteral(", "));
        sql += wrapped ? list : u'(' + list + u')';
    }
    sql += QStringView(select).mid(last);
    return true;
}

}  // namespace

Value DataStore::argument(const QString& name) const { return m_d->argValues.value(name.toLower()); }

long DataStore::retrieve(const Values& args) {
    QList<Values> lists;
    lists.reserve(args.size());
    for (const Value& v : args) lists.append(Values{v});
    return retrieveLists(lists);
}

long DataStore::retrieveLists(const QList<Values>& args) {
    // The rows shown read again: those of the same statement and arguments, as read.
    const bool same =
        m_keepsShownRows && isRetrieved() && !m_rowsUnread && m_d->readArgs == args && !hasChanges();
    return readRows(args, same);
}

long DataStore::retrieveKeeping(const Values& args) {
    QList<Values> lists;
    lists.reserve(args.size());
    for (const Value& v : args) lists.append(Values{v});
    return readRows(lists, true);
}

long DataStore::retrieveAgain() {
    if (!m_d->asRead) return -1;
    return readRows(QList<Values>(m_d->readArgs), true);
}

long DataStore::readRows(const QList<Values>& args, bool keepOnFailure) {
    // The rows replaced leave the buffers at once; those of the primary buffer lend their room to the rows
    // read, the others give theirs back while the server works on the SELECT.
    RowList old[3];
    if (!keepOnFailure) {
        for (int b = 0; b < 3; ++b) old[b].swap(m_d->buf[b]);
        m_lastErrorRow = 0;  // the rows it named are gone
        m_lastErrorColumn.clear();
        m_d->asRead = false;
    }
    auto fail = [&](const QString& why, long code = -1, bool ofDatabase = false) {
        m_lastError = why;
        m_lastSqlCode = code;
        m_readFailed = true;
        // A read that met the connection gone is run again once it has been made again.
        const FailureKind kind = ofDatabase ? m_tr->failure().kind : FailureKind::None;
        if (kind == FailureKind::ConnectionLost || kind == FailureKind::Unreachable) {
            m_d->asRead = true;
            m_d->readArgs = args;
            m_d->readTr = m_tr;
            m_d->readOn = m_tr->connectionNumber();
        } else {
            m_d->asRead = false;
        }
        if (keepOnFailure) return -1L;
        for (auto& b : m_d->buf) b.clear();
        m_rowsUnread = true;
        emit reset_();
        return -1L;
    };
    if (!m_def) return fail(QStringLiteral("没有数据视图定义"));
    if (!m_tr || !m_tr->isConnected())
        return fail(QStringLiteral("数据视图 %1 没有连接的事务对象").arg(m_def->name));
    if (m_d->select.isEmpty()) return fail(QStringLiteral("数据视图 %1 没有检索语句").arg(m_def->name));
    QString sql;
    Values binds;
    QString err;
    if (!bindStatement(m_d->select, m_def->args, args, sql, binds, err)) return fail(err);
    for (qsizetype i = 0; i < m_def->args.size(); ++i)
        m_d->argValues.insert(m_def->args[i].name,
                              (i < args.size() && !args[i].isEmpty()) ? args[i].first() : Value());

    auto cursor = m_tr->declare(sql, binds, [&old] {
        old[int(Buffer::Filter)].clear();
        old[int(Buffer::Delete)].clear();
    });
    if (m_tr->sqlcode != 0) return fail(m_tr->sqlerrtext, m_tr->sqlcode, true);
    const int ncol = int(m_def->columns.size());
    if (cursor->columnCount() != ncol) {
        const int got = cursor->columnCount();
        cursor->close();
        return fail(
            QStringLiteral("检索语句返回 %1 列, 数据视图 %2 有 %3 列").arg(got).arg(m_def->name).arg(ncol));
    }

    // Values come in their columns' forms where they can: a row that does is not converted.
    std::vector<ColumnForm> forms(static_cast<size_t>(ncol));
    for (int c = 0; c < ncol; ++c) {
        ColumnForm& f = forms[size_t(c)];
        switch (m_d->conv[c]) {
            case Conv::Text:
                f.kind = ColumnForm::Text;
                break;
            case Conv::Int:
                f.kind = ColumnForm::Integer;
                break;
            case Conv::DecFixed:
                f.kind = ColumnForm::Decimal;
                f.places = m_d->scale[c];
                break;
            case Conv::DecFree:
                f.kind = ColumnForm::Decimal;
                break;
        }
    }
    cursor->setForms(std::move(forms));

    // The rows are read into place: over the values of the rows they replace, then into new room. A read
    // that must keep the rows on failure reads into new room only.
    RowList rows;
    rows.swap(old[int(Buffer::Primary)]);
    if (const long n = cursor->remaining(); n > long(rows.size())) rows.reserve(size_t(n));
    const Conv* conv = m_d->conv.constData();
    const int* scale = m_d->scale.constData();
    RowPool& pool = *m_d->pool;
    size_t n = 0, aheadAt = rows.size();
    long code;
    for (;; ++n) {
        Value* out;
        if (n == rows.size()) {
            // A long read of rows not counted before grows its list in large steps of mapped room, of
            // which only what its rows fill is touched.
            if (n == rows.capacity() && n >= kLongRead)
                rows.reserve(std::max(n * 8, kLongListBytes / sizeof(RowData)));
            if (n == aheadAt) aheadAt = writeListInAhead(rows, n);
            // A new row's values are made as they are read, not made null first.
            out = rows.emplace_back(pool, RowValues::Unmade{}).v.data();
            code = cursor->fetchInto(out);
        } else {
            RowData& r = rows[n];
            r.mods.reset();
            r.state = ItemStatus::NotModified;
            r.selected = false;
            out = r.v.data();
            code = cursor->fetch(out);
        }
        if (code != 0) break;
        if (!cursor->formed())
            for (int c = 0; c < ncol; ++c) convertFetched(conv[c], scale[c], out[c]);
    }
    rows.erase(rows.begin() + std::ptrdiff_t(n), rows.end());  // the rows replaced beyond those read
    cursor->close();
    if (code != 100) return fail(m_tr->sqlerrtext, code, true);
    if (keepOnFailure) {
        for (auto& b : m_d->buf) b.clear();
        m_lastErrorRow = 0;
        m_lastErrorColumn.clear();
    }
    m_d->rows(Buffer::Primary) = std::move(rows);
    m_d->asRead = true;
    m_d->readArgs = args;
    m_d->readTr = m_tr;
    m_d->readOn = m_tr->connectionNumber();
    m_tr->sqlcode = 0;
    m_tr->sqlnrows = rowCount();
    m_lastError.clear();
    m_lastSqlCode = 0;
    m_readFailed = false;
    m_rowsUnread = false;

    if (m_d->filterPred || m_d->filterIsExpr) applyFilter(*this);
    if (m_d->sortCmp || m_d->sortIsByKeys) applySort(*this);
    emit reset_();
    return rowCount();
}

bool DataStore::isRetrieved() const { return m_d->asRead && m_tr && m_tr == m_d->readTr; }

bool DataStore::readOnGoneConnection() const {
    return isRetrieved() && m_tr->isConnected() && m_tr->connectionNumber() != m_d->readOn;
}

bool DataStore::hasChanges() const {
    if (!m_d->rows(Buffer::Delete).empty()) return true;
    for (Buffer b : {Buffer::Primary, Buffer::Filter})
        for (const RowData& r : m_d->rows(b))
            if (r.state != ItemStatus::NotModified) return true;
    return false;
}

QString DataStore::sqlSelect() const { return m_d->select; }

bool DataStore::setSqlSelect(const QString& sql) {
    const QString s = sql.trimmed();
    static const QRegularExpression head(QStringLiteral("^\\(?\\s*(select|with)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!m_def || !head.match(s).hasMatch()) {
        m_lastError = QStringLiteral("无效的检索语句");
        return false;
    }
    for (const SqlMarker& m : findSqlMarkers(s)) {
        if (m.name.isEmpty()) continue;
        bool known = false;
        for (const ViewArg& a : m_def->args) known = known || a.name == m.name;
        if (!known) {
            m_lastError = QStringLiteral("检索参数 :%1 没有定义").arg(m.name);
            return false;
        }
    }
    if (s != m_d->select) m_d->asRead = false;  // the rows are no longer what the statement reads
    m_d->select = s;
    if (m_def->updateFollowsFrom) {
        const QString t = sqlFromTable(s);
        if (!t.isEmpty()) m_d->updateTable = t;
    }
    return true;
}

QString DataStore::updateTable() const { return m_d->updateTable; }
void DataStore::setUpdateTable(const QString& table) { m_d->updateTable = table.trimmed().toLower(); }
void DataStore::setRowUpdateTable(RowTable tableOf) { m_d->rowTable = std::move(tableOf); }

// --- Rows -----------------------------------------------------------------------------------------

long DataStore::rowCount() const { return long(m_d->rows(Buffer::Primary).size()); }
long DataStore::filteredCount() const { return long(m_d->rows(Buffer::Filter).size()); }
long DataStore::deletedCount() const { return long(m_d->rows(Buffer::Delete).size()); }

long DataStore::modifiedCount() const {
    long n = 0;
    for (Buffer b : {Buffer::Primary, Buffer::Filter})
        for (const RowData& r : m_d->rows(b))
            n += (r.state == ItemStatus::DataModified || r.state == ItemStatus::NewModified) ? 1 : 0;
    return n;
}

long DataStore::insertRow(long row) {
    if (!m_def) return -1;
    auto& rows = m_d->rows(Buffer::Primary);
    if (row < 0 || row > long(rows.size()) + 1) return -1;
    if (row == 0) row = long(rows.size()) + 1;
    RowData r;
    r.v = RowValues(*m_d->pool);
    for (qsizetype c = 0; c < m_def->columns.size(); ++c) {
        auto v = convertTo(m_def->columns[c].type, m_def->columns[c].initial);
        if (v) r.v[c] = *v;
    }
    r.state = ItemStatus::New;
    rows.insert(rows.begin() + (row - 1), std::move(r));
    emit rowInserted(row);
    return row;
}

bool DataStore::deleteRow(long row) {
    auto& rows = m_d->rows(Buffer::Primary);
    if (row < 1 || row > long(rows.size())) return false;
    RowData r = std::move(rows[size_t(row - 1)]);
    rows.erase(rows.begin() + (row - 1));
    if (!r.isNew()) {
        r.selected = false;
        m_d->rows(Buffer::Delete).push_back(std::move(r));
    }
    emit rowDeleted(row);
    return true;
}

void DataStore::reset() {
    for (auto& b : m_d->buf) b.clear();
    m_d->asRead = false;
    m_rowsUnread = false;
    emit reset_();
}

void DataStore::markUnread() {
    for (auto& b : m_d->buf) b.clear();
    m_d->asRead = false;
    m_rowsUnread = true;
    emit reset_();
}

void DataStore::resetUpdate() {
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        for (RowData& r : m_d->rows(b)) {
            // A new row that was never changed was not written: it stays new, so a later change inserts it.
            if (r.state != ItemStatus::New) r.state = ItemStatus::NotModified;
            r.mods.reset();
        }
    }
    m_d->rows(Buffer::Delete).clear();
}

namespace {

bool validRange(long start, long& end, size_t size) {
    if (end == 0 || end > long(size)) end = long(size);
    return start >= 1 && start <= end && end <= long(size);
}

// Rows for another data store: values in its column types, new there.
bool adaptRows(RowList& rows, const ViewDef* def) {
    for (RowData& r : rows) {
        if (r.v.size() != def->columns.size()) return false;
        for (int c = 0; c < r.v.size(); ++c) {
            auto v = convertTo(def->columns[c].type, r.v[c]);
            if (v) r.v[c] = *v;
        }
        r.mods.reset();
        r.state = ItemStatus::NewModified;
        r.selected = false;
    }
    return true;
}

}  // namespace

bool DataStore::rowsMove(long startRow, long endRow, Buffer from, DataStore* target, long beforeRow,
                         Buffer to) {
    if (!target || !m_def || !target->m_def) return false;
    auto& src = m_d->rows(from);
    if (!validRange(startRow, endRow, src.size())) return false;
    if (target != this && target->m_def->columns.size() != m_def->columns.size()) return false;
    RowList moved(std::make_move_iterator(src.begin() + (startRow - 1)),
                  std::make_move_iterator(src.begin() + endRow));
    src.erase(src.begin() + (startRow - 1), src.begin() + endRow);
    if (target != this) {
        m_d->asRead = false;
        for (RowData& r : moved) r.v = r.v.copyInto(*target->m_d->pool);
        adaptRows(moved, target->m_def.get());
    }
    auto& dst = target->m_d->rows(to);
    if (beforeRow < 1 || beforeRow > long(dst.size())) beforeRow = long(dst.size()) + 1;
    dst.insert(dst.begin() + (beforeRow - 1), std::make_move_iterator(moved.begin()),
               std::make_move_iterator(moved.end()));
    emit reset_();
    if (target != this) emit target->reset_();
    return true;
}

bool DataStore::rowsCopy(long startRow, long endRow, Buffer from, DataStore* target, long beforeRow,
                         Buffer to) const {
    if (!target || !m_def || !target->m_def) return false;
    const auto& src = m_d->rows(from);
    if (!validRange(startRow, endRow, src.size())) return false;
    if (target->m_def->columns.size() != m_def->columns.size()) return false;
    RowList copied;
    copied.reserve(size_t(endRow - startRow + 1));
    for (long i = startRow; i <= endRow; ++i) {
        copied.emplace_back();
        copied.back().v = src[size_t(i - 1)].v.copyInto(*target->m_d->pool);
    }
    adaptRows(copied, target->m_def.get());
    auto& dst = target->m_d->rows(to);
    if (beforeRow < 1 || beforeRow > long(dst.size())) beforeRow = long(dst.size()) + 1;
    dst.insert(dst.begin() + (beforeRow - 1), std::make_move_iterator(copied.begin()),
               std::make_move_iterator(copied.end()));
    emit target->reset_();
    return true;
}

bool DataStore::rowsDiscard(long startRow, long endRow, Buffer buffer) {
    auto& rows = m_d->rows(buffer);
    if (!validRange(startRow, endRow, rows.size())) return false;
    rows.erase(rows.begin() + (startRow - 1), rows.begin() + endRow);
    m_d->asRead = false;
    emit reset_();
    return true;
}

// --- Items ----------------------------------------------------------------------------------------

Value DataStore::getItem(long row, const QString& column, Buffer buffer, bool original) const {
    const RowData* r = m_d->at(row, buffer);
    if (!r) return Value();
    const int c = m_d->column(column);
    if (c >= 0) return original ? r->original()[c] : r->v[c];
    if (const Expression* e = m_d->computedField(column)) {
        StoreContext ctx(*this, buffer, row);
        try {
            return e->evaluate(ctx);
        } catch (const RuntimeError&) {
            return Value();
        }
    }
    return Value();
}

Value DataStore::getItem(long row, int column, Buffer buffer, bool original) const {
    const RowData* r = m_d->at(row, buffer);
    if (!r || column < 1 || column > r->v.size()) return Value();
    return original ? r->original()[column - 1] : r->v[column - 1];
}

const Value& DataStore::item(long row, int column) const {
    static const Value none;
    const RowData* r = m_d->at(row, Buffer::Primary);
    return !r || column < 1 || column > r->v.size() ? none : r->v[column - 1];
}

QString DataStore::getItemString(long row, const QString& column, Buffer buffer) const {
    return getItem(row, column, buffer).toString();
}

Decimal DataStore::getItemDecimal(long row, const QString& column, Buffer buffer) const {
    return getItem(row, column, buffer).toDecimal();
}

long long DataStore::getItemNumber(long row, const QString& column, Buffer buffer) const {
    return getItem(row, column, buffer).toInt();
}

int DataStore::setItem(long row, const QString& column, const Value& value, Buffer buffer) {
    const int c = m_d->column(column);
    if (c < 0) {
        m_lastError = QStringLiteral("列名不存在: %1").arg(column);
        return -1;
    }
    return setItem(row, c + 1, value, buffer);
}

int DataStore::setItem(long row, int column, const Value& value, Buffer buffer) {
    RowData* r = m_d->at(row, buffer);
    if (!r || !m_def || column < 1 || column > r->v.size()) return -1;
    const int c = column - 1;
    auto v = convertTo(m_def->columns[c].type, value);
    if (!v) {
        m_lastError = QStringLiteral("%1 不是列 %2 的有效值").arg(value.toString(), m_def->columns[c].name);
        return -1;
    }
    const Value& cur = std::as_const(r->v)[c];
    // Same value of the same kind (decimal scale included): nothing changes.
    if (identical(cur, *v)) return 1;
    RowMods& mods = r->ensureMods();  // before the write: the originals share the values until then
    r->v[c] = std::move(*v);
    mods.flags.setBit(c);
    if (r->state == ItemStatus::NotModified)
        r->state = ItemStatus::DataModified;
    else if (r->state == ItemStatus::New)
        r->state = ItemStatus::NewModified;
    if (buffer == Buffer::Primary) emit itemChanged(row, c);
    return 1;
}

ItemStatus DataStore::getItemStatus(long row, const QString& column, Buffer buffer) const {
    const RowData* r = m_d->at(row, buffer);
    if (!r) return ItemStatus::NotModified;
    if (column.isEmpty()) return r->state;
    const int c = m_d->column(column);
    if (c < 0) return ItemStatus::NotModified;
    return r->itemModified(c) ? ItemStatus::DataModified : ItemStatus::NotModified;
}

bool DataStore::setItemStatus(long row, const QString& column, Buffer buffer, ItemStatus status) {
    RowData* r = m_d->at(row, buffer);
    if (!r) return false;
    if (!column.isEmpty()) {
        const int c = m_d->column(column);
        if (c < 0) return false;
        if (status == ItemStatus::NotModified) {
            if (r->mods) {
                r->mods->flags.clearBit(c);
                if (!r->isNew()) r->mods->orig[c] = r->v[c];
                if (r->state == ItemStatus::DataModified && r->mods->flags.count(true) == 0)
                    r->state = ItemStatus::NotModified;
            }
            return true;
        }
        if (status == ItemStatus::DataModified) {
            r->ensureMods().flags.setBit(c);
            if (r->state == ItemStatus::NotModified)
                r->state = ItemStatus::DataModified;
            else if (r->state == ItemStatus::New)
                r->state = ItemStatus::NewModified;
            return true;
        }
        return false;  // an item is modified or not; new is a row status
    }
    switch (status) {
        case ItemStatus::NotModified:
            r->mods.reset();
            r->state = ItemStatus::NotModified;
            return true;
        case ItemStatus::DataModified: {
            const bool wasNew = r->isNew();
            RowMods& m = r->ensureMods();
            if (wasNew) m.orig = r->v.toList();
            m.flags.fill(true);
            r->state = ItemStatus::DataModified;
            return true;
        }
        case ItemStatus::New:
        case ItemStatus::NewModified:
            if (r->mods) r->mods->flags.fill(false);
            r->state = status;
            return true;
    }
    return false;
}

int DataStore::columnCount() const { return m_def ? int(m_def->columns.size()) : 0; }

QStringList DataStore::columnNames() const {
    QStringList out;
    if (m_def)
        for (const ViewColumn& c : m_def->columns) out << c.name;
    return out;
}

ColumnType DataStore::columnType(const QString& column) const {
    const int c = m_d->column(column);
    return (c >= 0 && m_def) ? m_def->columns[c].type : ColumnType();
}

// --- Find, filter, sort ---------------------------------------------------------------------------

long DataStore::find(const Predicate& pred, long start, long end) const {
    if (!pred || start < 1) return -1;
    const long n = rowCount();
    if (end == 0 || end > n) end = n;
    if (end >= start) {
        for (long r = start; r <= end; ++r)
            if (pred(RowRef(*this, r))) return r;
        return 0;
    }
    // Backwards from start (or from the last row when start lies beyond it).
    for (long r = std::min(start, n); r >= std::max(end, 1L); --r)
        if (pred(RowRef(*this, r))) return r;
    return 0;
}

long DataStore::find(const QString& expression, const Values& binds, long start, long end) const {
    Expression e = Expression::parse(expression);
    if (!e.isValid() || !unknownColumn(*this, e).isEmpty()) return -1;
    const StoreContext ctx(*this, Buffer::Primary, 0, &binds);
    return find([&](const RowRef& r) { return testRow(e, ctx, r.row()); }, start, end);
}

void DataStore::setFilter(Predicate pred) {
    m_d->filterPred = std::move(pred);
    m_d->filterIsExpr = false;
    m_d->filterExpr = Expression();
    m_d->filterBinds.clear();
}

bool DataStore::setFilter(const QString& expression, const Values& binds) {
    if (expression.trimmed().isEmpty()) {
        setFilter(Predicate());
        return true;
    }
    Expression e = Expression::parse(expression);
    if (!e.isValid()) {
        m_lastError = e.error();
        return false;
    }
    if (const QString u = unknownColumn(*this, e); !u.isEmpty()) {
        m_lastError = QStringLiteral("列名不存在: %1").arg(u);
        return false;
    }
    m_d->filterPred = nullptr;
    m_d->filterExpr = std::move(e);
    m_d->filterBinds = binds;
    m_d->filterIsExpr = true;
    return true;
}

namespace {

void applyFilter(const DataStore& ds) {
    DataStore::Private* m_d = ds.d();
    auto& prim = m_d->rows(Buffer::Primary);
    auto& filt = m_d->rows(Buffer::Filter);
    const StoreContext primCtx(ds, Buffer::Primary, 0, &m_d->filterBinds);
    const StoreContext filtCtx(ds, Buffer::Filter, 0, &m_d->filterBinds);
    auto passes = [&](Buffer b, long row) {
        if (m_d->filterIsExpr) return testRow(m_d->filterExpr, b == Buffer::Primary ? primCtx : filtCtx, row);
        if (m_d->filterPred) return m_d->filterPred(RowRef(ds, row, b));
        return true;
    };
    std::vector<char> keepP(prim.size()), keepF(filt.size());
    for (size_t i = 0; i < prim.size(); ++i) keepP[i] = passes(Buffer::Primary, long(i + 1));
    for (size_t i = 0; i < filt.size(); ++i) keepF[i] = passes(Buffer::Filter, long(i + 1));
    RowList newP, newF;
    newP.reserve(prim.size() + filt.size());
    for (size_t i = 0; i < prim.size(); ++i) (keepP[i] ? newP : newF).push_back(std::move(prim[i]));
    for (size_t i = 0; i < filt.size(); ++i) (keepF[i] ? newP : newF).push_back(std::move(filt[i]));
    prim = std::move(newP);
    filt = std::move(newF);
}

}  // namespace

int DataStore::filter() {
    applyFilter(*this);
    emit reset_();
    return 1;
}

void DataStore::setSort(Comparator cmp) {
    m_d->sortCmp = std::move(cmp);
    m_d->sortKeys.clear();
    m_d->sortIsByKeys = false;
}

bool DataStore::setSort(const QString& order) {
    QList<SortKey> keys;
    for (const QString& term : order.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = term.simplified().split(u' ');
        if (parts.isEmpty() || parts.size() > 2) return false;
        SortKey k;
        if (parts.size() == 2) {
            const QString dir = parts[1].toLower();
            if (dir == u"d" || dir == u"desc")
                k.descending = true;
            else if (dir != u"a" && dir != u"asc")
                return false;
        }
        const QString name = parts[0].toLower();
        if (name.startsWith(u'#')) {
            bool ok = false;
            const int n = name.mid(1).toInt(&ok);
            if (!ok || n < 1 || n > columnCount()) return false;
            k.column = n - 1;
        } else if ((k.column = m_d->column(name)) < 0) {
            if (!m_d->computedField(name)) return false;
            k.computed = name;
        }
        keys.append(k);
    }
    m_d->sortCmp = nullptr;
    m_d->sortKeys = keys;
    m_d->sortIsByKeys = !keys.isEmpty();
    return true;
}

namespace {

void applySort(const DataStore& ds) {
    DataStore::Private* m_d = ds.d();
    auto& rows = m_d->rows(Buffer::Primary);
    const size_t n = rows.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    if (m_d->sortIsByKeys) {
        const QList<SortKey>& keys = m_d->sortKeys;
        // Computed keys are evaluated once per row, before sorting.
        std::vector<Values> computed;
        bool anyComputed = false;
        for (const SortKey& k : keys) anyComputed = anyComputed || k.column < 0;
        if (anyComputed) {
            computed.resize(n);
            for (size_t i = 0; i < n; ++i)
                for (const SortKey& k : keys)
                    computed[i].append(k.column < 0 ? ds.getItem(long(i + 1), k.computed) : Value());
        }
        const Value empty{QString()};
        const auto key = [&](const Value& v) -> const Value& {
            return m_d->nullSortsAsEmpty && v.isNull() ? empty : v;
        };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            for (qsizetype i = 0; i < keys.size(); ++i) {
                const SortKey& k = keys[i];
                const Value& va = key(k.column >= 0 ? std::as_const(rows[a].v)[k.column] : computed[a][i]);
                const Value& vb = key(k.column >= 0 ? std::as_const(rows[b].v)[k.column] : computed[b][i]);
                // Texts sort as the users read them (GBK order), as the views' ORDER BY does.
                const int c = va.isText() && vb.isText() ? gbk::compare(va.toString(), vb.toString())
                                                         : Value::compare(va, vb);
                if (c != 0) return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    } else if (m_d->sortCmp) {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return m_d->sortCmp(RowRef(ds, long(a + 1)), RowRef(ds, long(b + 1)));
        });
    } else {
        return;
    }
    RowList sorted;
    sorted.reserve(n);
    for (size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

}  // namespace

int DataStore::sort() {
    applySort(*this);
    emit reset_();
    return 1;
}

void DataStore::setNullSortsAsEmpty(bool on) { m_d->nullSortsAsEmpty = on; }

// --- Selection ------------------------------------------------------------------------------------

bool DataStore::selectRow(long row, bool on) {
    auto& rows = m_d->rows(Buffer::Primary);
    if (row == 0) {
        for (RowData& r : rows) r.selected = on;
        return true;
    }
    RowData* r = m_d->at(row, Buffer::Primary);
    if (!r) return false;
    r->selected = on;
    return true;
}

bool DataStore::isSelected(long row) const {
    const RowData* r = m_d->at(row, Buffer::Primary);
    return r && r->selected;
}

long DataStore::getSelectedRow(long after) const {
    const auto& rows = m_d->rows(Buffer::Primary);
    for (long r = std::max(after, 0L) + 1; r <= long(rows.size()); ++r)
        if (rows[size_t(r - 1)].selected) return r;
    return 0;
}

// --- Writing --------------------------------------------------------------------------------------

int DataStore::update(bool resetFlags) {
    try {
        return writeRows(resetFlags);
    } catch (const RuntimeError& e) {  // a column name of a hand-made definition that is no identifier
        m_lastError = e.text();
        m_lastSqlCode = -1;
        return -1;
    }
}

QString DataStore::rowChangedMessage() {
    return QStringLiteral("该记录已被其他工作站修改，数据已重新读取，请核对后再修改!!!");
}

QString DataStore::fieldName(const QString& column) const {
    const int c = m_d->column(column);
    if (!m_def || c < 0) return column;
    const ViewColumn& col = m_def->columns[c];
    QString object, design = col.heading;
    if (m_def->layout.kind == ViewLayout::Form) {
        // The label that stands before the field.
        for (const QList<FormCell>& cells : m_def->layout.form.rows)
            for (qsizetype i = 1; i < cells.size(); ++i)
                if (cells[i].kind == FormCell::Field && cells[i].name == col.name &&
                    cells[i - 1].kind == FormCell::Label) {
                    object = cells[i - 1].name;
                    design = cells[i - 1].text;
                }
    }
    if (object.isEmpty())
        object = m_def->layout.grid.headingObject.value(col.name, col.name + QStringLiteral("_t"));
    // The text as the window shows it, else as the definition gives it (a window may blank a label).
    QString name = pelmo::fieldName(text(object));
    if (name.isEmpty()) name = pelmo::fieldName(design);
    return name.isEmpty() ? col.name : name;
}

QString DataStore::checkValue(const QString& column, const Value& value) const {
    const int c = m_d->column(column);
    if (!m_def || c < 0) return QString();
    const ViewColumn& col = m_def->columns[c];
    // A typed text also keeps to the edit's limit where the table's column holds more.
    ColumnType type = col.checkedType();
    if (type.kind == ColumnType::Varchar && col.edit.limit > 0 &&
        (type.length <= 0 || col.edit.limit < type.length))
        type.length = col.edit.limit;
    return checkItem(type, col.check, value, fieldName(col.name));
}

int DataStore::writeRows(bool resetFlags) {
    m_rowChanged = false;
    m_lastErrorRow = 0;
    m_lastErrorColumn.clear();
    auto fail = [&](const QString& why, long code = -1) {
        m_lastError = why;
        m_lastSqlCode = code;
        return -1;
    };
    if (!m_def) return fail(QStringLiteral("没有数据视图定义"));
    if (!m_tr || !m_tr->isConnected())
        return fail(QStringLiteral("数据视图 %1 没有连接的事务对象").arg(m_def->name));
    const QString table = m_d->updateTable;
    if (table.isEmpty()) return fail(QStringLiteral("数据视图 %1 不能更新").arg(m_def->name));
    if (!isSafeIdentifier(table)) return fail(QStringLiteral("非法的表名: %1").arg(table.left(64)));

    const QList<ViewColumn>& cols = m_def->columns;
    QList<int> keys;
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].key) keys << c;
    QString badTable;
    auto tableOf = [&](const RowData& r) {
        const QString t = m_d->rowTable ? m_d->rowTable(r.originalList()).trimmed().toLower() : QString();
        if (t.isEmpty()) return table;
        if (!isSafeIdentifier(t)) badTable = t;
        return t;
    };
    auto written = [&](int c) { return (cols[c].updatable || cols[c].key) && !cols[c].dbName.isEmpty(); };

    // What reaches the table fits it and passes the view's checks, on every backend alike.
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        long n = 0;
        for (const RowData& r : m_d->rows(b)) {
            ++n;
            if (r.state != ItemStatus::DataModified && r.state != ItemStatus::NewModified) continue;
            for (int c = 0; c < cols.size(); ++c) {
                if (!written(c) || (r.state == ItemStatus::DataModified && !r.itemModified(c))) continue;
                const QString why =
                    checkItem(cols[c].checkedType(), cols[c].check, r.v[c], fieldName(cols[c].name));
                if (why.isEmpty()) continue;
                m_lastErrorRow = b == Buffer::Primary ? n : 0;
                m_lastErrorColumn = cols[c].name;
                return fail(why);
            }
        }
    }

    struct Stmt {
        QString sql;
        Values binds;
        bool byKey;  // must meet exactly one row
    };
    std::vector<Stmt> stmts;
    // The row as it was read: its key, and the columns the statement writes as they were then.
    auto where = [&](const Value* orig, const QList<int>& compared, Stmt& s) {
        QStringList conds;
        auto cond = [&](int c) {
            const QString col = Transaction::ident(cols[c].dbName);
            if (orig[c].isNull()) {
                conds << col + QStringLiteral(" IS NULL");
            } else {
                conds << col + QStringLiteral(" = ?");
                s.binds << orig[c];
            }
        };
        for (int k : keys) cond(k);
        for (int c : compared)
            if (!cols[c].key && cols[c].type.kind != ColumnType::Blob) cond(c);
        s.sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    };

    QList<int> updatable;
    for (int c = 0; c < cols.size(); ++c)
        if (cols[c].updatable && !cols[c].dbName.isEmpty()) updatable << c;
    for (const RowData& r : m_d->rows(Buffer::Delete)) {
        if (r.isNew()) continue;
        if (keys.isEmpty())
            return fail(QStringLiteral("数据视图 %1 没有关键字列, 不能删除").arg(m_def->name));
        Stmt s{QStringLiteral("DELETE FROM ") + tableOf(r), {}, true};
        where(r.original(), updatable, s);
        stmts.push_back(std::move(s));
    }
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        for (const RowData& r : m_d->rows(b)) {
            if (r.state != ItemStatus::DataModified) continue;
            Stmt s{QStringLiteral("UPDATE ") + tableOf(r) + QStringLiteral(" SET "), {}, true};
            QStringList sets;
            QList<int> set;
            for (int c = 0; c < cols.size(); ++c) {
                if (!cols[c].updatable || !r.itemModified(c)) continue;
                sets << Transaction::ident(cols[c].dbName) + QStringLiteral(" = ?");
                s.binds << r.v[c];
                set << c;
            }
            if (sets.isEmpty()) continue;
            if (keys.isEmpty())
                return fail(QStringLiteral("数据视图 %1 没有关键字列, 不能修改").arg(m_def->name));
            s.sql += sets.join(QStringLiteral(", "));
            where(r.original(), set, s);
            stmts.push_back(std::move(s));
        }
    }
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        for (const RowData& r : m_d->rows(b)) {
            if (r.state != ItemStatus::NewModified) continue;
            // Columns left null and untouched are not named, so the table's defaults apply.
            QStringList names, marks;
            Stmt s{QString(), {}, false};
            for (int pass = 0; pass < 2 && names.isEmpty(); ++pass) {
                for (int c = 0; c < cols.size(); ++c) {
                    if (!written(c)) continue;
                    if (pass == 0 && r.v[c].isNull() && !r.itemModified(c)) continue;
                    names << Transaction::ident(cols[c].dbName);
                    marks << QStringLiteral("?");
                    s.binds << r.v[c];
                }
            }
            if (names.isEmpty()) return fail(QStringLiteral("数据视图 %1 没有可更新的列").arg(m_def->name));
            s.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(tableOf(r), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            stmts.push_back(std::move(s));
        }
    }

    if (!badTable.isEmpty()) return fail(QStringLiteral("非法的表名: %1").arg(badTable.left(64)));
    for (const Stmt& s : stmts) {
        const long code = m_tr->execute(s.sql, s.binds);
        if (code == -1) return fail(m_tr->sqlerrtext, code);
        if (!s.byKey) continue;
        if (code == 100 || m_tr->sqlnrows == 0) {
            // Changed or deleted by another workstation since it was read.
            fail(rowChangedMessage(), 100);
            m_rowChanged = true;
            return kRowChanged;
        }
        if (m_tr->sqlnrows != 1)
            return fail(QStringLiteral("数据视图 %1 的关键字在表 %2 中不唯一: 一次修改了 %3 行")
                            .arg(m_def->name, table)
                            .arg(m_tr->sqlnrows));
    }
    m_lastError.clear();
    m_lastSqlCode = 0;
    if (resetFlags) resetUpdate();
    return 1;
}

// --- Files ----------------------------------------------------------------------------------------

long DataStore::importFile(const QString& path, long startRow, long endRow, int startColumn) {
    QString text;
    if (!readTextFile(path, text)) {
        m_lastError = QStringLiteral("文件 %1 不能读取").arg(path);
        return -4;
    }
    return importString(text, startRow, endRow, startColumn);
}

namespace {

// A field of a tab-separated line: quotes around it are taken off ("" inside is one quote).
QString unquote(const QString& f) {
    if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"'))
        return f.mid(1, f.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return f;
}

}  // namespace

long DataStore::importString(const QString& text, long startRow, long endRow, int startColumn) {
    if (!m_def) return -1;
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (startRow < 1) startRow = 1;
    if (endRow <= 0 || endRow > lines.size()) endRow = long(lines.size());
    if (startColumn < 1) startColumn = 1;
    const QList<ViewColumn>& cols = m_def->columns;

    // All or nothing: rows are built first and added only when every line is good.
    RowList rows;
    for (long ln = startRow; ln <= endRow; ++ln) {
        QString line = lines[ln - 1];
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const QStringList fields = line.split(u'\t');
        if (startColumn - 1 + fields.size() > cols.size()) {
            m_lastError = QStringLiteral("第 %1 行有 %2 个字段, 多于数据视图的列").arg(ln).arg(fields.size());
            return -2;
        }
        RowData r;
        r.state = ItemStatus::NewModified;
        r.v = RowValues(*m_d->pool);
        for (qsizetype c = 0; c < cols.size(); ++c) {
            auto v = convertTo(cols[c].type, cols[c].initial);
            if (v) r.v[c] = *v;
        }
        RowMods& mods = r.ensureMods();
        for (int i = 0; i < fields.size(); ++i) {
            const int c = startColumn - 1 + i;
            const QString f = unquote(fields[i]);
            auto v = convertTo(cols[c].type, Value(f));
            if (!v) {
                m_lastError = QStringLiteral("第 %1 行第 %2 个字段 \"%3\" 不是列 %4 的有效值")
                                  .arg(ln)
                                  .arg(i + 1)
                                  .arg(f, cols[c].name);
                return -3;
            }
            r.v[c] = *v;
            mods.flags.setBit(c);
        }
        rows.push_back(std::move(r));
    }
    if (rows.empty()) {
        m_lastError = QStringLiteral("没有导入任何行");
        return -1;
    }
    auto& prim = m_d->rows(Buffer::Primary);
    const long n = long(rows.size());
    prim.insert(prim.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_lastError.clear();
    emit reset_();
    return n;
}

namespace {

QString csvField(const QString& s) {
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r')) return s;
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString textField(const QString& s) {
    QString t = s;
    t.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return t;
}

}  // namespace

int DataStore::saveAs(const QString& path, SaveAsType type, bool headings, bool gbk, QString* error) const {
    if (!m_def) {
        if (error) *error = QStringLiteral("数据视图没有定义，文件 %1 没有写入!!!").arg(path);
        return -1;
    }
    const QList<ViewColumn>& cols = m_def->columns;
    const auto& rows = m_d->rows(Buffer::Primary);
    QStringList heads;
    for (const ViewColumn& c : cols) {
        QString obj = m_def->layout.grid.headingObject.value(c.name, c.name + QStringLiteral("_t"));
        QString h = text(obj);
        heads << (h.isEmpty() ? (c.heading.isEmpty() ? c.name : c.heading) : h);
    }

    // A figure shown in the general format is written as it reads (12, not 12.0).
    QList<bool> general;
    for (const ViewColumn& c : cols)
        general << (c.format.trimmed().compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0);
    auto asShown = [&](const RowValues& v) {
        Values out = v.toList();
        for (qsizetype i = 0; i < out.size() && i < general.size(); ++i)
            if (general[i] && out[i].type() == Value::Type::Dec)
                out[i] = Value(out[i].toDecimal().normalized());
        return out;
    };

    if (type == SaveAsType::Excel) {
        QList<Values> sheet;
        if (headings) {
            Values head;
            for (const QString& h : heads) head << Value(h);
            sheet << head;
        }
        for (const RowData& r : rows) sheet << asShown(r.v);
        return XlsxWriter::write(path, xlsxSheetName(dataObject()), sheet, headings ? 1 : 0, {}, error) ? 1
                                                                                                        : -1;
    }

    QString out;
    const bool csv = type == SaveAsType::CSV;
    auto line = [&](const QStringList& fields) {
        QStringList f;
        for (const QString& s : fields) f << (csv ? csvField(s) : textField(s));
        out += f.join(csv ? u',' : u'\t');
        out += QStringLiteral("\r\n");
    };
    if (headings) line(heads);
    for (const RowData& r : rows) {
        QStringList f;
        for (const Value& v : asShown(r.v)) f << v.toString();
        line(f);
    }
    QByteArray bytes;
    if (csv)
        bytes = QByteArray("\xEF\xBB\xBF") + out.toUtf8();  // so spreadsheet programs read it as UTF-8
    else
        bytes = gbk ? gbk::encode(out) : out.toUtf8();
    QString reason;
    if (saveFile(path, bytes, &reason)) return 1;
    if (error) *error = notWrittenMessage(path, reason);
    return -1;
}

// --- Text objects ---------------------------------------------------------------------------------

QString DataStore::text(const QString& object) const {
    auto it = m_d->texts.constFind(object.toLower());
    if (it != m_d->texts.constEnd()) return *it;
    return m_def ? m_def->text(object) : QString();
}

bool DataStore::setText(const QString& object, const QString& text) {
    if (!m_def) return false;
    const QString key = object.toLower();
    bool known = m_d->texts.contains(key);
    for (const TextObject& t : m_def->texts) known = known || t.name.compare(key, Qt::CaseInsensitive) == 0;
    if (!known) return false;
    m_d->texts.insert(key, text);
    emit textChanged(object);
    return true;
}

}  // namespace pelmo
