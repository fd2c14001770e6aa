/*
 * Runs a DataStore against a live test database and checks what it reads, holds, writes and
 * exports. The fixture fills and commits four rows of t_item, and a test then retrieves through a
 * view definition, changes rows by setItem, insertRow or deleteRow, calls update() and commits or
 * rolls back on the shared sqlca. Two text forms make states comparable: tableRows() shows what
 * the table holds, and snapshot() what the store holds in its three buffers. update() leaves the
 * transaction open, so the table is compared after the test has ended it. Later tests cover
 * filter, sort and find, rows passed between stores, and import and export.
 */
#include "runtime/core/gbk.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/expression.h"
#include "support/testdb.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <minizip/unzip.h>

using namespace pelmo;
using pelmo::test::DbTest;

namespace {

// The tests lean on the details here. The key is ctbm with cpbh, so '00001' may stand under both
// '01' and '02'. Column numbers follow this order from 1, which makes zwmc column 3. bz is read
// but never written, so a row saved as new shows null there. The initial values give an inserted
// row ctbm "01" and xsdj 0.00, and leave its other columns null. follow_from lets the table
// written change with the FROM of a new select.
const char* kItemView = R"Y(
name: d_item
select: SELECT ctbm, cpbh, zwmc, xsdj, sl, bz FROM t_item WHERE ctbm = :p_ctbm ORDER BY cpbh
args: [p_ctbm char(10)]
columns:
  - {name: ctbm, type: char(10), key: true, heading: 场所, initial: "01"}
  - {name: cpbh, type: char(10), key: true, heading: 编码}
  - zwmc char(40) 名称
  - {name: xsdj, type: decimal(2), heading: 价格, object: t_price, initial: 0}
  - sl long 数量
  - {name: bz, type: char(60), heading: 备注, update: false}
update: {table: t_item, follow_from: true}
)Y";

class DataStoreTest : public DbTest {
protected:
    // Sets up three rows under ctbm '01' and one under '02', so a retrieve of "01" that gives 3
    // also shows that the argument was applied. One bz under '01' is null, in row 2, and the
    // prices have different numbers of places (10.5, 20, 30.25) to show the column's scale at
    // work.
    void SetUp() override {
        DbTest::SetUp();
        // An ASSERT or a skip inside the base SetUp() returns from that function alone, so without
        // this check the lines below would go on with no usable connection.
        if (IsSkipped() || HasFatalFailure()) return;
        QString err;
        def = parseViewDef(QString::fromUtf8(kItemView), QStringLiteral("d_item"), &err);
        ASSERT_TRUE(def) << err.toStdString();
        createTable(QStringLiteral("t_item"));
        exec("INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl, bz) VALUES ('01', '00001', 'A', 10.5, 1, 'x')");
        exec("INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl, bz) VALUES ('01', '00002', 'B', 20, 2, NULL)");
        exec(
            "INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl, bz) VALUES ('01', '00003', 'C', 30.25, 3, 'z')");
        exec("INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl, bz) VALUES ('02', '00001', 'D', 1, 4, NULL)");
        // Committed so that a second connection, as some tests open, sees the rows, and so that a
        // later rollback in a test takes back the test's own changes but not these rows.
        ASSERT_EQ(sqlca.commit(), 0);
        ds.setDefinition(def);
        ds.setTransObject(&sqlca);
    }

    // Makes a table of t_item's shape under another name, for the tests that read from or write to
    // a second table. The numeric(12,2) price and the two-column primary key match what kItemView
    // declares.
    void createTable(const QString& name) {
        exec(QStringLiteral(
                 "CREATE TABLE %1 (ctbm varchar(10) NOT NULL, cpbh varchar(10) NOT NULL, zwmc varchar(40), "
                 "xsdj numeric(12,2), sl integer, bz varchar(60), PRIMARY KEY (ctbm, cpbh))")
                 .arg(name));
        // Makes zwmc unique, which gives the tests an update that the database refuses. Two rows
        // with equal names clash here, so a test that stores repeated names first drops the index
        // by its made-up name, t_item_name for t_item. Nulls do not clash with each other.
        exec(QStringLiteral("CREATE UNIQUE INDEX %1_name ON %1 (zwmc)").arg(name));
    }

    // Rows of t_item, each its ctbm, cpbh, zwmc, xsdj, sl and bz, in one insert.
    void insertItems(const QList<Values>& rows) {
        // ASSERT_EQ returns from this helper alone: after a failed insert the calling test is
        // marked failed but runs on to its next line.
        ASSERT_EQ(sqlca.insertRows(QStringLiteral("t_item"),
                                   {QStringLiteral("ctbm"), QStringLiteral("cpbh"), QStringLiteral("zwmc"),
                                    QStringLiteral("xsdj"), QStringLiteral("sl"), QStringLiteral("bz")},
                                   rows),
                  0)
            << sqlca.sqlerrtext.toStdString();
    }

    // The table's rows as "ctbm/cpbh/zwmc/xsdj/sl/bz" lines, in key order.
    QStringList tableRows(const QString& table = QStringLiteral("t_item")) {
        // Gives one line a row, as "01/00002/B/20.00/2/~" for the second fixture row. A null is
        // written "~" so that it differs from an empty text, which leaves nothing between the
        // slashes. The price, at index 3, is brought to two places, so 20 and 20.00 compare equal
        // whichever way the driver hands them over.
        QStringList out;
        for (const Values& r : sqlca.selectAll(
                 QStringLiteral("SELECT ctbm, cpbh, zwmc, xsdj, sl, bz FROM %1 ORDER BY ctbm, cpbh")
                     .arg(table))) {
            QStringList f;
            for (int i = 0; i < r.size(); ++i)
                f << (r[i].isNull() ? QStringLiteral("~")
                      : i == 3      ? r[i].toDecimal().rounded(2).toString()
                                    : r[i].toString());
            out << f.join(u'/');
        }
        return out;
    }

    // Everything update() reads, so a failed update can be compared with the state before it.
    QStringList snapshot(const DataStore& d) {
        // Gives one line a row: the buffer, the row's status, then for each column its current
        // value, its value as read and its item status. Two stores, or one store at two moments,
        // are equal here only if a later update() would start from the same state. Selection is
        // not part of it, so tests that care check isSelected() or getSelectedRow() as well.
        QStringList out;
        const QStringList cols = d.columnNames();
        for (Buffer b : {Buffer::Primary, Buffer::Filter, Buffer::Delete}) {
            // Each buffer has its own count, and rows are numbered from 1 in each, so the count
            // must come from the same buffer that the loop then reads.
            const long n = b == Buffer::Primary  ? d.rowCount()
                           : b == Buffer::Filter ? d.filteredCount()
                                                 : d.deletedCount();
            for (long r = 1; r <= n; ++r) {
                QStringList f{QString::number(int(b)),
                              QString::number(int(d.getItemStatus(r, QString(), b)))};
                for (const QString& c : cols)
                    f << toDebugString(d.getItem(r, c, b)) + u'|' + toDebugString(d.getItem(r, c, b, true)) +
                             u'|' + QString::number(int(d.getItemStatus(r, c, b)));
                out << f.join(u' ');
            }
        }
        return out;
    }

    // Shared and const: the extra stores that tests create take this same definition, so a change
    // made through one store, such as a heading, must not show in it.
    std::shared_ptr<const ViewDef> def;
    DataStore ds;
};

}  // namespace

// Checks the state that a retrieve leaves: values in the type of their column, each row and item
// not modified, one reset signal, and no transaction left open. The update() straight after has
// nothing to write, so it returns 1 without starting a transaction. A retrieve that finds nothing
// returns 0, which is no failure, and clears the rows of the one before.
TEST_F(DataStoreTest, RetrieveConvertsValuesAndMarksNothingModified) {
    int resets = 0;
    QObject::connect(&ds, &DataStore::reset_, [&] { ++resets; });
    ASSERT_EQ(ds.retrieve({"01"}), 3) << ds.lastError().toStdString();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(ds.getItemString(1, "cpbh"), "00001");
    const Value price = ds.getItem(1, "xsdj");
    EXPECT_EQ(price.type(), Value::Type::Dec);
    EXPECT_EQ(price.toString(), "10.50");  // at the column's scale, whatever the driver gave
    EXPECT_EQ(ds.getItem(3, "xsdj").toString(), "30.25");
    EXPECT_EQ(ds.getItem(2, "sl").type(), Value::Type::Int);
    EXPECT_TRUE(ds.getItem(2, "bz").isNull());
    EXPECT_EQ(ds.getItem(1, 3).toString(), "A");
    for (long r = 1; r <= 3; ++r) {
        EXPECT_EQ(ds.getItemStatus(r, QString()), ItemStatus::NotModified);
        for (const QString& c : ds.columnNames()) EXPECT_EQ(ds.getItemStatus(r, c), ItemStatus::NotModified);
    }
    EXPECT_EQ(ds.modifiedCount(), 0);
    EXPECT_EQ(sqlca.sqlcode, 0);
    EXPECT_EQ(sqlca.sqlnrows, 3);
    EXPECT_FALSE(sqlca.inTransaction());
    EXPECT_EQ(ds.update(), 1);
    EXPECT_FALSE(sqlca.inTransaction());  // nothing to write, nothing written

    EXPECT_EQ(ds.retrieve({"99"}), 0);
    EXPECT_EQ(ds.rowCount(), 0);
}

// Brings ds into as many changed states as it can (an edited item, a null overwritten, a selected
// row, a new row, a deleted row) and reads again. The result must equal a store that never held
// anything else. Rows that are read over reuse what was there, so a stale original value, status
// or delete buffer would show up as a difference between the snapshots.
TEST_F(DataStoreTest, ARetrieveOverChangedSelectedAndDeletedRowsReadsEachRowAsTheTableHoldsIt) {
    DataStore fresh;
    fresh.setDefinition(def);
    fresh.setTransObject(&sqlca);
    ASSERT_EQ(fresh.retrieve({"01"}), 3);

    ASSERT_EQ(ds.retrieve({"01"}), 3);
    ASSERT_EQ(ds.setItem(1, "zwmc", "Z"), 1);
    ASSERT_EQ(ds.setItem(2, "bz", "y"), 1);  // null in the table
    ASSERT_TRUE(ds.selectRow(3, true));
    ASSERT_EQ(ds.insertRow(0), 4);
    ASSERT_TRUE(ds.deleteRow(1));
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    EXPECT_EQ(snapshot(ds), snapshot(fresh));
    // Row 3 was selected before the read, and the snapshot does not show selection, so it is
    // checked here by itself.
    EXPECT_EQ(ds.getSelectedRow(0), 0);

    // Fewer rows, then more again: nothing of the rows replaced shows.
    ASSERT_EQ(ds.retrieve({"02"}), 1);
    EXPECT_EQ(ds.getItemString(1, "zwmc"), "D");
    EXPECT_TRUE(ds.getItem(1, "bz").isNull());
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    EXPECT_EQ(snapshot(ds), snapshot(fresh));
}

namespace {

// Reads one float column three times under different names, so that each stored figure is rounded
// to 2, 0 and 4 places in the same row. n comes from a numeric(12,2) column and should agree with
// f.
const char* kFigureView = R"Y(
name: d_figure
select: SELECT id, f, f AS f0, f AS f4, n FROM t_figure ORDER BY id
columns:
  - {name: id, type: long, key: true}
  - f decimal(2)
  - f0 decimal(0)
  - f4 decimal(4)
  - n decimal(2)
update: t_figure
)Y";

}  // namespace

// A stored float of a decimal column reads as its fifteen digits rounded half away from zero to the
// column's places, on a first retrieve and on one over the same rows, which leaves every item not modified.
TEST_F(DataStoreTest, AwkwardFiguresReadAsTheirDigitsAtTheColumnsPlaces) {
    // The figures are ones a double cannot hold exactly, or that lie on a half. 1.005 is held
    // slightly below itself, so rounding the double would give 1.00; its fifteen digits read
    // 1.00500000000000, which rounds to 1.01. 0.1 + 0.2 carries an error in its seventeenth digit,
    // which fifteen digits drop. A negative figure that rounds to zero shows no sign: -0.125 at 0
    // places is "0".
    const struct {
        const char* stored;  // SQL of the figure
        const char* f;       // decimal(2), from a float column
        const char* f0;      // decimal(0)
        const char* f4;      // decimal(4)
    } cases[] = {
        {"4.35", "4.35", "4", "4.3500"},  // 4.35 * 100 is 434.99999999999994
        {"1.005", "1.01", "1", "1.0050"},
        {"-1.005", "-1.01", "-1", "-1.0050"},
        {"2.675", "2.68", "3", "2.6750"},
        {"0.125", "0.13", "0", "0.1250"},
        {"-0.125", "-0.13", "0", "-0.1250"},
        {"0.1 + 0.2", "0.30", "0", "0.3000"},
        {"0.07", "0.07", "0", "0.0700"},
        {"12.3456", "12.35", "12", "12.3456"},
        {"12.34565", "12.35", "12", "12.3457"},
        {"0.005", "0.01", "0", "0.0050"},
        {"2.5", "2.50", "3", "2.5000"},
        {"-2.5", "-2.50", "-3", "-2.5000"},
        {"9999999999.99", "9999999999.99", "10000000000", "9999999999.9900"},
        {"123456789.125", "123456789.13", "123456789", "123456789.1250"},
        {"100", "100.00", "100", "100.0000"},
        {"-0.0", "0.00", "0", "0.0000"},
        {"NULL", "<null>", "<null>", "<null>"},
    };
    exec("CREATE TABLE t_figure (id integer PRIMARY KEY, f double precision, n numeric(12,2))");
    int id = 0;
    // Ids run from 1 in the order of the cases, and the view sorts by id, so row r of the store is
    // cases[r - 1]. The figure goes in as SQL, not as a bound value, so the database itself works
    // out 0.1 + 0.2 and NULL. Both %2 markers are filled by the one second arg().
    for (const auto& c : cases)
        exec(QStringLiteral("INSERT INTO t_figure (id, f, n) VALUES (%1, %2, %2)").arg(++id).arg(c.stored));
    ASSERT_EQ(sqlca.commit(), 0);
    QString err;
    const auto figures = parseViewDef(QString::fromUtf8(kFigureView), QStringLiteral("d_figure"), &err);
    ASSERT_TRUE(figures) << err.toStdString();
    DataStore read;
    read.setDefinition(figures);
    read.setTransObject(&sqlca);
    // The second pass reads over rows that already hold these values, which is a different path
    // from filling an empty store. It must give the same digits and must not take a value that was
    // read again for a change.
    for (const char* pass : {"first retrieve", "read again"}) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(read.retrieve(), id) << read.lastError().toStdString();
        for (long r = 1; r <= id; ++r) {
            const auto& c = cases[r - 1];
            SCOPED_TRACE(c.stored);
            const auto shown = [&](const char* column) {
                const Value v = read.getItem(r, column);
                return v.isNull() ? std::string("<null>") : v.toString().toStdString();
            };
            EXPECT_EQ(shown("f"), c.f);
            EXPECT_EQ(shown("f0"), c.f0);
            EXPECT_EQ(shown("f4"), c.f4);
            EXPECT_EQ(shown("n"), c.f);  // a numeric(12,2) holds the same figure on both backends
            EXPECT_EQ(read.getItemStatus(r, QString()), ItemStatus::NotModified);
        }
    }
    EXPECT_EQ(read.modifiedCount(), 0);
}

// Texts of many rows, repeated and not, read as the table holds them right-trimmed, on a first retrieve
// and on ones over rows whose texts changed.
TEST_F(DataStoreTest, TextsOfManyRowsReadAsTheTableHoldsThem) {
    constexpr int kRows = 1500;
    // The kind of name depends on row plus round, so each row's text changes its kind from one
    // round to the next. Row 7 is forty x's in round 0, the empty text in round 1 and "code 0" in
    // round 2. Reading again therefore puts long over short, empty over long and ASCII over
    // Chinese, while kinds with a small modulus repeat over many rows.
    const auto nameOf = [](int i, int round) {
        switch ((i + round) % 5) {
            case 0:
                return QStringLiteral("item name %1").arg(i);
            case 1:
                return QStringLiteral("染发%1号").arg(i % 40);
            case 2:
                return QStringLiteral("x").repeated(40);
            case 3:
                return QString();  // empty: stored as the empty text
            default:
                return QStringLiteral("code %1").arg(i % 7);
        }
    };
    const auto remarkOf = [](int i, int round) {
        // Some longer than a text the engine makes in its room.
        return i % 11 == round ? QStringLiteral("洗").repeated(30)
                               : QStringLiteral("备注 %1").arg((i + round) % 50);
    };
    // Rewrites the whole table for a round. Names go in with two blanks behind them and are
    // expected back without. Where nameOf() gives the empty text in round 0, a null is stored
    // instead, so that both are covered: row 3 is null in round 0, while empty texts appear in
    // rounds 1 and 2. Nulls among the remarks move with the round too.
    const auto fill = [&](int round) {
        exec("DELETE FROM t_item");
        QList<Values> rows;
        for (int i = 1; i <= kRows; ++i)
            rows.append({"01", QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')),
                         round == 0 && i % 5 == 3 ? Value() : Value(nameOf(i, round) + QStringLiteral("  ")),
                         Value(Decimal::fromMantissa(i + round, 2)), Value(i % 7),
                         i % 3 == round ? Value() : Value(remarkOf(i, round))});
        insertItems(rows);
        // Blanks after a text that another program stored.
        exec(QStringLiteral("UPDATE t_item SET zwmc = '%1   ' WHERE cpbh = '00002'").arg(round));
        ASSERT_EQ(sqlca.commit(), 0);
    };
    exec("DROP INDEX t_item_name");  // names repeat here
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fill(round);
        ASSERT_EQ(ds.retrieve({"01"}), kRows) << ds.lastError().toStdString();
        for (int i = 1; i <= kRows; ++i) {
            // Row 2 was overwritten by fill() with the round's number and three blanks, so its
            // expected name is "0", "1" or "2" and not what nameOf() says.
            const QString name = i == 2 ? QString::number(round) : nameOf(i, round);
            const Value zwmc = ds.getItem(i, "zwmc");
            if (round == 0 && i % 5 == 3) {
                ASSERT_TRUE(zwmc.isNull()) << i;
            } else {
                // Compared as debug text because that tells a null, "<null>", from an empty text,
                // which toString() would not be sure to show.
                ASSERT_EQ(toDebugString(zwmc), toDebugString(Value(name))) << i;
            }
            const Value bz = ds.getItem(i, "bz");
            if (i % 3 == round)
                ASSERT_TRUE(bz.isNull()) << i;
            else
                ASSERT_EQ(*bz.text(), remarkOf(i, round)) << i;
            ASSERT_EQ(ds.getItem(i, "xsdj").toString(), Decimal::fromMantissa(i + round, 2).toString()) << i;
        }
        EXPECT_EQ(ds.modifiedCount(), 0);
    }
}

// A text that many rows read alike is one text they share: a change to it in one row, by the clerk or by
// a read again, leaves it in the other rows and in every copy taken out of the store.
TEST_F(DataStoreTest, ATextManyRowsShareChangedInOneRowStaysInTheOthers) {
    constexpr int kRows = 600;
    // Gives just five different names for 600 rows: "name 0" to "name 2" on the even rows, 100
    // rows each, and two Chinese ones on the odd rows, 150 each. So each name is held by many
    // rows, and a change written into a shared text would show in a hundred others.
    const auto nameOf = [](int i) {
        return i % 2 == 0 ? QStringLiteral("name %1").arg(i % 3) : QStringLiteral("染发 %1").arg(i % 4);
    };
    exec("DROP INDEX t_item_name");  // names repeat here
    QList<Values> rows;
    for (int i = 1; i <= kRows; ++i)
        rows.append({"04", QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), nameOf(i),
                     Value(Decimal::fromMantissa(i, 2)), Value(i), QStringLiteral("remark %1").arg(i % 2)});
    insertItems(rows);
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(ds.retrieve({"04"}), kRows);
    // Taken before any change and compared after every later step. They hold the texts as first
    // read, so they show a write into shared room even when the store's own rows look right.
    std::vector<Value> copies;
    for (int i = 1; i <= kRows; ++i) copies.push_back(ds.getItem(i, "zwmc"));

    // The clerk's text, made as typing makes it (a string of its own).
    const QString typed = QStringLiteral("chang") + QStringLiteral("ed");
    ASSERT_EQ(ds.setItem(2, "zwmc", Value(typed)), 1);
    // Row 3 had "染发 3" and now takes row 4's "name 1". It then shares its text with a row that was
    // not changed, and that row must stay not modified.
    ASSERT_EQ(ds.setItem(3, "zwmc", ds.getItem(4, "zwmc")), 1);  // another row's text
    ASSERT_EQ(ds.setItem(3, "bz", Value(QStringLiteral("remark 9"))), 1);
    // What the rows should hold after the two edits: row 2 the typed text, row 3 the name of row
    // 4, the others what they were read with. The same function gives the expected table contents
    // after update().
    const auto saved = [&](int i) { return i == 2 ? typed : i == 3 ? nameOf(4) : nameOf(i); };
    for (int i = 1; i <= kRows; ++i) {
        ASSERT_EQ(ds.getItemString(i, "zwmc"), saved(i)) << i;
        ASSERT_EQ(ds.getItemString(i, "bz"),
                  i == 3 ? QStringLiteral("remark 9") : QStringLiteral("remark %1").arg(i % 2))
            << i;
        ASSERT_EQ(ds.getItemStatus(i, QString()),
                  i == 2 || i == 3 ? ItemStatus::DataModified : ItemStatus::NotModified)
            << i;
        // The last argument asks for the value as it was read. It must still be the old name in
        // rows 2 and 3, because update() compares and finds rows by the values read.
        ASSERT_EQ(ds.getItem(i, "zwmc", Buffer::Primary, true).toString(), nameOf(i)) << i;  // as read
        ASSERT_EQ(*copies[size_t(i - 1)].text(), nameOf(i)) << i;
    }
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    const auto stored =
        sqlca.selectAll(QStringLiteral("SELECT cpbh, zwmc FROM t_item WHERE ctbm = '04' ORDER BY cpbh"));
    ASSERT_EQ(stored.size(), kRows);
    for (int i = 1; i <= kRows; ++i) ASSERT_EQ(stored[i - 1][1].toString(), saved(i)) << i;

    // Read again after two rows changed in the table (the typed one to a text of its length), while the
    // typed text is still shown; then after every row changed.
    const Value shown = ds.getItem(2, "zwmc");
    exec("UPDATE t_item SET zwmc = 'changex' WHERE ctbm = '04' AND cpbh = '00002'");
    // Row 6 held "name 0" together with rows 12, 18 and so on. Just row 6 changes in the table, so
    // reading it again must not write the new text into the one that the others still share.
    exec("UPDATE t_item SET zwmc = 'name 0x' WHERE ctbm = '04' AND cpbh = '00006'");
    ASSERT_EQ(sqlca.commit(), 0);
    const auto reread = [&](int i) {
        return i == 2 ? QStringLiteral("changex") : i == 6 ? QStringLiteral("name 0x") : saved(i);
    };
    ASSERT_EQ(ds.retrieve({"04"}), kRows);
    for (int i = 1; i <= kRows; ++i) {
        ASSERT_EQ(ds.getItemString(i, "zwmc"), reread(i)) << i;
        ASSERT_EQ(ds.getItemStatus(i, QString()), ItemStatus::NotModified) << i;
    }
    EXPECT_EQ(*shown.text(), QStringLiteral("changed"));  // not `typed`, which shares its text
    // Now each row's text grows by one character, so no row can keep its old text. The copies and
    // `shown` are by then the holders of the older ones and must be left alone.
    exec("UPDATE t_item SET zwmc = zwmc || 'y' WHERE ctbm = '04'");
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(ds.retrieve({"04"}), kRows);
    for (int i = 1; i <= kRows; ++i) {
        ASSERT_EQ(ds.getItemString(i, "zwmc"), reread(i) + u'y') << i;
        ASSERT_EQ(*copies[size_t(i - 1)].text(), nameOf(i)) << i;
    }
    EXPECT_EQ(*shown.text(), QStringLiteral("changed"));  // not `typed`, which shares its text
    EXPECT_EQ(ds.modifiedCount(), 0);
}

// A text read again over a text that others still hold (a copy handed out, another row, a text after it in
// the block the short texts of a read share) is made anew: the others keep what they held.
TEST_F(DataStoreTest, ATextReadAgainOverATextOthersHoldLeavesThemTheirs) {
    // Rows 1 and 2 both save the same typed name further down, which the unique index would
    // refuse.
    exec("DROP INDEX t_item_name");
    // Plain ASCII of 24 to 30 bytes: room for a text of its length, in a string of its own or in the first
    // block of a read.
    const auto text = [](char c, int n) { return QString(n, QChar::fromLatin1(c)); };
    // A row's name changed in the table, its remark cleared.
    const auto setName = [&](const char* cpbh, const QString& name) {
        exec(QStringLiteral("UPDATE t_item SET zwmc = '%1', bz = NULL WHERE ctbm = '05' AND cpbh = '%2'")
                 .arg(name, QLatin1String(cpbh)));
        ASSERT_EQ(sqlca.commit(), 0);
    };
    insertItems({{"05", "00001", text('a', 24), Value(1), Value(1), text('b', 24)}});
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(ds.retrieve({"05"}), 1);
    // Name and remark are taken out before the next read and kept to the end of this step. They
    // were read next to each other, so a 30-character name written over the 24-character one would
    // run into the remark unless the store notices that others still hold both.
    const QString name = ds.getItemString(1, "zwmc");
    const Value remark = ds.getItem(1, "bz");
    // A longer name, the remark gone: the name's room in the block reaches over the remark's.
    setName("00001", text('c', 30));
    ASSERT_EQ(ds.retrieve({"05"}), 1);
    EXPECT_EQ(ds.getItemString(1, "zwmc"), text('c', 30));
    EXPECT_TRUE(ds.getItem(1, "bz").isNull());
    EXPECT_EQ(name, text('a', 24));
    EXPECT_EQ(*remark.text(), text('b', 24));

    // A typed text, its own string, held by the clerk and by a second row; the second row changes in the
    // table to a text of its length.
    insertItems({{"05", "00002", text('d', 26), Value(2), Value(2), Value()}});
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(ds.retrieve({"05"}), 2);
    const QString typed = text('e', 26);
    ASSERT_EQ(ds.setItem(1, "zwmc", Value(typed)), 1);
    // Three holders now share one text: `typed`, row 1 and row 2. Writing row 2's new name of
    // equal length in place would change the other two, which is what the last three checks look
    // for.
    ASSERT_EQ(ds.setItem(2, "zwmc", ds.getItem(1, "zwmc")), 1);
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    setName("00002", text('f', 26));
    ASSERT_EQ(ds.retrieve({"05"}), 2);
    EXPECT_EQ(ds.getItemString(1, "zwmc"), text('e', 26));
    EXPECT_EQ(ds.getItemString(2, "zwmc"), text('f', 26));
    EXPECT_EQ(typed, text('e', 26));
}

// The room a store that went gave up serves the stores after it: their rows hold what they read or were
// given, never a value of the rows before. A short list's room comes from the heap, a long one's also from
// room of its own, which stores of any width take after it.
TEST_F(DataStoreTest, AStoreAfterOneThatWentHoldsOnlyItsOwnValues) {
    // Two columns instead of six, so its rows need less room than those of the store before it.
    // The initial "?" makes a new row's zwmc differ from null as well as from any name left over
    // from an earlier row.
    const char* kNarrowView = R"Y(
name: d_item_name
select: SELECT cpbh, zwmc FROM t_item WHERE ctbm = :p_ctbm ORDER BY cpbh
args: [p_ctbm char(10)]
columns:
  - {name: cpbh, type: char(10), key: true}
  - {name: zwmc, type: char(40), initial: "?"}
update: t_item
)Y";
    QString err;
    const auto narrow = parseViewDef(QString::fromUtf8(kNarrowView), QStringLiteral("d_item_name"), &err);
    ASSERT_TRUE(narrow) << err.toStdString();
    // One list of moderate length and one long one, to reach both sources of room. Each has a ctbm
    // of its own because the rows of the first case stay in the table while the second runs. The
    // names carry the ctbm too ("name 03 1"), so they pass the unique index, which is still in
    // place here.
    const struct {
        const char* ctbm;
        int rows;
    } cases[] = {{"03", 1200}, {"04", 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        QList<Values> rows;
        for (int i = 1; i <= c.rows; ++i)
            rows.append({c.ctbm, QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')),
                         QStringLiteral("name %1 %2").arg(c.ctbm).arg(i), Value(Decimal::fromMantissa(i, 2)),
                         Value(i), QStringLiteral("remark %1").arg(i % 9)});
        insertItems(rows);
        ASSERT_EQ(sqlca.commit(), 0);
        {
            // Lives just for this block: its destructor gives the room back before `after` is
            // filled, so the new store can be handed the very room that held these values.
            DataStore gone;
            gone.setDefinition(def);
            gone.setTransObject(&sqlca);
            ASSERT_EQ(gone.retrieve({c.ctbm}), c.rows);
            EXPECT_EQ(gone.getItemString(c.rows, "zwmc"),
                      QStringLiteral("name %1 %2").arg(c.ctbm).arg(c.rows));
            EXPECT_EQ(gone.getItem(c.rows, "xsdj").toString(), Decimal::fromMantissa(c.rows, 2).toString());
        }
        DataStore after;
        after.setDefinition(def);
        after.setTransObject(&sqlca);
        // Reads one row and then inserts as many as the store before it held, so that new rows lie
        // where old values were. Row 1 is the read one, and the new ones are 2 to c.rows + 1.
        ASSERT_EQ(after.retrieve({"02"}), 1);
        for (int i = 0; i < c.rows; ++i) ASSERT_EQ(after.insertRow(0), i + 2);
        // A new row must show the column's initial value or null. A name, remark or number here
        // would be one left behind by `gone`.
        for (long r = 2; r <= c.rows + 1; ++r) {
            ASSERT_EQ(after.getItemString(r, "ctbm"), "01") << r;  // the column's initial value
            ASSERT_EQ(after.getItem(r, "xsdj").toString(), "0.00") << r;
            for (const char* column : {"cpbh", "zwmc", "sl", "bz"})
                ASSERT_TRUE(after.getItem(r, column).isNull()) << r;
        }
        EXPECT_EQ(after.getItemString(1, "zwmc"), "D");

        // A narrower store after a long one that went: its rows read and new hold their own values.
        {
            DataStore gone;
            gone.setDefinition(def);
            gone.setTransObject(&sqlca);
            ASSERT_EQ(gone.retrieve({c.ctbm}), c.rows);
        }
        DataStore names;
        names.setDefinition(narrow);
        names.setTransObject(&sqlca);
        ASSERT_EQ(names.retrieve({c.ctbm}), c.rows);
        for (int i = 0; i < c.rows; ++i) ASSERT_EQ(names.insertRow(0), c.rows + i + 1);
        // The first half of the rows was read and the second half inserted. A new row's cpbh has
        // no initial value and reads as "" through getItemString(), while its zwmc is "?".
        for (long r = 1; r <= 2L * c.rows; ++r) {
            const bool read = r <= c.rows;
            ASSERT_EQ(names.getItemString(r, "cpbh"),
                      read ? QStringLiteral("%1").arg(r, 5, 10, QChar(u'0')) : "")
                << r;
            ASSERT_EQ(names.getItemString(r, "zwmc"),
                      read ? QStringLiteral("name %1 %2").arg(c.ctbm).arg(r) : "?")
                << r;
        }
    }
}

TEST_F(DataStoreTest, RowsMovedToAnotherStoreOutliveTheStoreTheyCameFrom) {
    DataStore other;
    other.setDefinition(def);
    other.setTransObject(&sqlca);
    {
        DataStore from;
        from.setDefinition(def);
        from.setTransObject(&sqlca);
        ASSERT_EQ(from.retrieve({"01"}), 3);
        // Moving rows 1 and 2 takes A and B out of `from`, so C becomes its row 1, and that is the
        // row the copy below takes. A target row of 0 puts rows at the end, which gives the order
        // A, B, C in `other`. The checks run after `from` is destroyed, so the rows must not
        // depend on anything it owned.
        ASSERT_TRUE(from.rowsMove(1, 2, Buffer::Primary, &other, 0, Buffer::Primary));
        ASSERT_TRUE(from.rowsCopy(1, 1, Buffer::Primary, &other, 0, Buffer::Primary));
    }
    ASSERT_EQ(other.rowCount(), 3);
    EXPECT_EQ(other.getItemString(1, "zwmc"), "A");
    EXPECT_EQ(other.getItemString(2, "zwmc"), "B");
    EXPECT_EQ(other.getItemString(3, "zwmc"), "C");
    EXPECT_EQ(other.getItem(3, "xsdj").toString(), "30.25");
}

// A store's rows are read into room of their own as they come: a read of more rows than the store held
// reads the rows beyond them as those over the rows it held, and a read of fewer, of none, or a first
// read that fails within a row (a stored figure no decimal holds, after the texts before it) leaves no
// value of a row not read, and the next read reads every value as the table holds it.
TEST_F(DataStoreTest, RowsReadBeyondThoseTheStoreHeldReadAsTheOthers) {
    constexpr int kRows = 3000;
    exec("DROP INDEX t_item_name");  // names repeat here
    // Cycles through null, a short Chinese name that repeats, a long one that differs in each row,
    // and the empty text. Neighbouring rows thus need very different room, and a value put in the
    // wrong row would not pass by chance.
    const auto nameOf = [](int i) {
        return i % 4 == 0   ? Value()
               : i % 4 == 1 ? Value(QStringLiteral("名称 %1").arg(i % 30))
               : i % 4 == 2
                   ? Value(QStringLiteral("长").repeated(22) + QString::number(i))  // 66 bytes and more
                   : Value(QString());
    };
    QList<Values> rows;
    // Starts at 4 because the fixture already stored 00001 to 00003 under '01', which brings the
    // total to kRows.
    for (int i = 4; i <= kRows; ++i)
        rows.append({"01", QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), nameOf(i),
                     i % 5 == 0 ? Value() : Value(Decimal::fromMantissa(i * 7, 2)), Value(i),
                     i % 3 == 0 ? Value() : Value(QStringLiteral("remark %1").arg(i % 9))});
    // Compares the rows for codes from to to, with code `from` expected in row 1. For the
    // fixture's three rows just the code is checked, since their other values do not follow the
    // formulas.
    const auto check = [&](const DataStore& d, int from, int to) {
        for (int i = from; i <= to; ++i) {
            const long r = i - from + 1;
            ASSERT_EQ(d.getItemString(r, "cpbh"), QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'))) << i;
            if (i <= 3) continue;  // the fixture's own
            ASSERT_EQ(toDebugString(d.getItem(r, "zwmc")), toDebugString(nameOf(i))) << i;
            ASSERT_EQ(toDebugString(d.getItem(r, "xsdj")),
                      i % 5 == 0 ? QStringLiteral("<null>") : Decimal::fromMantissa(i * 7, 2).toString())
                << i;
            ASSERT_EQ(d.getItem(r, "sl").toInt(), i) << i;
            ASSERT_EQ(toDebugString(d.getItem(r, "bz")),
                      i % 3 == 0 ? "<null>" : toDebugString(Value(QStringLiteral("remark %1").arg(i % 9))))
                << i;
        }
    };

    DataStore first;
    first.setDefinition(def);
    first.setTransObject(&sqlca);
    insertItems(rows);
    // Each backend needs its own figure that can be stored but not held by a decimal. The code
    // 99999 sorts last, so the read fails after thousands of good rows and after this row's own
    // texts, when there is the most to clean up. It must then return -1, leave no rows and name
    // the column in the error.
    exec(test::backend() == Backend::SQLite ? "INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl, bz) VALUES "
                                              "('01', '99999', 'bad', 1e300, 1, 'x')"
                                            : "INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl, bz) VALUES "
                                              "('01', '99999', 'bad', 'NaN', 1, 'x')");
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(first.retrieve({"01"}), -1);
    EXPECT_EQ(first.rowCount(), 0);
    EXPECT_TRUE(first.lastError().contains("xsdj")) << first.lastError().toStdString();
    exec("DELETE FROM t_item WHERE cpbh = '99999'");
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(first.retrieve({"01"}), kRows);
    check(first, 1, kRows);

    ASSERT_EQ(ds.retrieve({"01"}), kRows);  // over no rows
    check(ds, 1, kRows);
    ASSERT_EQ(ds.retrieve({"02"}), 1);
    EXPECT_EQ(ds.getItemString(1, "zwmc"), "D");
    EXPECT_TRUE(ds.getItem(1, "bz").isNull());
    ASSERT_EQ(ds.retrieve({"09"}), 0);
    EXPECT_EQ(ds.rowCount(), 0);
    // The store has held 3000 rows, one row and none by now. This read must fill it again with no
    // trace of the shorter reads, and the snapshot below compares it with `first`, which came to
    // the same rows by another way.
    ASSERT_EQ(ds.retrieve({"01"}), kRows);  // over the room of the rows it held, then beyond it
    check(ds, 1, kRows);
    EXPECT_EQ(ds.modifiedCount(), 0);
    EXPECT_EQ(snapshot(ds), snapshot(first));
}

// A row of many columns is read as one of a few: each value in its place, a null where the table holds
// none, and a value taken out of the store keeps it after the store is read again.
TEST_F(DataStoreTest, ARowOfManyColumnsReadsEachValueInItsPlace) {
    constexpr int kColumns = 48, kRows = 1999;
    // The kinds repeat every five columns, so column c holds kinds[c % 5] and a value that landed
    // one column off would have the wrong type or text. c3, used by name below, is a bz column.
    const char* kinds[] = {"cpbh", "sl", "xsdj", "bz", "zwmc"};
    // Builds the column list and the select list side by side from the same loop. They must stay
    // in step, because the values of the result are taken for the columns in order. The aliases
    // c0, c1 and so on keep the names apart although just five table columns are read.
    QString columns, select;
    for (int c = 0; c < kColumns; ++c) {
        const QString kind = QString::fromLatin1(kinds[c % 5]);
        const QString type = kind == u"sl"     ? QStringLiteral("long")
                             : kind == u"xsdj" ? QStringLiteral("decimal(2)")
                                               : QStringLiteral("char(60)");
        columns += QStringLiteral("  - c%1 %2\n").arg(c).arg(type);
        select += (c ? QStringLiteral(", ") : QString()) + QStringLiteral("%1 AS c%2").arg(kind).arg(c);
    }
    const QString yaml = QStringLiteral(
                             "name: d_wide\nselect: SELECT %1 FROM t_item WHERE ctbm = :p_ctbm "
                             "ORDER BY cpbh\nargs: [p_ctbm char(10)]\ncolumns:\n%2")
                             .arg(select, columns);
    QString err;
    const auto wide = parseViewDef(yaml, QStringLiteral("d_wide"), &err);
    ASSERT_TRUE(wide) << err.toStdString();
    exec("DROP INDEX t_item_name");
    QList<Values> rows;
    // The remarks cover a null and an empty text: row 7 has a null, and row 20 has the text
    // repeated no times, which is empty. Even rows have no name, odd ones one of thirteen.
    for (int i = 1; i <= kRows; ++i)
        rows.append({"05", QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')),
                     i % 2 ? Value(QStringLiteral("n%1").arg(i % 13)) : Value(),
                     Value(Decimal::fromMantissa(i, 2)), Value(i * 3),
                     i % 7 ? Value(QStringLiteral("备注").repeated(i % 20)) : Value()});
    insertItems(rows);
    ASSERT_EQ(sqlca.commit(), 0);
    DataStore d;
    d.setDefinition(wide);
    d.setTransObject(&sqlca);
    ASSERT_EQ(d.retrieve({"05"}), kRows) << d.lastError().toStdString();
    // Row 1999 is chosen by its numbers: 1999 % 7 is 4, so its remark is not null, and 1999 % 20
    // is 19, so it is long. The update further down changes it in the table, and this copy must
    // keep the old text when the store shows the new one.
    const Value taken = d.getItem(kRows, "c3");
    for (int i = 1; i <= kRows; ++i) {
        for (int c = 0; c < kColumns; ++c) {
            const Value v = d.getItem(i, c + 1);
            switch (c % 5) {
                case 0:
                    ASSERT_EQ(v.toString(), QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'))) << i << " " << c;
                    break;
                case 1:
                    ASSERT_EQ(v.toInt(), i * 3) << i << " " << c;
                    break;
                case 2:
                    ASSERT_EQ(v.toString(), Decimal::fromMantissa(i, 2).toString()) << i << " " << c;
                    break;
                case 3:
                    ASSERT_EQ(toDebugString(v),
                              i % 7 ? toDebugString(Value(QStringLiteral("备注").repeated(i % 20)))
                                    : QStringLiteral("<null>"))
                        << i << " " << c;
                    break;
                default:
                    ASSERT_EQ(toDebugString(v), i % 2
                                                    ? toDebugString(Value(QStringLiteral("n%1").arg(i % 13)))
                                                    : QStringLiteral("<null>"))
                        << i << " " << c;
            }
        }
    }
    exec("UPDATE t_item SET bz = 'changed' WHERE ctbm = '05'");
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(d.retrieve({"05"}), kRows);
    EXPECT_EQ(d.getItemString(kRows, "c3"), "changed");
    EXPECT_EQ(toDebugString(taken), toDebugString(Value(QStringLiteral("备注").repeated(kRows % 20))));
}

// Covers the two moments at which a bad statement is found. setSqlSelect() refuses what it can
// tell from the text, such as an unknown argument or a statement that is no select, and returns
// false. A missing table or a wrong number of columns shows up in retrieve(), which returns -1,
// empties the store and sets lastError(). A store without a transaction object fails in retrieve()
// as well.
TEST_F(DataStoreTest, RetrieveFailureLeavesNoRows) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    ASSERT_TRUE(ds.setSqlSelect("SELECT ctbm, cpbh, zwmc, xsdj, sl, bz FROM t_missing WHERE ctbm = :p_ctbm"));
    EXPECT_EQ(ds.retrieve({"01"}), -1);
    EXPECT_EQ(ds.rowCount(), 0);
    EXPECT_FALSE(ds.lastError().isEmpty());

    // Two columns are selected where the definition has six. The message is expected to give the
    // number found.
    ASSERT_TRUE(ds.setSqlSelect("SELECT ctbm, cpbh FROM t_item WHERE ctbm = :p_ctbm"));
    EXPECT_EQ(ds.retrieve({"01"}), -1);
    EXPECT_TRUE(ds.lastError().contains("2")) << ds.lastError().toStdString();

    EXPECT_FALSE(ds.setSqlSelect("SELECT a FROM t WHERE a = :unknown"));
    EXPECT_FALSE(ds.setSqlSelect("DELETE FROM t_item"));
    DataStore unbound;
    unbound.setDefinition(def);
    EXPECT_EQ(unbound.retrieve({"01"}), -1);
}

// A list's store whose rows are read again (the same statement and arguments, none changed since) keeps
// them when the read fails; a failed read of other rows, of rows changed since, or of a store that is no
// list's leaves it empty and its rows unread, until a read succeeds or the store is reset.
TEST_F(DataStoreTest, AListsStoreReadAgainForItsRowsKeepsThemWhenTheReadFails) {
    const struct Case {
        const char* what;
        bool list;         // setKeepsShownRows()
        const char* args;  // of the read that fails, after one of "01"
        bool changed;      // a row changed before it
        QStringList after;
    } cases[] = {
        {"the rows read again", true, "01", false, {"A", "B", "C"}},
        {"other rows", true, "02", false, {}},
        {"rows changed since", true, "01", true, {}},
        {"a store that is no list's", false, "01", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataStore shown;
        shown.setDefinition(def);
        shown.setTransObject(&sqlca);
        shown.setKeepsShownRows(c.list);
        ASSERT_EQ(shown.retrieve({"01"}), 3);
        EXPECT_FALSE(shown.rowsUnread());
        if (c.changed) {
            ASSERT_EQ(shown.setItem(2, "sl", 5), 1);
        }
        // Taking the table away makes the read fail in the database itself, with the select and
        // its arguments unchanged, which is what the store compares to tell a repeated read from a
        // new one. The name is put back right after, so the last retrieve of the loop can succeed.
        exec("ALTER TABLE t_item RENAME TO t_item_away");
        EXPECT_EQ(shown.retrieve({QString::fromLatin1(c.args)}), -1);
        exec("ALTER TABLE t_item_away RENAME TO t_item");
        ASSERT_EQ(sqlca.commit(), 0);
        EXPECT_TRUE(shown.lastReadFailed());
        QStringList names;
        for (long r = 1; r <= shown.rowCount(); ++r) names << shown.getItemString(r, "zwmc");
        EXPECT_EQ(names, c.after);
        // Kept rows still count as read. rowsUnread() is what tells an emptied store from one
        // whose query found nothing, and it is set in just the cases where the rows are gone.
        // lastReadFailed() is true in both.
        EXPECT_EQ(shown.rowsUnread(), c.after.isEmpty());
        // Holds in the changed case as well: the edit went away together with the rows, so nothing
        // is left to save.
        EXPECT_FALSE(shown.hasChanges());
        // Made into a QByteArray so that the characters are compared and not two pointers. Ctbm
        // '01' has three rows and '02' has one.
        EXPECT_EQ(shown.retrieve({QString::fromLatin1(c.args)}), QByteArray(c.args) == "01" ? 3 : 1);
        EXPECT_FALSE(shown.rowsUnread());
    }

    // Emptied by hand as a failed read leaves it: unread until a reset.
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    ds.markUnread();
    EXPECT_EQ(ds.rowCount(), 0);
    EXPECT_TRUE(ds.rowsUnread());
    ds.reset();
    EXPECT_FALSE(ds.rowsUnread());
}

// The row to change is found by the key as it was read, so 00001 becomes 00009 although the store
// already shows the new key. After a good update() the values read are replaced by those written,
// and without that the second key change would look for 00001 again and find nothing. The edit of
// bz in row 2 is accepted by the store, but the table keeps its null.
TEST_F(DataStoreTest, ChangedKeyUpdatesTheRightRowAndOnlyUpdatableColumns) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    ASSERT_EQ(ds.setItem(1, "cpbh", "00009"), 1);
    ASSERT_EQ(ds.setItem(1, "zwmc", "A9"), 1);
    ASSERT_EQ(ds.setItem(2, "bz", "not written"), 1);  // bz is not updatable
    ASSERT_EQ(ds.setItem(2, "sl", 7), 1);
    EXPECT_EQ(ds.getItem(1, "cpbh", Buffer::Primary, true).toString(), "00001");
    EXPECT_EQ(ds.getItemStatus(1, QString()), ItemStatus::DataModified);
    EXPECT_EQ(ds.getItemStatus(1, "cpbh"), ItemStatus::DataModified);
    EXPECT_EQ(ds.getItemStatus(1, "xsdj"), ItemStatus::NotModified);
    EXPECT_EQ(ds.modifiedCount(), 2);

    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    EXPECT_TRUE(sqlca.inTransaction());  // update never commits
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(tableRows(), QStringList({"01/00002/B/20.00/7/~", "01/00003/C/30.25/3/z",
                                        "01/00009/A9/10.50/1/x", "02/00001/D/1.00/4/~"}));
    EXPECT_EQ(ds.modifiedCount(), 0);
    EXPECT_EQ(ds.getItem(1, "cpbh", Buffer::Primary, true).toString(), "00009");

    // The key changed again: the row is now found by its new key.
    ASSERT_EQ(ds.setItem(1, "cpbh", "00008"), 1);
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_TRUE(tableRows().contains("01/00008/A9/10.50/1/x"));
}

// The second of two updates fails on the unique name after a delete and an update have already
// gone to the database. The store must stay as it was before the call, with the deleted row still
// in its delete buffer and the statuses still set, because the rollback undoes those statements
// and they have to be sent again. The second half does so: after one changed name the same store
// saves the lot.
TEST_F(DataStoreTest, FailedUpdateLeavesDataStoreAndDatabaseAsTheyWere) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    const QStringList before = tableRows();
    ASSERT_TRUE(ds.deleteRow(3));               // DELETE, runs first
    ASSERT_EQ(ds.setItem(1, "zwmc", "A2"), 1);  // UPDATE that succeeds
    ASSERT_EQ(ds.setItem(2, "zwmc", "A2"), 1);  // UPDATE that clashes on the unique name
    const long added = ds.insertRow(0);         // INSERT, never reached
    ASSERT_EQ(ds.setItem(added, "cpbh", "00005"), 1);
    ASSERT_EQ(ds.setItem(added, "zwmc", "E"), 1);
    ASSERT_TRUE(ds.selectRow(2, true));
    // Taken after the last change and before update(), so it holds the pending delete, both edits
    // and the new row that the failed call must leave alone.
    const QStringList state = snapshot(ds);

    EXPECT_EQ(ds.update(), -1);
    EXPECT_FALSE(ds.lastError().isEmpty());
    EXPECT_EQ(ds.lastSqlCode(), -1);
    EXPECT_EQ(snapshot(ds), state);
    EXPECT_EQ(ds.deletedCount(), 1);
    EXPECT_EQ(ds.getItemStatus(added, QString()), ItemStatus::NewModified);
    EXPECT_TRUE(ds.isSelected(2));
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(tableRows(), before);

    // The same data store saves once the clash is put right.
    ASSERT_EQ(ds.setItem(2, "zwmc", "B2"), 1);
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(tableRows(), QStringList({"01/00001/A2/10.50/1/x", "01/00002/B2/20.00/2/~",
                                        "01/00005/E/0.00/~/~", "02/00001/D/1.00/4/~"}));
    EXPECT_EQ(ds.deletedCount(), 0);
    EXPECT_EQ(ds.getItemStatus(added, QString()), ItemStatus::NotModified);
}

// The other connection changes the key of row 2, so this store's update finds no row under the key
// it read. That is reported as kRowChanged and the row stays modified, so the edit is not lost.
// The delete of such a row gives the same result, since no row deleted is not the same as done.
TEST_F(DataStoreTest, RowChangedByAnotherWorkstationFailsTheUpdate) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    Transaction other(QStringLiteral("other"));
    ASSERT_EQ(other.connect(db->params()), 0);
    ASSERT_EQ(other.execute("UPDATE t_item SET cpbh = '00007' WHERE ctbm = '01' AND cpbh = '00002'"), 0);
    ASSERT_EQ(other.commit(), 0);
    ASSERT_EQ(ds.setItem(2, "zwmc", "B2"), 1);
    EXPECT_EQ(ds.update(), DataStore::kRowChanged);
    EXPECT_EQ(ds.lastError(), DataStore::rowChangedMessage());
    EXPECT_EQ(ds.getItemStatus(2, QString()), ItemStatus::DataModified);
    sqlca.rollback();

    ASSERT_TRUE(ds.deleteRow(2));
    EXPECT_EQ(ds.update(),
              DataStore::kRowChanged);  // the row to delete is gone too: reported, not taken as done
    sqlca.rollback();
}

TEST_F(DataStoreTest, UpdateAndDeleteRefuseARowChangedSinceItWasRead) {
    // Another workstation changes row 00001 after this one read it. A save of a column the other did not
    // touch still goes; a save of the column it changed, or a delete, would lose its change: refused.
    struct Case {
        const char* other;   // the other workstation's change of 00001, before this one saves
        const char* column;  // what this one changes ("" deletes the row)
        Value value;
        int result;
        QStringList rows;  // 01/00001 afterwards
    };
    // What counts is the value, and just for the columns that the save touches. With sl changed to
    // 5 elsewhere a save of sl is refused, but with zwmc changed elsewhere it goes through and
    // both changes stay. A delete looks at every column the view writes, so a changed zwmc stops
    // it and a changed bz does not. Writing the same 1 into sl counts as no change, and a change
    // to null counts as one.
    const Case cases[] = {
        {"UPDATE t_item SET sl = 5 WHERE ctbm = '01' AND cpbh = '00001'",
         "sl",
         7,
         DataStore::kRowChanged,
         {"01/00001/A/10.50/5/x"}},
        {"UPDATE t_item SET xsdj = 11 WHERE ctbm = '01' AND cpbh = '00001'",
         "xsdj",
         "12.5",
         DataStore::kRowChanged,
         {"01/00001/A/11.00/1/x"}},
        {"UPDATE t_item SET sl = NULL WHERE ctbm = '01' AND cpbh = '00001'",
         "sl",
         7,
         DataStore::kRowChanged,
         {"01/00001/A/10.50/~/x"}},
        {"UPDATE t_item SET zwmc = 'A2' WHERE ctbm = '01' AND cpbh = '00001'",
         "",
         Value(),
         DataStore::kRowChanged,
         {"01/00001/A2/10.50/1/x"}},
        {"UPDATE t_item SET zwmc = 'A2' WHERE ctbm = '01' AND cpbh = '00001'",
         "sl",
         7,
         1,
         {"01/00001/A2/10.50/7/x"}},
        {"UPDATE t_item SET bz = 'y' WHERE ctbm = '01' AND cpbh = '00001'",
         "",
         Value(),
         1,
         {}},  // bz is no column it writes
        {"UPDATE t_item SET sl = 1 WHERE ctbm = '01' AND cpbh = '00001'",
         "sl",
         7,
         1,
         {"01/00001/A/10.50/7/x"}},  // same value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        // The row is put back fresh for each case, because the one before may have changed or
        // deleted it. The delete must come before the insert, or the key and the unique name 'A'
        // would clash.
        sqlca.execute("DELETE FROM t_item WHERE cpbh = '00001' AND ctbm = '01'");  // gone after a delete
        exec("INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl, bz) VALUES ('01', '00001', 'A', 10.5, 1, 'x')");
        ASSERT_EQ(sqlca.commit(), 0);
        ASSERT_EQ(ds.retrieve({"01"}), 3);
        Transaction other(QStringLiteral("other"));
        ASSERT_EQ(other.connect(db->params()), 0);
        ASSERT_EQ(other.execute(QString::fromUtf8(c.other)), 0) << other.sqlerrtext.toStdString();
        ASSERT_EQ(other.commit(), 0);
        // The empty column name stands for a delete; the test looks at its first character, which
        // is the terminating zero for "".
        if (*c.column)
            ASSERT_EQ(ds.setItem(1, c.column, c.value), 1);
        else
            ASSERT_TRUE(ds.deleteRow(1));
        const int rc = ds.update();
        EXPECT_EQ(rc, c.result) << ds.lastError().toStdString();
        // Ends the transaction either way, so the table read below shows what really stayed and
        // the next case starts from a clean state.
        rc == 1 ? sqlca.commit() : sqlca.rollback();
        QStringList rows = tableRows().filter(QStringLiteral("01/00001/"));
        EXPECT_EQ(rows, c.rows);
    }
}

// A new row starts as New and becomes NewModified with its first setItem(); update() inserts just
// the latter, so a blank line that nobody filled in is never stored. insertRow(2) puts the row
// before row 2 and moves 00002 to row 3, insertRow(0) adds at the end, and a row number beyond the
// list gives -1.
TEST_F(DataStoreTest, InsertRowTakesInitialValuesAndOnlyModifiedNewRowsAreWritten) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    int inserted = 0;
    QObject::connect(&ds, &DataStore::rowInserted, [&] { ++inserted; });
    EXPECT_EQ(ds.insertRow(2), 2);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(ds.rowCount(), 4);
    EXPECT_EQ(ds.getItemString(2, "ctbm"), "01");
    EXPECT_EQ(ds.getItem(2, "xsdj").toString(), "0.00");
    EXPECT_TRUE(ds.getItem(2, "zwmc").isNull());
    EXPECT_EQ(ds.getItemStatus(2, QString()), ItemStatus::New);
    EXPECT_EQ(ds.getItemString(3, "cpbh"), "00002");
    EXPECT_EQ(ds.insertRow(9), -1);

    const long r = ds.insertRow(0);
    EXPECT_EQ(r, 5);
    ASSERT_EQ(ds.setItem(r, "cpbh", "00004"), 1);
    EXPECT_EQ(ds.getItemStatus(r, QString()), ItemStatus::NewModified);
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    // Four from the fixture and the one with code 00004.
    EXPECT_EQ(tableRows().size(), 5);  // the untouched new row was not written
    EXPECT_TRUE(tableRows().contains("01/00004/~/0.00/~/~"));
    EXPECT_EQ(ds.getItemStatus(r, QString()), ItemStatus::NotModified);
    // ...and stays new, so changing it later inserts it.
    EXPECT_EQ(ds.getItemStatus(2, QString()), ItemStatus::New);
    ASSERT_EQ(ds.setItem(2, "cpbh", "00000"), 1);
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_TRUE(tableRows().contains("01/00000/~/0.00/~/~"));

    // A deleted new row is simply dropped.
    const long n = ds.insertRow(0);
    ASSERT_TRUE(ds.deleteRow(n));
    EXPECT_EQ(ds.deletedCount(), 0);
}

TEST_F(DataStoreTest, SetItemConvertsToTheColumnType) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    struct Case {
        const char* column;
        Value in;
        int result;
        const char* stored;  // debug text of the stored value afterwards
    };
    // The value is converted before it is stored. Text becomes a decimal rounded half away from
    // zero, so "1.005" gives 1.01 and "-1.005" gives -1.01, and "2.5" in a long column gives 3. An
    // empty text in a number column means null. A text that is no number is refused with -1, and
    // the item and its status stay as they were, here 10.50.
    const Case cases[] = {
        {"xsdj", Value("1.005"), 1, "1.01"},
        {"xsdj", Value("-1.005"), 1, "-1.01"},
        {"xsdj", Value(" 7 "), 1, "7.00"},
        {"xsdj", Value(3), 1, "3.00"},
        {"xsdj", Value(Decimal::fromString("2.344")), 1, "2.34"},
        {"xsdj", Value(""), 1, "<null>"},
        {"xsdj", Value("12a"), -1, "10.50"},
        {"sl", Value("2.5"), 1, "3"},
        {"sl", Value("x"), -1, "1"},
        {"zwmc", Value(12), 1, "\"12\""},
        {"zwmc", Value(" a "), 1, "\" a \""},  // text is not trimmed
        {"nosuch", Value("1"), -1, "<null>"},
    };
    for (const Case& c : cases) {
        // Read again for each case, so that the status checked below comes from this one setItem()
        // and not from an earlier one.
        ASSERT_EQ(ds.retrieve({"01"}), 3);
        EXPECT_EQ(ds.setItem(1, c.column, c.in), c.result)
            << c.column << " " << toDebugString(c.in).toStdString();
        EXPECT_EQ(toDebugString(ds.getItem(1, c.column)).toStdString(), c.stored) << c.column;
        EXPECT_EQ(ds.getItemStatus(1, QString()),
                  c.result == 1 ? ItemStatus::DataModified : ItemStatus::NotModified)
            << c.column;
    }
    EXPECT_EQ(ds.setItem(9, "zwmc", "x"), -1);
    EXPECT_EQ(ds.setItem(1, 99, "x"), -1);

    // Writing the value a column already holds changes nothing.
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    // The text is converted to 10.50 first and then compared with the value held, so a different
    // spelling of the same figure does not mark the row for saving.
    EXPECT_EQ(ds.setItem(1, "xsdj", "10.5"), 1);
    EXPECT_EQ(ds.getItemStatus(1, QString()), ItemStatus::NotModified);
}

// The status, not the value, decides what update() does with a row. Row 1 keeps its edited name
// but is set back to not modified, so it is not written. Row 2 was read from the table but is
// marked as new, so it is inserted as a second row beside 00002. Row 3 has one item marked as
// modified with its value untouched, so it is written and checked like a real edit.
TEST_F(DataStoreTest, ItemStatusCanBeSetByHand) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    exec("UPDATE t_item SET sl = 8 WHERE cpbh = '00003'");
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(ds.setItem(1, "zwmc", "A1"), 1);
    ASSERT_TRUE(ds.setItemStatus(1, "zwmc", Buffer::Primary, ItemStatus::NotModified));
    EXPECT_EQ(ds.getItemStatus(1, QString()), ItemStatus::NotModified);
    ASSERT_TRUE(ds.setItemStatus(2, QString(), Buffer::Primary, ItemStatus::NewModified));
    // As a new row it needs its own key and its own name, since 00002 and 'B' are still in the
    // table.
    ASSERT_EQ(ds.setItem(2, "cpbh", "00006"), 1);
    ASSERT_EQ(ds.setItem(2, "zwmc", "B6"), 1);
    ASSERT_TRUE(ds.setItemStatus(3, "sl", Buffer::Primary, ItemStatus::DataModified));
    EXPECT_EQ(ds.getItemStatus(3, QString()), ItemStatus::DataModified);
    // New describes a whole row, so it is refused for a single column.
    EXPECT_FALSE(ds.setItemStatus(3, "sl", Buffer::Primary, ItemStatus::New));
    // Row 3 would write back the sl it read, over the 8 stored since: refused, nothing written.
    EXPECT_EQ(ds.update(), DataStore::kRowChanged);
    sqlca.rollback();
    ASSERT_TRUE(ds.setItemStatus(3, QString(), Buffer::Primary, ItemStatus::NotModified));
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    // Row 1 is not written, row 2 goes in as a new row, row 3 keeps what the other save stored.
    EXPECT_EQ(tableRows(),
              QStringList({"01/00001/A/10.50/1/x", "01/00002/B/20.00/2/~", "01/00003/C/30.25/8/z",
                           "01/00006/B6/20.00/2/~", "02/00001/D/1.00/4/~"}));
}

TEST_F(DataStoreTest, FilterHidesRowsFromFindAndSortOrdersStably) {
    exec("INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl) VALUES ('01', '00004', 'E', 20, 9)");
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(ds.retrieve({"01"}), 4);
    // Makes a predicate for one name. The name is captured by value because the returned function
    // outlives the call's argument.
    auto byName = [](const QString& n) { return [n](const RowRef& r) { return r.str("zwmc") == n; }; };
    // An end of 0 means up to the last row.
    EXPECT_EQ(ds.find(byName("C"), 1, 0), 3);

    // Keeps A at 10.50 and B and E at 20, and moves C at 30.25 to the filter buffer. Setting a
    // filter does not move any row; that happens in filter(). Hidden rows get their own numbers
    // from 1 and can be read and changed through that buffer.
    ds.setFilter([](const RowRef& r) { return r.dec("xsdj") < Decimal(25); });
    EXPECT_EQ(ds.filter(), 1);
    EXPECT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(ds.filteredCount(), 1);
    EXPECT_EQ(ds.getItemString(1, "zwmc", Buffer::Filter), "C");
    EXPECT_EQ(ds.find(byName("C"), 1, 0), 0);  // hidden by the filter
    EXPECT_EQ(ds.find(byName("E"), 1, ds.rowCount()), 3);
    // A start after the end searches backwards, from row 3 to row 1. A start of 0 is an error and
    // gives -1, while a name that is not found gives 0.
    EXPECT_EQ(ds.find(byName("A"), 3, 1), 1);  // backwards
    EXPECT_EQ(ds.find(byName("E"), 2, 2), 0);
    EXPECT_EQ(ds.find(byName("A"), 0, 3), -1);

    // A change made to a hidden row is still saved.
    ASSERT_EQ(ds.setItem(1, "zwmc", "C3", Buffer::Filter), 1);

    // B and E both cost 20, so the second column decides between them: 00002, 00004, then 00001 at
    // 10.50.
    ASSERT_TRUE(ds.setSort("xsdj D, cpbh A"));
    EXPECT_EQ(ds.sort(), 1);
    QStringList order;
    for (long r = 1; r <= ds.rowCount(); ++r) order << ds.getItemString(r, "cpbh");
    EXPECT_EQ(order, QStringList({"00002", "00004", "00001"}));
    EXPECT_FALSE(ds.setSort("nosuch A"));
    EXPECT_FALSE(ds.setSort("xsdj X"));

    ds.setSort([](const RowRef& a, const RowRef& b) { return a.num("sl") > b.num("sl"); });
    ds.sort();
    EXPECT_EQ(ds.getItemString(1, "cpbh"), "00004");

    // Filter and sort stay in force over the next retrieve.
    ASSERT_EQ(ds.update(), 1);
    ASSERT_EQ(sqlca.commit(), 0);
    // Returns the rows left after the filter, 3, although the table gave 4. The fourth is in the
    // filter buffer under the name that was saved while it was hidden.
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    EXPECT_EQ(ds.filteredCount(), 1);
    EXPECT_EQ(ds.getItemString(1, "zwmc", Buffer::Filter), "C3");
    EXPECT_EQ(ds.getItemString(1, "cpbh"), "00004");

    // An empty predicate takes the filter off, but the hidden rows come back just when filter() is
    // called.
    ds.setFilter(DataStore::Predicate());
    ds.filter();
    EXPECT_EQ(ds.rowCount(), 4);
    EXPECT_EQ(ds.filteredCount(), 0);
}

// In GBK the common characters stand in the order of their Mandarin sound and after ASCII, so the
// names sort as Zhang, a, li, qi, wang, zhang. By Unicode value 张 would come before 李 and 阿 after
// 王, so a plain string comparison fails this test.
TEST_F(DataStoreTest, TextsSortInGbkOrder) {
    exec("DELETE FROM t_item");
    int n = 0;
    for (const char* name : {"张三", "李四", "王五", "Zhang", "阿二", "齐七"})
        exec("INSERT INTO t_item (ctbm, cpbh, zwmc) VALUES ('01', ?, ?)",
             {QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0')), QString::fromUtf8(name)});
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(ds.retrieve({"01"}), 6);
    auto names = [&] {
        QStringList out;
        for (long r = 1; r <= ds.rowCount(); ++r) out << ds.getItemString(r, "zwmc");
        return out;
    };
    ASSERT_TRUE(ds.setSort("zwmc A"));
    ds.sort();
    EXPECT_EQ(names(), QStringList({"Zhang", "阿二", "李四", "齐七", "王五", "张三"}));
    ASSERT_TRUE(ds.setSort("zwmc D"));
    ds.sort();
    EXPECT_EQ(names(), QStringList({"张三", "王五", "齐七", "李四", "阿二", "Zhang"}));
}

// The same filter, find and sort as with functions, but given as text with values behind ? markers
// in their order. An expression that does not parse or names an unknown column gives -1 from
// find() and false from setFilter(), while one that merely matches nothing gives 0.
TEST_F(DataStoreTest, ExpressionFilterFindAndSortWithBoundValues) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    EXPECT_EQ(ds.find("zwmc = ?", {"B"}, 1, 0), 2);
    EXPECT_EQ(ds.find("zwmc = ? and sl > ?", {"B", 5}, 1, 0), 0);
    // A bound value is a value, never text of the expression.
    EXPECT_EQ(ds.find("zwmc = ?", {"B' or '1' = '1"}, 1, 0), 0);
    EXPECT_EQ(ds.find("nosuch = ?", {"B"}, 1, 0), -1);
    EXPECT_EQ(ds.find("zwmc = = ?", {"B"}, 1, 0), -1);

    ASSERT_TRUE(ds.setFilter("xsdj >= ?", {Decimal::fromString("20")}));
    ds.filter();
    EXPECT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(ds.find("zwmc = ?", {"A"}, 1, 0), 0);  // hidden by the filter
    EXPECT_FALSE(ds.setFilter("nosuch > 1"));
    EXPECT_FALSE(ds.setFilter("xsdj >"));

    ASSERT_TRUE(ds.setSort("sl D"));
    ds.sort();
    EXPECT_EQ(ds.getItemString(1, "zwmc"), "C");
}

// Checks that computed fields can be read, searched, filtered and sorted like columns. je is price
// times number: 10.50 for A, 40 for B and 90.75 for C, so the definition's "je D" puts them in the
// order C, B, A. Row E has sl 0 and is hidden by the definition's filter, which retrieve() applies
// without a call to filter().
TEST_F(DataStoreTest, ComputedFieldsAndTheDefinitionsFilterAndSort) {
    exec("INSERT INTO t_item (ctbm, cpbh, zwmc, xsdj, sl) VALUES ('01', '00004', 'E', 5, 0)");
    ASSERT_EQ(sqlca.commit(), 0);
    QString err;
    auto calc = parseViewDef(QString::fromUtf8(R"Y(
name: d_calc
select: SELECT ctbm, cpbh, zwmc, xsdj, sl FROM t_item WHERE ctbm = :p_ctbm
args: [p_ctbm char(10)]
columns: [ctbm char(10), cpbh char(10), zwmc char(40), xsdj decimal(2), sl long]
computed:
  - {name: je, expr: "xsdj * sl", type: decimal(2)}
  - {name: zs, expr: "sum(sl for all)", type: long}
  - {name: bq, expr: "if(ctbm = p_ctbm, 'yes', 'no')"}
filter: sl > 0
sort: je D
)Y"),
                             QStringLiteral("d_calc"), &err);
    ASSERT_TRUE(calc) << err.toStdString();
    DataStore c;
    c.setDefinition(calc);
    c.setTransObject(&sqlca);
    ASSERT_EQ(c.retrieve({"01"}), 3) << c.lastError().toStdString();
    EXPECT_EQ(c.filteredCount(), 1);  // sl 0
    QStringList order;
    for (long r = 1; r <= c.rowCount(); ++r) order << c.getItemString(r, "zwmc");
    EXPECT_EQ(order, QStringList({"C", "B", "A"}));
    EXPECT_EQ(c.getItemDecimal(1, "je"), Decimal::fromString("90.75"));
    EXPECT_EQ(c.getItemNumber(2, "zs"), 6);
    EXPECT_EQ(c.getItemString(3, "bq"), "yes");  // a retrieval argument read as a column

    EXPECT_EQ(c.find("je = ?", {40}, 1, 0), 2);
    // Replaces the definition's filter, so the condition on sl is repeated here to keep E hidden.
    // C, at 90.75, now goes too.
    ASSERT_TRUE(c.setFilter("je < ? and sl > 0", {50}));
    c.filter();
    EXPECT_EQ(c.rowCount(), 2);
    EXPECT_EQ(c.getItemString(1, "zwmc"), "B") << "filter keeps the order of the rows it keeps";
    ASSERT_TRUE(c.setSort("je A"));
    c.sort();
    EXPECT_EQ(c.getItemString(1, "zwmc"), "A");
    EXPECT_FALSE(c.setSort("je X"));
    EXPECT_EQ(c.setItem(1, "je", 1), -1);  // a computed field is not set
}

// A figure shown in the general format is exported as it reads: 12, not 12.0; a fraction as it is.
TEST_F(DataStoreTest, AFigureShownInTheGeneralFormatIsExportedAsItReads) {
    QString err;
    auto def = parseViewDef(QString::fromUtf8(R"Y(
name: d_minutes
select: SELECT cpbh, xsdj FROM t_item WHERE ctbm = :p_ctbm
args: [p_ctbm char(10)]
columns: [cpbh char(10), {name: xsdj, type: "decimal(6,1)", format: "[general]"}]
)Y"),
                            QStringLiteral("d_minutes"), &err);
    ASSERT_TRUE(def) << err.toStdString();
    DataStore m;
    m.setDefinition(def);
    // Works without a transaction object: rows are inserted, set and exported from memory, and no
    // database call is made for them.
    const long row = m.insertRow(0);
    m.setItem(row, "cpbh", "a");
    m.setItem(row, "xsdj", Decimal::fromString("12.0"));
    const long second = m.insertRow(0);
    m.setItem(second, "cpbh", "b");
    m.setItem(second, "xsdj", Decimal::fromString("7.5"));
    const QString txt = db->dir() + "/minutes.txt";
    ASSERT_EQ(m.saveAs(txt, DataStore::SaveAsType::Text, false), 1);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts),
              (QStringList{"a\t12", "b\t7.5"}));
}

// A list argument stands behind IN as one name and takes as many values as it is given. Codes
// 00001 and 00003 are found and 00009 is not, which gives 2. An empty list matches nothing and
// returns 0 instead of failing, and a single value passed by retrieve() works as a list of one.
TEST_F(DataStoreTest, ListArgumentsAndPositionalMarkers) {
    QString err;
    auto listDef = parseViewDef(
        QStringLiteral("name: d_list\nselect: SELECT cpbh, zwmc FROM t_item WHERE ctbm = :p_ctbm AND cpbh IN "
                       ":p_codes ORDER BY cpbh\nargs: [p_ctbm char(10), p_codes char(10) list]\n"
                       "columns: [cpbh char(10), zwmc char(40)]\n"),
        QStringLiteral("d_list"), &err);
    ASSERT_TRUE(listDef) << err.toStdString();
    DataStore l;
    l.setDefinition(listDef);
    l.setTransObject(&sqlca);
    EXPECT_EQ(l.retrieveLists({{"01"}, {"00001", "00003", "00009"}}), 2) << l.lastError().toStdString();
    EXPECT_EQ(l.getItemString(2, "zwmc"), "C");
    EXPECT_EQ(l.retrieveLists({{"01"}, {}}), 0) << l.lastError().toStdString();
    EXPECT_EQ(l.retrieve({"01", "00002"}), 1);

    // A statement set at run time with values of its own behind plain markers.
    ASSERT_TRUE(
        ds.setSqlSelect("SELECT ctbm, cpbh, zwmc, xsdj, sl, bz FROM t_item WHERE zwmc LIKE ? OR cpbh = ? "
                        "ORDER BY ctbm, cpbh"));
    // The first value belongs to the definition's own argument, although this statement does not
    // use it, and the next ones fill the ? markers in order. The pattern with a quote in it is
    // bound as a value and matches no name, so the two rows found are the ones with code 00001,
    // under '01' and '02'.
    EXPECT_EQ(ds.retrieve({"unused", "%'%", "00001"}), 2) << ds.lastError().toStdString();
    EXPECT_EQ(ds.retrieve({"unused", "%"}), -1);  // a marker without a value
}

// With follow_from the table that update() writes is taken from the select's FROM. Both tables
// hold a row 01/00001, so an update sent to the old table would find a row there too; that is why
// t_item is checked to be untouched.
TEST_F(DataStoreTest, UpdateTableFollowsTheNewFrom) {
    createTable(QStringLiteral("t_item2024"));
    exec("INSERT INTO t_item2024 (ctbm, cpbh, zwmc, xsdj, sl) VALUES ('01', '00001', 'Y', 5, 1)");
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_TRUE(ds.setSqlSelect(ds.sqlSelect().replace("FROM t_item", "FROM t_item2024")));
    EXPECT_EQ(ds.updateTable(), "t_item2024");
    ASSERT_EQ(ds.retrieve({"01"}), 1);
    ASSERT_EQ(ds.setItem(1, "zwmc", "Y2"), 1);
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(tableRows("t_item2024"), QStringList({"01/00001/Y2/5.00/1/~"}));
    EXPECT_EQ(tableRows().size(), 4);
    EXPECT_EQ(tableRows()[0], "01/00001/A/10.50/1/x");
}

TEST_F(DataStoreTest, RowsReadFromTwoTablesAreWrittenBackEachToItsOwn) {
    createTable(QStringLiteral("t_item2023"));
    exec("INSERT INTO t_item2023 (ctbm, cpbh, zwmc, xsdj, sl) VALUES ('01', '23001', 'P', 5, 1)");
    ASSERT_EQ(sqlca.commit(), 0);
    // The argument occurs twice in the statement but is passed once.
    ASSERT_TRUE(
        ds.setSqlSelect("SELECT ctbm, cpbh, zwmc, xsdj, sl, bz FROM t_item2023 WHERE ctbm = :p_ctbm "
                        "UNION ALL SELECT ctbm, cpbh, zwmc, xsdj, sl, bz FROM t_item WHERE ctbm = :p_ctbm "
                        "ORDER BY cpbh"));
    // A row belongs where its number says: "23..." in the table of 2023.
    ds.setRowUpdateTable([](const Values& row) {
        return row.value(1).toString().startsWith("23") ? QStringLiteral("t_item2023")
                                                        : QStringLiteral("t_item");
    });
    ASSERT_EQ(ds.retrieve({"01"}), 4);
    ASSERT_EQ(ds.setItem(1, "zwmc", "A2"), 1);  // by number: 00001, 00002, 00003, 23001
    ASSERT_EQ(ds.setItem(4, "zwmc", "P2"), 1);
    ASSERT_TRUE(ds.deleteRow(3));
    const long added = ds.insertRow(0);
    ds.setItem(added, "ctbm", "01");
    ds.setItem(added, "cpbh", "23002");
    ds.setItem(added, "zwmc", "Q");
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(tableRows("t_item2023"), QStringList({"01/23001/P2/5.00/1/~", "01/23002/Q/0.00/~/~"}));
    EXPECT_EQ(tableRows(),
              QStringList({"01/00001/A2/10.50/1/x", "01/00002/B/20.00/2/~", "02/00001/D/1.00/4/~"}));

    // The name returned becomes part of the SQL text, where no bound value can stand. One that is
    // more than a table's name makes update() return -1.
    ds.setRowUpdateTable([](const Values&) { return QStringLiteral("t_item; DROP TABLE t_item"); });
    ASSERT_EQ(ds.setItem(1, "zwmc", "A3"), 1);
    EXPECT_EQ(ds.update(), -1);
    sqlca.rollback();
}

// Within one store a row moved to the delete buffer and back keeps its status, so it counts as
// untouched again. A row that reaches another store arrives as NewModified, because that store
// never read it, and its update() inserts it.
TEST_F(DataStoreTest, RowsMoveCopyAndDiscard) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    // Within the data store: to the delete buffer and back.
    ASSERT_TRUE(ds.rowsMove(1, 1, Buffer::Primary, &ds, 1, Buffer::Delete));
    EXPECT_EQ(ds.deletedCount(), 1);
    ASSERT_TRUE(ds.rowsMove(1, 1, Buffer::Delete, &ds, 1, Buffer::Primary));
    EXPECT_EQ(ds.deletedCount(), 0);
    EXPECT_EQ(ds.getItemString(1, "cpbh"), "00001");
    EXPECT_EQ(ds.getItemStatus(1, QString()), ItemStatus::NotModified);

    DataStore other;
    other.setDefinition(def);
    other.setTransObject(&sqlca);
    ASSERT_TRUE(ds.rowsCopy(1, 2, Buffer::Primary, &other, 1, Buffer::Primary));
    EXPECT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(other.rowCount(), 2);
    EXPECT_EQ(other.getItemStatus(1, QString()), ItemStatus::NewModified);
    ASSERT_TRUE(ds.rowsMove(3, 3, Buffer::Primary, &other, 0, Buffer::Primary));
    EXPECT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(other.getItemString(3, "zwmc"), "C");
    // A range that runs backwards, and further down one that goes past the last row with no target
    // store, are refused with false.
    EXPECT_FALSE(ds.rowsMove(2, 1, Buffer::Primary, &other, 0, Buffer::Primary));
    EXPECT_FALSE(ds.rowsCopy(1, 5, Buffer::Primary, nullptr, 0, Buffer::Primary));

    ASSERT_TRUE(other.rowsDiscard(1, 2, Buffer::Primary));
    EXPECT_EQ(other.rowCount(), 1);
    // The row came from 01/00003, which is still in the table since `ds` was not saved. To be
    // inserted it needs another key and, for the unique index, another name.
    ASSERT_EQ(other.setItem(1, "ctbm", "03"), 1);
    ASSERT_EQ(other.setItem(1, "zwmc", "C3"), 1);
    ASSERT_EQ(other.update(), 1) << other.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_TRUE(tableRows().contains("03/00003/C3/30.25/3/~"));  // bz is not written
}

TEST_F(DataStoreTest, SelectionAndTextObjects) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    // Row 0 stands for all rows. getSelectedRow(n) then looks for the next selected row after n
    // and gives 0 when there is none, so a loop can start from 0 and pass each result back in.
    ASSERT_TRUE(ds.selectRow(0, true));
    ASSERT_TRUE(ds.selectRow(2, false));
    EXPECT_EQ(ds.getSelectedRow(0), 1);
    EXPECT_EQ(ds.getSelectedRow(1), 3);
    EXPECT_EQ(ds.getSelectedRow(3), 0);
    EXPECT_FALSE(ds.selectRow(4, true));

    // A heading can be read and set as a text object. It goes by the name given under `object`, as
    // t_price does for xsdj, or else by the column's name with _t behind it.
    EXPECT_EQ(ds.text("t_price"), "价格");
    EXPECT_EQ(ds.text("cpbh_t"), "编码");
    int changed = 0;
    QObject::connect(&ds, &DataStore::textChanged, [&] { ++changed; });
    EXPECT_TRUE(ds.setText("t_price", "会员价"));
    EXPECT_EQ(ds.text("t_price"), "会员价");
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(ds.setText("t_nosuch", "x"));
    EXPECT_EQ(def->text("t_price"), "价格");  // the shared definition keeps its design text
}

// Imported rows are added after the ones already there and count as NewModified, so update()
// inserts them. An empty price field becomes null.
TEST_F(DataStoreTest, ImportsAGbkTabFile) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    EXPECT_EQ(ds.importFile(PELMO_FIXTURES "/dataview/import_gbk.txt"), 3) << ds.lastError().toStdString();
    ASSERT_EQ(ds.rowCount(), 6);
    EXPECT_EQ(ds.getItemString(4, "zwmc"), "洗剪吹");
    EXPECT_EQ(ds.getItem(4, "xsdj").toString(), "38.50");
    EXPECT_EQ(ds.getItemString(5, "zwmc"), "烫发（长）");
    EXPECT_EQ(ds.getItemString(6, "zwmc"), "染发, 加\"护理\"");
    EXPECT_TRUE(ds.getItem(6, "xsdj").isNull());
    EXPECT_EQ(ds.getItemStatus(4, QString()), ItemStatus::NewModified);
    ASSERT_EQ(ds.update(), 1) << ds.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_TRUE(tableRows().contains("01/00012/烫发（长）/280.00/2/~"));

    // From a line range and a start column.
    DataStore part;
    part.setDefinition(def);
    EXPECT_EQ(part.importString("x\t00031\tF\n\t00032\tG\n", 2, 0, 1), 1);
    EXPECT_EQ(part.getItemString(1, "cpbh"), "00032");
    // The last argument is the column that the first field goes to: 00041 lands in column 2, cpbh,
    // and H in zwmc. ctbm is skipped and so takes its initial value.
    EXPECT_EQ(part.importString("00041\tH\n", 1, 0, 2), 1);
    EXPECT_EQ(part.getItemString(2, "zwmc"), "H");
    EXPECT_EQ(part.getItemString(2, "ctbm"), "01");  // initial value
}

// An import either adds all of its rows or none. In the second case the first line is good and the
// second has a price that is no number, and still the store keeps its 3 rows. The results tell the
// reasons apart: -1 for no data, -2 for a line with seven fields where there are six columns, -3
// for a value that does not convert and -4 for a file that cannot be opened.
TEST_F(DataStoreTest, MalformedImportAddsNothing) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    struct Case {
        QString text;
        long result;
    };
    const Case cases[] = {
        {QStringLiteral("01\t00021\t剪发\t20\t1\t\t7\n"), -2},  // more fields than columns
        {QStringLiteral("01\t00021\t剪发\t20\t1\n01\t00022\t洗发\t十五\t1\n"), -3},
        {QStringLiteral("\n\n"), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ds.importString(c.text), c.result) << c.text.toStdString();
        EXPECT_EQ(ds.rowCount(), 3);
    }
    EXPECT_EQ(ds.importFile(PELMO_FIXTURES "/dataview/import_malformed.txt"), -3);
    EXPECT_TRUE(ds.lastError().contains("十五")) << ds.lastError().toStdString();
    EXPECT_EQ(ds.importFile(PELMO_FIXTURES "/dataview/no_such_file.txt"), -4);
    EXPECT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(ds.modifiedCount(), 0);
}

namespace {

// Cell text by reference ("A1") of the first sheet of an .xlsx.
QMap<QString, QString> readXlsx(const QString& path) {
    // An .xlsx is a zip of XML files, so the sheet is read with minizip and Qt's XML reader alone.
    // A file that cannot be opened gives an empty map, and the caller's checks on cell values then
    // fail. A cell without a value has no entry, which is how a null is recognised.
    QMap<QString, QString> cells;
    unzFile zf = unzOpen(QFile::encodeName(path).constData());
    if (!zf) return cells;
    // Unpacks one entry of the zip in pieces of up to 8192 bytes. An entry that is missing gives
    // an empty array, and the XML reader then ends at once.
    auto entry = [&](const char* name) {
        QByteArray out;
        if (unzLocateFile(zf, name, 0) != UNZ_OK || unzOpenCurrentFile(zf) != UNZ_OK) return out;
        char buf[8192];
        int n;
        while ((n = unzReadCurrentFile(zf, buf, sizeof buf)) > 0) out.append(buf, n);
        unzCloseCurrentFile(zf);
        return out;
    };
    QStringList shared;
    QXmlStreamReader ss(entry("xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == u"t")
            shared << ss.readElementText();
    QXmlStreamReader sh(entry("xl/worksheets/sheet1.xml"));
    // Carried over from the start of a cell element to the value element inside it, which holds
    // neither the reference nor the type.
    QString ref, kind;
    while (!sh.atEnd()) {
        if (sh.readNext() != QXmlStreamReader::StartElement) continue;
        if (sh.name() == u"c") {
            ref = sh.attributes().value("r").toString();
            kind = sh.attributes().value("t").toString();
        } else if (sh.name() == u"v") {
            const QString v = sh.readElementText();
            // Type "s" means that the value is an index into the shared strings, counted from 0 in
            // the order they were read above. A number stands in the cell as it is.
            cells.insert(ref, kind == u"s" ? shared.value(v.toInt()) : v);
        }
    }
    unzClose(zf);
    return cells;
}

}  // namespace

// One store is written in three formats, and each treats a value its own way. The price 10.50 is a
// number, "10.5", in the sheet, but text at the column's two places in the other two. In the sheet
// and the CSV the headings take the first line, so store row 1 is found in sheet row 2.
TEST_F(DataStoreTest, SaveAsExcelTextAndCsv) {
    ASSERT_EQ(ds.retrieve({"01"}), 3);
    ASSERT_TRUE(ds.setText("t_price", "会员价"));
    ASSERT_EQ(ds.setItem(1, "zwmc", "洗, \"剪\""), 1);
    const QString xlsx = db->dir() + "/out.xlsx";
    ASSERT_EQ(ds.saveAs(xlsx, DataStore::SaveAsType::Excel), 1);
    const auto cells = readXlsx(xlsx);
    EXPECT_EQ(cells.value("A1"), "场所");
    EXPECT_EQ(cells.value("D1"), "会员价");  // the heading as the window set it
    EXPECT_EQ(cells.value("B2"), "00001");
    EXPECT_EQ(cells.value("C2"), "洗, \"剪\"");
    EXPECT_EQ(cells.value("D2"), "10.5");
    EXPECT_EQ(cells.value("D4"), "30.25");
    EXPECT_EQ(cells.value("E3"), "2");
    EXPECT_FALSE(cells.contains("F3"));  // null
    EXPECT_FALSE(cells.contains("A5"));

    const QString txt = db->dir() + "/out.txt";
    // The third argument leaves out the headings and the fourth asks for GBK, as the check that
    // the bytes are not UTF-8 confirms. Quotes and commas in a text stay as they are, since just
    // the tab separates fields, and a null is an empty field.
    ASSERT_EQ(ds.saveAs(txt, DataStore::SaveAsType::Text, false, true), 1);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(gbk::isUtf8(bytes));
    const QStringList lines = gbk::decode(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "01\t00001\t洗, \"剪\"\t10.50\t1\tx");
    EXPECT_EQ(lines[1], "01\t00002\tB\t20.00\t2\t");

    const QString csv = db->dir() + "/out.csv";
    ASSERT_EQ(ds.saveAs(csv, DataStore::SaveAsType::CSV), 1);
    QFile c(csv);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // Skips the three bytes of the UTF-8 byte order mark, which would otherwise stick to the first
    // heading. Here a field with a comma or quote is put in quotes, and each quote in it is
    // doubled.
    const QStringList clines = QString::fromUtf8(c.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(clines.size(), 4);
    EXPECT_EQ(clines[0], "场所,编码,名称,会员价,数量,备注");
    EXPECT_EQ(clines[1], "01,00001,\"洗, \"\"剪\"\"\",10.50,1,x");

    // What a text export writes, an import reads back.
    DataStore back;
    back.setDefinition(def);
    EXPECT_EQ(back.importFile(txt), 3) << back.lastError().toStdString();
    EXPECT_EQ(back.getItemString(1, "zwmc"), "洗, \"剪\"");
}
