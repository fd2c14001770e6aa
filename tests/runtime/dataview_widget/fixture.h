#pragma once

#include "runtime/dataview/viewdef.h"
#include "runtime/ui/dataview.h"
#include "support/uitest.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

// Test messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelmo::test {

/// A fresh database with the tables of the sample views under tests/fixtures/views, the views
/// registered, and a top-level window to hold data views on screen (offscreen).
class DataViewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QStringList errors;
        ViewRegistry::instance().loadFolder(QStringLiteral(PELMO_FIXTURES "/views"), &errors);
        ViewRegistry::instance().parseAll(&errors);
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        exec("CREATE TABLE dvw_zw (bm varchar(10) PRIMARY KEY, mc varchar(20))");
        exec(
            "CREATE TABLE dvw_staff (fwyh varchar(4) PRIMARY KEY, fwyxm varchar(20), fwkh varchar(3), "
            "rylb varchar(10), zkl numeric(12,2), rzrq varchar(8), zwjb varchar(10), zt varchar(1), "
            "tcje numeric(12,2), bz varchar(60))");
        exec(
            "CREATE TABLE dvw_item (cpbm varchar(10) PRIMARY KEY, cpbh varchar(5), zwmc varchar(40), "
            "ywmc varchar(40), lbbm varchar(10), xsdj numeric(12,2), xsdj1 numeric(12,2), zkl numeric(12,2), "
            "ylcf varchar(250))");
        exec("INSERT INTO dvw_zw (bm, mc) VALUES ('01', '店长')");
        exec("INSERT INTO dvw_zw (bm, mc) VALUES ('02', '技师')");
        exec("INSERT INTO dvw_zw (bm, mc) VALUES ('03', '学徒')");
        exec(
            "INSERT INTO dvw_staff VALUES ('0001', '张三', '001', '技师', 1, '20230105', '02', '1', 10.5, "
            "'')");
        exec("INSERT INTO dvw_staff VALUES ('0002', '李四', '002', '助理', 0, '20230210', '03', '0', 5, '')");
        exec(
            "INSERT INTO dvw_staff VALUES ('0003', '王五', '003', '发型师', 1, '20240301', '01', '1', 0, "
            "'')");
        exec("INSERT INTO dvw_item VALUES ('0100001', '00001', '洗发', 'Wash', '02', 30, 25, 1, '')");
        host = std::make_unique<QWidget>();
        host->resize(1000, 520);
        new QVBoxLayout(host.get());
    }

    void TearDown() override {
        host.reset();
        WindowTest::TearDown();
    }

    /// The empty tables of the sample reports: sales by month and employee, their lines, visits by day.
    void createReportTables() {
        exec(
            "CREATE TABLE dvw_sale (ny varchar(6), bmbh varchar(10), bmmc varchar(40), ygbh varchar(10), "
            "ygxm varchar(20), je numeric(12,2))");
        exec("CREATE TABLE dvw_line (ygbh varchar(10), xm varchar(20), je numeric(12,2))");
        exec("CREATE TABLE dvw_day (ygbh varchar(10), rq varchar(8), cs integer)");
    }

    /// A data view of the named view in the host window, bound to `sqlca`, the window shown and active.
    DataView* makeView(const QString& viewName) {
        auto* dv = new DataView(viewName, host.get());
        host->layout()->addWidget(dv);
        dv->setTransObject(&session->sqlca);
        activate(host.get());
        return dv;
    }

    /// The text of one column of every row, joined by "|".
    static QString column(DataView* dv, const QString& name) {
        QStringList out;
        for (long r = 1; r <= dv->rowCount(); ++r) out << dv->getItemString(r, name);
        return out.join(u'|');
    }

    std::unique_ptr<QWidget> host;
};

}  // namespace pelmo::test
