#pragma once

#include "frontdesk/app/accounts.h"
#include "support/program.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/ui/dataview.h"

#include <QAction>
#include <QCoreApplication>

namespace pelmo::test {

/// The program on a fresh database with the personnel library loaded, logged in as the built-in
/// administrator (name 王五, department `gs_pbmbh` "05"), and helpers to seed the organisation.
class OrgTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QStringList errors;
        ASSERT_EQ(registry->loadLibraries({"venka"}, QCoreApplication::applicationDirPath(), &errors), 1)
            << errors.join("; ").toStdString();
        logIn(QStringLiteral("sa"));
        if (HasFatalFailure()) return;
        session->gs_pname = QStringLiteral("王五");
        session->gs_pbmbh = QStringLiteral("05");
    }

    /// Opens a window by class name, as an outside library would.
    template <class W>
    W* open(const char* className) {
        EXPECT_EQ(registry->openWindow(QString::fromLatin1(className)), 1) << className;
        processEvents();
        return qobject_cast<W*>(registry->window(QString::fromLatin1(className)));
    }

    void company(const QString& gsbh, const QString& gsmc) {
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES (?, ?)", {gsbh, gsmc});
    }
    void department(const QString& bmbh, const QString& bmmc, const Value& gsbh) {
        exec("INSERT INTO rs_bmzl (bmbh, bmmc, gsbh) VALUES (?, ?, ?)", {bmbh, bmmc, gsbh});
    }
    void section(const QString& ksbh, const QString& ksmc, const QString& bmbh, const QString& gsbh) {
        exec("INSERT INTO rs_kszl (ksbh, ksmc, bmbh, gsbh) VALUES (?, ?, ?, ?)", {ksbh, ksmc, bmbh, gsbh});
    }
    void team(const QString& bzbh, const QString& bzmc, const QString& ksbh, const QString& bmbh,
              const QString& gsbh) {
        exec("INSERT INTO rs_bzzl (bzbh, bzmc, ksbh, bmbh, gsbh) VALUES (?, ?, ?, ?, ?)",
             {bzbh, bzmc, ksbh, bmbh, gsbh});
    }
    void staff(const QString& rylsh, const QString& ygbh, const QString& ygxm, const QString& bzbh,
               const QString& lgbz = QStringLiteral("1")) {
        // A team code carries its section, department and company codes as its leading digits here.
        exec(
            "INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygxm, lgbz) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?)",
            {rylsh, bzbh.left(2), bzbh.left(4), bzbh.left(6), bzbh, ygbh, ygxm, lgbz});
    }
    /// A code of a personnel list, in place of one the installation wrote.
    void codeEntry(const QString& xm, const QString& bm, const QString& mc) {
        ASSERT_GE(session->sqlca.execute(
                      QStringLiteral("DELETE FROM rs_dmb WHERE lb = '人事' AND xm = ? AND bm = ?"), {xm, bm}),
                  0);
        exec("INSERT INTO rs_dmb (lb, xm, bm, mc) VALUES ('人事', ?, ?, ?)", {xm, bm, mc});
    }
    /// A small organisation: companies 01 and 02; departments 0101 and 0102 of 01, 0201 of 02; sections
    /// 010101, 010102 of 0101; teams 01010101, 01010102 of 010101; staff in team 01010101.
    void seedOrganisation() {
        company("02", "二公司");
        company("01", "一公司");
        department("0102", "销售部", "01");
        department("0101", "美发部", "01");
        department("0201", "二部", "02");
        section("010102", "二科", "0101", "01");
        section("010101", "一科", "0101", "01");
        team("01010102", "乙组", "010101", "0101", "01");
        team("01010101", "甲组", "010101", "0101", "01");
        staff("000002", "0002", "李四", "01010101");
        staff("000001", "0001", "张三", "01010101", "0");
    }
    long long count(const QString& sql, const Values& args = {}) { return committedValue(sql, args).toInt(); }
    QString text(const QString& sql, const Values& args = {}) { return committedValue(sql, args).toString(); }

    /// Types into a field of a data view and commits it, as the user does.
    static void type(DataView* dw, long row, const QString& column, const QString& text) {
        dw->setRow(row);
        dw->setColumn(column);
        dw->setText(text);
        dw->acceptText();
    }
    static QStringList column(const DataView* dw, const QString& name) {
        QStringList out;
        for (long r = 1; r <= dw->rowCount(); ++r) out << dw->getItemString(r, name);
        return out;
    }
};

}  // namespace pelmo::test
