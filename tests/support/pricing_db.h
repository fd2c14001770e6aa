#pragma once

#include "runtime/core/clock.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/schema.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelmo::test {

inline Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

/// A value equals the expected decimal text ("null" for a null value).
inline ::testing::AssertionResult isAmount(const Value& got, const char* expected) {
    const bool same =
        QByteArray(expected) == "null" ? got.isNull() : !got.isNull() && got.toDecimal() == dec(expected);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << toDebugString(got).toStdString() << ", expected " << expected;
}

/// The shipped views of the program and of the base library, from the source folders (the rules' tests
/// link no deliverable).
inline void loadViews() {
    static const bool loaded = [] {
        QStringList errors;
        for (const char* folder : {PELMO_SOURCE_DIR "/views/base", PELMO_SOURCE_DIR "/views/pelmo"})
            ViewRegistry::instance().loadFolder(QString::fromLatin1(folder), &errors);
        ViewRegistry::instance().parseAll(&errors);
        EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
        return true;
    }();
    (void)loaded;
}

/// A fresh database with the shipped schema, the program's views, the server clock fixed; helpers to
/// fill the front desk's tables and buffers.
class PricingDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadViews();
        Schema schema;
        QStringList errors;
        ASSERT_TRUE(schema.load(PELMO_SOURCE_DIR "/schema", &errors)) << errors.join("\n").toStdString();
        QString err;
        ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
        setTime("12:00:00");
    }
    void TearDown() override {
        Clock::instance().clearFixed();
        DbTest::TearDown();
    }

    /// The clock (server and workstation) at 2024-05-06 and `time`, or at another date.
    void setTime(const char* time, const char* date = "20240506") {
        Clock::instance().setFixed(QDateTime(datetext::toDate(QString::fromLatin1(date)),
                                             datetext::toTime(QString::fromLatin1(time))));
    }

    void row(const char* table, Cells cells) { insertRow(sqlca, table, cells); }
    void setting(const char* key, const Value& value) {
        row("xt_jbcs", {{"dmlb", "系统"}, {"dmbh", key}, {"dmz", value}});
    }
    /// A member of type `hylx`, the type with its rates and level texts.
    void member(const char* card, const char* hylx, const Value& xh = Value(), const Value& sm = Value(),
                const Value& jb = Value(), const Value& bz = Value()) {
        row("cy_hyzl", {{"yzbm", card}, {"kh", card}, {"xm", "张三"}, {"hylx", hylx}});
        row("xt_dmb", {{"xm", "会员类别"},
                       {"bm", hylx},
                       {"mc", "金卡"},
                       {"xh", xh},
                       {"sm", sm},
                       {"jb", jb},
                       {"bz", bz}});
    }
    void slot(const char* qssj, const char* zzsj, const Value& yhmc, const Value& yhl,
              const char* ctbm = "01") {
        row("cy_yhbz", {{"ctbm", ctbm}, {"qssj", qssj}, {"zzsj", zzsj}, {"yhmc", yhmc}, {"yhl", yhl}});
    }

    /// Appends a buffer row to `ds` with the cells given; returns its number.
    static long add(DataStore& ds, Cells cells) {
        const long r = ds.insertRow(0);
        for (const auto& [name, value] : cells)
            EXPECT_EQ(ds.setItem(r, QString::fromLatin1(name), value), 1) << name;
        return r;
    }
    /// An ordinary line: one unit at 100, discountable, charged, counted, of category 0101, unit "01".
    static long line(DataStore& lines, Cells cells = {}) {
        const long r = add(lines, {{"cpbm", "0100001"},
                                   {"xssl", 1},
                                   {"xsdj", 100},
                                   {"zkl", 1},
                                   {"fwf", 1},
                                   {"xfe", 1},
                                   {"chr", ""},
                                   {"lbbm", "0101"},
                                   {"dwbh", "01"},
                                   {"rq", "20240506"},
                                   {"sj", "10:00:00"}});
        for (const auto& [name, value] : cells)
            EXPECT_EQ(lines.setItem(r, QString::fromLatin1(name), value), 1);
        return r;
    }

    Value item(const DataStore& ds, long row, const char* column) const {
        return ds.getItem(row, QString::fromLatin1(column));
    }
    QString str(const QString& sql, const Values& args = {}) {
        auto v = sqlca.selectValue(sql, args);
        return v ? v->toString() : QStringLiteral("<none>");
    }
    Value one(const QString& sql, const Values& args = {}) {
        auto v = sqlca.selectValue(sql, args);
        EXPECT_TRUE(v.has_value()) << sql.toStdString() << "\n" << sqlca.sqlerrtext.toStdString();
        return v ? *v : Value();
    }
};

}  // namespace pelmo::test
