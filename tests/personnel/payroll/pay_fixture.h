#pragma once

#include "base/schema/yearly_tables.h"
#include "personnel/payroll/pay_run.h"
#include "support/catalog_db.h"

namespace pelmo::test {

/// A fresh database with the shipped schema and a small salon's pay setup:
/// - one company, department, section and team (01, 0101, 010101, 01010101);
/// - staff 张三 (0001) and 李四 (0002) in service in pay category 0001, 王五 (0003) of category 0002 who
///   left on 2024-04-15, 赵六 (0004) who left on 2024-03-20, 孙七 (0005) in service without a category;
/// - pay items 0001 基本工资, 0002 加班时数 (fed by the weekday overtime hours jbsj), 0003 加班费,
///   0004 出勤时数 (fed by the attendance hours bycq), 0005 应发, 0006 扣款;
/// - fixed items: 基本工资 3000.00 / 2500.50 / 1000.00; 张三's deduction twice (0006 then 0106: the later
///   20.00 counts), 李四's deduction 0;
/// - formulas of category 0001: 加班费 = [基本工资]/21.75/8*1.5*[0002], 应发 = [0001]+[加班费]-[扣款], the
///   others their own item; category 0002: 应发 = 500.
class PayDbTest : public CatalogDbTest {
protected:
    void SetUp() override {
        CatalogDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insertRow(sqlca, "rs_gszl", {{"gsbh", "01"}, {"gsmc", "一公司"}});
        insertRow(sqlca, "rs_bmzl", {{"gsbh", "01"}, {"bmbh", "0101"}, {"bmmc", "美发部"}});
        insertRow(sqlca, "rs_kszl", {{"gsbh", "01"}, {"bmbh", "0101"}, {"ksbh", "010101"}, {"ksmc", "一科"}});
        insertRow(
            sqlca, "rs_bzzl",
            {{"gsbh", "01"}, {"bmbh", "0101"}, {"ksbh", "010101"}, {"bzbh", "01010101"}, {"bzmc", "甲组"}});
        staff("000001", "0001", "张三", "0001", "1", "", "110101199001010011");
        staff("000002", "0002", "李四", "0001", "1", "", "110101199001010022");
        staff("000003", "0003", "王五", "0002", "0", "20240415", "110101199001010033");
        staff("000004", "0004", "赵六", "0001", "0", "20240320", "110101199001010044");
        staff("000005", "0005", "孙七", "", "1", "", "110101199001010055");
        item("0001", "基本工资");
        item("0002", "加班时数", "jbsj");
        item("0003", "加班费");
        item("0004", "出勤时数", "bycq");
        item("0005", "应发");
        item("0006", "扣款");
        category("0001", "管理人员");
        category("0002", "计件人员");
        fixed("000001", "1", "0001", "3000.00");
        fixed("000001", "2", "0006", "10.00");
        fixed("000001", "3", "0106", "20.00");
        fixed("000002", "1", "0001", "2500.50");
        fixed("000002", "2", "0006", "0");
        fixed("000003", "1", "0001", "1000");
        formula("0001", "0001", "基本工资", "[基本工资]");
        formula("0001", "0002", "加班时数", "[加班时数]");
        formula("0001", "0003", "加班费", "[基本工资]/21.75/8*1.5*[0002]");
        formula("0001", "0004", "出勤时数", "[0004]");
        formula("0001", "0005", "应发", "[0001]+[加班费]-[扣款]");
        formula("0001", "0006", "扣款", "[扣款]");
        formula("0002", "0005", "应发", "500");
    }

    void staff(const QString& rylsh, const QString& ygbh, const QString& ygxm, const QString& gzjb,
               const QString& lgbz, const QString& lgsj, const QString& sfzh) {
        insertRow(sqlca, "rs_ygzl",
                  {{"rylsh", rylsh},
                   {"ygbh", ygbh},
                   {"ygxm", ygxm},
                   {"gzjb", gzjb},
                   {"lgbz", lgbz},
                   {"lgsj", lgsj},
                   {"sfzh", sfzh},
                   {"gsbh", "01"},
                   {"bmbh", "0101"},
                   {"ksbh", "010101"},
                   {"bzbh", "01010101"},
                   {"rylb", "01"}});
    }
    void item(const QString& jybh, const QString& jymc, const QString& jylsh = QString()) {
        insertRow(sqlca, "xt_jyxh", {{"xhqz", "工资项目"}, {"jybh", jybh}, {"jymc", jymc}, {"jylsh", jylsh}});
    }
    void category(const QString& jybh, const QString& jymc) {
        insertRow(sqlca, "xt_jyxh", {{"xhqz", "工资类别"}, {"jybh", jybh}, {"jymc", jymc}});
    }
    void fixed(const QString& rylsh, const QString& xh, const QString& gzbh, const QString& gzje) {
        insertRow(sqlca, "rs_gzxm",
                  {{"rylsh", rylsh}, {"xh", xh}, {"gzbh", gzbh}, {"gzje", Decimal::fromString(gzje)}});
    }
    void formula(const QString& gzbh, const QString& xmbh, const QString& xmmc, const QString& jsgs) {
        insertRow(sqlca, "cw_gzxm",
                  {{"gzbh", gzbh},
                   {"ztbh", "01"},
                   {"xmbh", xmbh},
                   {"xmmc", xmmc},
                   {"xmsx", "计算"},
                   {"jsgs", jsgs}});
    }
    /// A monthly attendance row of kq_yy<yyyy>, as the monthly summary writes it.
    void attendance(const QString& kqny, const QString& rylsh, const QString& jbsj, const QString& bycq) {
        ASSERT_TRUE(yearly::ensure(sqlca, QStringLiteral("kq_yy"), kqny.left(4).toInt()));
        insertRow(sqlca, QStringLiteral("kq_yy") + kqny.left(4),
                  {{QStringLiteral("kqny"), kqny},
                   {QStringLiteral("rylsh"), rylsh},
                   {QStringLiteral("jbsj"), Decimal::fromString(jbsj)},
                   {QStringLiteral("bycq"), Decimal::fromString(bycq)}});
    }

    static venka::PayMonth month(const char* ny) { return *venka::PayMonth::of(QString::fromLatin1(ny)); }
    static venka::PayRunStamp stamp() {
        return {QStringLiteral("20240506"), QStringLiteral("09:30:00"), QStringLiteral("王五")};
    }

    /// The staff numbers of the month's rows, in staff number order.
    QStringList staffOf(const QString& table, const QString& ny) {
        QStringList out;
        for (const Values& r : sqlca.selectAll(
                 QStringLiteral("SELECT ygbh FROM %1 WHERE ny = ? ORDER BY ygbh").arg(table), {ny}))
            out << r.value(0).toString();
        return out;
    }
    /// One staff member's columns of the month, as text ("" for null; amounts with two places).
    QStringList cells(const QString& table, const QString& ny, const QString& ygbh,
                      const QStringList& columns) {
        Values row;
        sqlca.selectInto(QStringLiteral("SELECT %1 FROM %2 WHERE ny = ? AND ygbh = ?")
                             .arg(columns.join(QStringLiteral(", ")), table),
                         {ny, ygbh}, row);
        QStringList out;
        for (const Value& v : row)
            out << (v.isNull() ? QString() : v.isNumber() ? v.toDecimal().toString(2) : v.toString());
        return out;
    }
};

}  // namespace pelmo::test
