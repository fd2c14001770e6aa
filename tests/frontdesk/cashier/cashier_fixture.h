#pragma once

#include "support/program.h"
#include "support/pricing_db.h"
#include "runtime/app/session.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/window.h"

#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <utility>

namespace pelmo::test {

/// The program on a fresh database, an operator logged in, a small catalogue of venue 01 and one open bill
/// "MF24050601010001" on position "A01"; helpers to open the front desk's dialogs and read rows back.
class CashierWindowTest : public ProgramTest {
protected:
    static constexpr const char* kBill = "MF24050601010001";

    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        session->gs_pcode = QStringLiteral("0001");
        session->gs_pname = QStringLiteral("王五");
        row("cy_cplb", {{"ctbm", "01"}, {"lbbm", "01"}, {"lbbh", "0101"}, {"lbmc", "洗发"}});
        row("cy_cplb", {{"ctbm", "01"}, {"lbbm", "02"}, {"lbbh", "0102"}, {"lbmc", "烫发"}});
        item("00001", "0101", "洗发 10 分钟", 30, {{"xsdj1", 25}});
        item("00002", "0101", "洗发护理", 50, {{"zkl", Decimal::fromString("0.8")}, {"xfe", Value()}});
        item("00003", "0102", "烫发", 200, {{"dybz", "SP000001"}});
        item("00010", "0102", "焗油", 80);
        row("kc_spzl", {{"spbm", "SP000001"}, {"sptm", "6901234567892"}, {"spxh", "0100003"}, {"kcsl", 12}});
        row("kc_spzl", {{"spbm", "SP000002"}, {"sptm", "6901234567808"}, {"spxh", ""}});
        row("cy_ctxf", {{"cydh", kBill},
                        {"jzdh", kBill},
                        {"ctbm", "01"},
                        {"th", "A01"},
                        {"jzbz", "0"},
                        {"rs", 1},
                        {"fwf", 0},
                        {"yhl", 0},
                        {"zdxf", 0}});
    }

    void row(const char* table, Cells cells) { insertRow(session->sqlca, table, cells); }
    /// A catalogue item of venue 01: discountable, service charge, counted, unit "01".
    void item(const char* cpbh, const char* lbbm, const char* name, int price, Cells more = {}) {
        row("cy_cpzl", {{"cpbm", QStringLiteral("01") + QString::fromLatin1(cpbh)},
                        {"ctbm", "01"},
                        {"cpbh", cpbh},
                        {"lbbm", lbbm},
                        {"dwbh", "01"},
                        {"zwmc", name},
                        {"cbdj", 5},
                        {"xsdj", price},
                        {"zkl", 1},
                        {"fwf", 1},
                        {"xfe", 1}});
        for (const auto& [column, value] : more)
            exec(QStringLiteral("UPDATE cy_cpzl SET %1 = ? WHERE cpbh = ?").arg(QString::fromLatin1(column)),
                 {value, QString::fromLatin1(cpbh)});
    }
    /// A stored line of the bill.
    void storedLine(const char* xh, const char* cpbh, int qty, int price, Cells more = {}) {
        row("cy_cpxf", {{"cydh", kBill},
                        {"cpbm", QStringLiteral("01") + QString::fromLatin1(cpbh)},
                        {"cpbh", cpbh},
                        {"xh", xh},
                        {"lbbm", "0101"},
                        {"dwbh", "01"},
                        {"xssl", qty},
                        {"xsdj", price},
                        {"xsje", qty * price},
                        {"zkl", 1},
                        {"xfe", 1},
                        {"zkje", qty * price},
                        {"chr", ""},
                        {"dybz", "0"},
                        {"th", "A01"}});
        for (const auto& [column, value] : more)
            exec(QStringLiteral("UPDATE cy_cpxf SET %1 = ? WHERE cydh = ? AND xh = ?")
                     .arg(QString::fromLatin1(column)),
                 {value, QString::fromLatin1(kBill), QString::fromLatin1(xh)});
    }

    /// Fills gs_find as the cashier window does and opens the item-entry dialog; `script` acts on it
    /// (it must end it, unless the mode ends it by itself).
    template <class W>
    void openItemEntry(const QString& mode, std::function<void(W&)> script, const QString& member = QString(),
                       const QString& itemCode = QString()) {
        str_data& f = session->gs_find;
        f.scode = QStringLiteral("01");
        f.sname = QString::fromLatin1(kBill);
        f.sfilter = QStringLiteral("A01");
        f.wtitle = member;
        f.stable = QStringLiteral("女");
        f.svalue = itemCode;
        f.dwname = mode;
        if (script)
            whenOpened(QStringLiteral("w_mf_lbxf"), [script](Window& w) { script(static_cast<W&>(w)); });
        EXPECT_EQ(registry->openWindow(QStringLiteral("w_mf_lbxf")), 1);
        processEvents();
    }

    /// The stored lines of the bill as "xh cpbm xssl zkje chr" texts, in line order.
    QStringList storedLines() {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll(
                 QStringLiteral("SELECT xh, cpbm, xssl, zkje, chr FROM cy_cpxf WHERE cydh = ? ORDER BY xh"),
                 {QString::fromLatin1(kBill)}))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r[0].toString(), r[1].toString(), r[2].toDecimal().normalized().toString(),
                            r[3].toDecimal().normalized().toString(), r[4].toString())
                       .trimmed();
        return out;
    }
    /// A rows' column of a data view as texts.
    static QStringList column(const DataView& dw, const char* name) {
        QStringList out;
        for (long r = 1; r <= dw.rowCount(); ++r) {
            const Value v = dw.getItem(r, QString::fromLatin1(name));
            out << (v.isNumber() ? v.toDecimal().normalized().toString() : v.toString());
        }
        return out;
    }
};

}  // namespace pelmo::test
