#pragma once

#include "attendance/attendance_fixture.h"
#include "base/lists/ticked_staff.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/treeview.h"

namespace pelmo::test {

/// The attendance program with a small organisation: company 01 with departments 0101 (section 010101,
/// team 01010101) and 0102 (section 010201, team 01020101), shifts 01 白班 (A1), 02 夜班 (B2) and
/// 03 休息 (R), and staff members added by the test.
class StaffWindowTest : public AttendanceWindowTest {
protected:
    void SetUp() override {
        AttendanceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店')");
        exec(
            "INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部'), ('01', '0102', "
            "'美容部')");
        exec(
            "INSERT INTO rs_kszl (gsbh, bmbh, ksbh, ksmc) VALUES ('01', '0101', '010101', '一科'), "
            "('01', '0102', '010201', '二科')");
        exec(
            "INSERT INTO rs_bzzl (gsbh, bmbh, ksbh, bzbh, bzmc) VALUES ('01', '0101', '010101', '01010101', "
            "'甲组'), ('01', '0102', '010201', '01020101', '乙组')");
        insertShift(session->sqlca, "01", "白班", "A1", 2);
        insertShift(session->sqlca, "02", "夜班", "B2", 4);
        insertShift(session->sqlca, "03", "休息", "R", 0);
    }
    /// A staff member of department 0101 (or 0102 when `second`), in service unless `departed`.
    void staff(const QString& rylsh, const QString& ygbh, const QString& name, bool second = false,
               bool departed = false, const QString& bz = QString()) {
        StaffRow s = staffRow(rylsh, ygbh, name);
        if (second) {
            s.bmbh = QStringLiteral("0102");
            s.ksbh = QStringLiteral("010201");
            s.bzbh = QStringLiteral("01020101");
        }
        if (departed) s.lgbz = QStringLiteral("0");
        s.bz = bz;
        insertStaff(session->sqlca, s);
    }
    static QStringList column(const DataView* dw, const char* name = "ygxm") {
        QStringList out;
        for (long r = 1; r <= dw->rowCount(); ++r) out << dw->getItemString(r, QString::fromLatin1(name));
        return out;
    }
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }
    /// Makes the tree item with this label current and chooses it, as a click does.
    static void chooseNode(TreeView* tree, const QString& label) {
        const long item = tree->findItemByLabel(label);
        ASSERT_GT(item, 0) << label.toStdString();
        tree->selectItem(item);
    }
    static void tick(DataView* dw, const QList<long>& rows) {
        for (long r : rows) dw->setItem(r, QStringLiteral("bz"), QStringLiteral("1"));
    }
};

}  // namespace pelmo::test
