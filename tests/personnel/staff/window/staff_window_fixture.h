#pragma once

#include "support/catalog_window.h"
#include "../staff_cells.h"
#include "personnel/staff/w_rs_zyzl.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "support/testdb.h"

#include <initializer_list>
#include <utility>

namespace pelmo::test {

/// The program with the attendance and personnel libraries on a fresh database, logged in as the built-in
/// administrator 王五 of department "05"; the staff record window opens from the frame's menu.
class StaffWindowTest : public CatalogWindowTest {
protected:
    void SetUp() override {
        CatalogWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadBothLibraries();
        if (HasFatalFailure()) return;
        session->gs_pbmbh = QStringLiteral("05");
    }

    w_rs_zyzl* openStaff() { return openFromMenu<w_rs_zyzl>("m_mf_k_5_1", "w_rs_zyzl"); }
    /// The staff window from its menu with 修改 pressed on the list's row `row`; null, with a failure added,
    /// where it did not open or did not start modifying.
    w_rs_zyzl* modifyStaff(long row) {
        w_rs_zyzl* w = openStaff();
        if (!w) {
            ADD_FAILURE() << "w_rs_zyzl did not open";
            return nullptr;
        }
        w->dw_1->setRow(row);
        w->cb_b->triggerClicked();
        if (w->ii_action != 2) {
            ADD_FAILURE() << "修改 did not start";
            return nullptr;
        }
        return w;
    }

    /// A row of `table`, committed.
    void row(const QString& table, Cells cells) {
        insertRow(session->sqlca, table.toLatin1().constData(), cells);
    }
    /// A staff member in team 01010101, in service unless told.
    void staff(const char* rylsh, const char* ygbh, const char* ygxm, Cells more = {}) {
        insertRow(session->sqlca, QStringLiteral("rs_ygzl"), staffCells(rylsh, ygbh, ygxm, more));
    }
    /// A code of a personnel list, in place of one the installation wrote.
    void codeEntry(const char* xm, const char* bm, const char* mc) {
        ASSERT_GE(session->sqlca.execute(
                      QStringLiteral("DELETE FROM rs_dmb WHERE lb = '人事' AND xm = ? AND bm = ?"), {xm, bm}),
                  0);
        row("rs_dmb", {{"lb", "人事"}, {"xm", xm}, {"bm", bm}, {"mc", mc}});
    }
    /// Companies 01, departments 0101 and 0102, section 010101, team 01010101, code lists, pay items.
    void seed() {
        row("rs_gszl", {{"gsbh", "01"}, {"gsmc", "一公司"}});
        row("rs_bmzl", {{"bmbh", "0101"}, {"bmmc", "美发部"}, {"gsbh", "01"}});
        row("rs_bmzl", {{"bmbh", "0102"}, {"bmmc", "销售部"}, {"gsbh", "01"}});
        row("rs_kszl", {{"ksbh", "010101"}, {"ksmc", "一科"}, {"bmbh", "0101"}, {"gsbh", "01"}});
        row("rs_bzzl",
            {{"bzbh", "01010101"}, {"bzmc", "甲组"}, {"ksbh", "010101"}, {"bmbh", "0101"}, {"gsbh", "01"}});
        codeEntry("民族", "01", "汉族");
        codeEntry("民族", "05", "回族");
        codeEntry("合同类型", "01", "固定期限");
        codeEntry("本人关系", "01", "配偶");
        row("xt_jyxh", {{"jybh", "0001"}, {"jymc", "基本工资"}, {"xhqz", "工资项目"}, {"bz", "输入"}});
        row("xt_jyxh", {{"jybh", "0002"}, {"jymc", "岗位津贴"}, {"xhqz", "工资项目"}, {"bz", "输入"}});
        row("xt_jyxh", {{"jybh", "0003"}, {"jymc", "应发合计"}, {"xhqz", "工资项目"}, {"bz", "计算"}});
        row("xt_jyxh", {{"jybh", "0007"}, {"jymc", "计件"}, {"xhqz", "工资类别"}});
    }

    long long count(const QString& sql, const Values& args = {}) { return committedValue(sql, args).toInt(); }
    QString text(const QString& sql, const Values& args = {}) { return committedValue(sql, args).toString(); }
    QStringList column(const QString& sql, const Values& args = {}) {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll(sql, args)) out << r.value(0).toString();
        return out;
    }
    static QStringList column(const DataView* dw, const char* name) {
        QStringList out;
        for (long r = 1; r <= dw->rowCount(); ++r) out << dw->getItemString(r, QString::fromLatin1(name));
        return out;
    }
    /// Types into a field of a data view and commits it, as the user does.
    static void type(DataView* dw, long row, const char* column, const QString& text) {
        dw->setRow(row);
        dw->setColumn(QString::fromLatin1(column));
        dw->setText(text);
        dw->acceptText();
    }
    /// The list row of a serial; 0 when it is not listed.
    static long listRow(const w_rs_zyzl* w, const char* rylsh) {
        for (long r = 1; r <= w->dw_1->rowCount(); ++r)
            if (w->dw_1->getItemString(r, QStringLiteral("rylsh")) == QString::fromLatin1(rylsh)) return r;
        return 0;
    }
    /// Which of the list, form and page grids are on show (not hidden), by name.
    static QStringList shown(const w_rs_zyzl* w) {
        QStringList out;
        for (DataView* dw :
             {w->dw_1, w->dw_2, w->dw_3, w->dw_4, w->dw_5, w->dw_6, w->dw_7, w->dw_8, w->dw_9, w->dw_10})
            if (!dw->isHidden()) out << dw->objectName();
        return out;
    }
    /// The buttons enabled, by name.
    static QStringList enabled(const w_rs_zyzl* w) {
        QStringList out;
        for (Button* b : w->findChildren<Button*>())
            if (b->isEnabled()) out << b->objectName();
        out.sort();
        return out;
    }
};

}  // namespace pelmo::test
