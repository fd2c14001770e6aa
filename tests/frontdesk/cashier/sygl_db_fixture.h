#pragma once

#include "support/catalog_db.h"

namespace pelmo::test {

/// A fresh database with the shipped schema and helpers for the cashier's rows.
class SyglDbTest : public CatalogDbTest {
protected:
    /// Runs a statement and commits, as another workstation's data would stand.
    void exec(const QString& sql, const Values& args = {}) {
        DbTest::exec(sql, args);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    void room(const QString& ctbm, const QString& th, const QString& mc,
              const QString& zt00 = QStringLiteral("VC"), const Value& zdxf = Value()) {
        exec("INSERT INTO cy_bfmc (ctbm, th, mc, zt00, zdxf) VALUES (?, ?, ?, ?, ?)",
             {ctbm, th, mc, zt00, zdxf});
    }
    void staff(const QString& ctbm, const QString& fwyh, const QString& fwyxm, const QString& fwkh,
               const QString& ztbz = QStringLiteral("VC")) {
        exec("INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, ztbz) VALUES (?, ?, ?, ?, ?)",
             {ctbm, fwyh, fwyxm, fwkh, ztbz});
    }
    /// A bill header as other workstations or earlier days left it.
    void bill(const QString& cydh, const QString& ctbm, const QString& th, const QString& jzbz,
              const QString& jzdh = QString(), const Value& ysje = Value(), const Value& zzje = Value(),
              const Value& bz = Value()) {
        exec(
            "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, ysje, zzje, bz) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?, ?)",
            {cydh, jzdh.isNull() ? cydh : jzdh, ctbm, th, QStringLiteral("房") + th, jzbz, ysje, zzje, bz});
    }
    QString state(const QString& cydh) { return str("SELECT jzbz FROM cy_ctxf WHERE cydh = ?", {cydh}); }
    QString roomState(const QString& ctbm, const QString& th) {
        return str("SELECT zt00 FROM cy_bfmc WHERE ctbm = ? AND th = ?", {ctbm, th});
    }
};

}  // namespace pelmo::test
