#pragma once

#include "attendance/register_windows.h"
#include "frontdesk/app/initdb.h"
#include "support/catalog_window.h"
#include "runtime/db/transaction.h"
#include "support/testdb.h"

#include <QCoreApplication>

namespace pelmo::test {

/// A staff master row for the attendance tests; what is left out stays null.
struct StaffRow {
    QString rylsh, ygbh, ygxm, ygkh;
    QString gsbh = QStringLiteral("01"), bmbh = QStringLiteral("0101"), ksbh = QStringLiteral("010101"),
            bzbh = QStringLiteral("01010101");
    QString bcbh = QStringLiteral("01");
    Value dkcs = 2;
    QString lgbz = QStringLiteral("1");
    QString kqbz = QStringLiteral("上下班");
    QString bz;
    QString xzzw = QStringLiteral("03");
};

/// A staff member of the default organisation and shift, his card "K" and his staff number.
inline StaffRow staffRow(const QString& rylsh, const QString& ygbh, const QString& ygxm) {
    StaffRow s;
    s.rylsh = rylsh;
    s.ygbh = ygbh;
    s.ygxm = ygxm;
    s.ygkh = QStringLiteral("K") + ygbh;
    return s;
}

inline void insertStaff(Transaction& tr, const StaffRow& s) {
    const long code = tr.execute(
        QStringLiteral(
            "INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygkh, ygxm, xzzw, kqbz, zlxx, "
            "zrxx, bcbh, dkcs, lgbz, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '休息', '上班', ?, ?, ?, ?)"),
        {s.rylsh, s.gsbh, s.bmbh, s.ksbh, s.bzbh, s.ygbh, s.ygkh, s.ygxm, s.xzzw, s.kqbz, s.bcbh, s.dkcs,
         s.lgbz, s.bz});
    ASSERT_EQ(code, 0) << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.commit(), 0);
}

/// A shift with its number, name, schedule code and punches per day.
inline void insertShift(Transaction& tr, const QString& bcbh, const QString& bcmc, const QString& bcdm,
                        const Value& dkcs, const Value& qqsj = Value()) {
    ASSERT_EQ(tr.execute(
                  QStringLiteral("INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, dkcs, qqsj) VALUES (?, ?, ?, ?, ?)"),
                  {bcbh, bcmc, bcdm, dkcs, qqsj}),
              0)
        << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.commit(), 0);
}

/// The shipped schema on a fresh database, without windows.
class AttendanceDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString err;
        ASSERT_TRUE(initDatabase(sqlca, nullptr, &err, {QStringLiteral("admin-pw")})) << err.toStdString();
        // The tests name the attendance items they use (as the program's fixture does).
        ASSERT_GE(sqlca.execute(QStringLiteral("DELETE FROM kq_kqxm")), 0);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    Value value(const QString& sql, const Values& args = {}) {
        return sqlca.selectValue(sql, args).value_or(Value());
    }
    long long count(const QString& sql, const Values& args = {}) { return value(sql, args).toInt(); }
};

/// The program with the attendance and personnel libraries on a fresh database, logged in as the built-in
/// administrator 王五; windows open from the frame's menu.
class AttendanceWindowTest : public CatalogWindowTest {
protected:
    void SetUp() override {
        CatalogWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tardo::registerLibrary(*registry);
        // The personnel library's views (organisation units, staff lists) serve the attendance windows.
        QStringList errors;
        registry->loadLibraries({QStringLiteral("venka")}, QCoreApplication::applicationDirPath(), &errors);
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
    /// Tables as an earlier version made them, of `rylsh`, the key column `key` and the note alone:
    /// `pelmo --init-db` gives each of them `column`.
    void expectInitialisationAdds(const QStringList& tables, const QString& key, const QString& column) {
        for (const QString& table : tables) {
            exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
            exec(QStringLiteral("CREATE TABLE %1 (rylsh varchar(10), %2 varchar(10), bz varchar(60))")
                     .arg(table, key));
        }
        QString error;
        ASSERT_TRUE(initDatabase(session->sqlca, nullptr, &error, {QStringLiteral("admin-pw")}))
            << error.toStdString();
        for (const QString& table : tables)
            EXPECT_TRUE(session->sqlca.columnExists(table, column)) << table.toStdString();
    }
};

}  // namespace pelmo::test
