#pragma once

#include "attendance/daily/rules_db/store_fixture.h"
#include "attendance/report_seed.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"

#include <memory>

namespace pelmo::test {

/// The report tests of the layer without widgets: the seeded weeks over New Year on a fresh database,
/// and the attendance library's layouts read from their files.
class ReportDbTest : public DailyStoreTest {
protected:
    void SetUp() override {
        DailyStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        static const bool views = ViewRegistry::instance().loadFolder(PELMO_SOURCE_DIR "/views/tardo") > 0;
        ASSERT_TRUE(views);
        seed.period();
    }

    /// A report statement read into its layout; `args` come before the statement's own values.
    std::unique_ptr<DataStore> read(const QString& sql, const Values& binds, const char* view,
                                    Values args = {}) {
        auto ds = std::make_unique<DataStore>(QString::fromLatin1(view));
        ds->setTransObject(&sqlca);
        EXPECT_FALSE(sql.isEmpty());
        EXPECT_TRUE(ds->setSqlSelect(sql));
        args << binds;
        EXPECT_GE(ds->retrieve(args), 0) << ds->lastError().toStdString();
        return ds;
    }
    /// A column of every row, numbers without trailing zeros.
    static QStringList column(const DataStore& ds, const char* name) {
        QStringList out;
        for (long r = 1; r <= ds.rowCount(); ++r) {
            const Value v = ds.getItem(r, QString::fromLatin1(name));
            out << (v.isNumber() ? v.toDecimal().normalized().toString() : v.toString());
        }
        return out;
    }

    ReportSeed seed{sqlca, [this](const QString& base, int year) { return yearly(base, year); }};
};

}  // namespace pelmo::test
