// Staff pay sheets on both backends: staff laid out two or four to a line, each operator's lines kept
// apart, and a run that cannot delete or write rolled back and reported.
#include "frontdesk/stats/pay_sheets.h"
#include "runtime/dataview/datastore.h"
#include "frontdesk/stats/stats_seed.h"
#include "support/dbfaults.h"

using namespace pelmo;
using namespace pelmo::stats;
using pelmo::test::StatsDbTest;
using pelmo::test::StatsSeed;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class PaySheetTest : public StatsDbTest {
protected:
    void performance(const char* rq, const char* lb, const char* bm, const char* mc) {
        seed.performance(rq, lb, bm, mc, {{"gzje", 100}});
    }
    PaySheetOutcome run(DataStore& ds, PaySheet kind, const char* staffText = "", const char* op = "0001",
                        const char* opName = "王五", const char* date = "20240506") {
        PaySheetRun r;
        r.kind = kind;
        r.staffText = u(staffText);
        r.month = QStringLiteral("202405");
        r.date = QString::fromLatin1(date);
        r.operatorCode = QString::fromLatin1(op);
        r.operatorName = u(opName);
        r.company = u("丽发沙龙");
        return runPaySheet(sqlca, ds, r);
    }
    // The names in the slots of a line of the view.
    QStringList names(const DataStore& ds, long row, int count) {
        QStringList out;
        for (int k = 0; k < count; ++k)
            out << ds.getItemString(row, k == 0 ? QStringLiteral("fwyxm") : QStringLiteral("fwyxm%1").arg(k));
        return out;
    }
    long long count(const QString& sql, const Values& args = {}) { return one(sql, args).toInt(); }
};

}  // namespace

TEST_F(PaySheetTest, StylistsTwoAndAssistantsFourToALine) {
    for (const char* bm : {"01", "02", "03"}) performance("20240503", "发型师", bm, bm);
    for (const char* bm : {"11", "12", "13", "14", "15"}) performance("20240503", "助理", bm, bm);
    performance("20240420", "发型师", "09", "09");  // another month

    DataStore stylists(QStringLiteral("r_mf_fxsgzb"));
    stylists.setTransObject(&sqlca);
    PaySheetOutcome out = run(stylists, PaySheet::Stylist);
    ASSERT_EQ(out.status, PaySheetOutcome::Done) << out.error.toStdString();
    EXPECT_EQ(out.staff, 3);
    ASSERT_EQ(stylists.rowCount(), 2);
    EXPECT_EQ(names(stylists, 1, 2), QStringList({"01", "02"}));
    EXPECT_EQ(names(stylists, 2, 2), QStringList({"03", ""}));
    EXPECT_EQ(stylists.getItemString(1, QStringLiteral("czsj")), u("发型师"));
    EXPECT_EQ(stylists.getItemString(1, QStringLiteral("czrq")), QStringLiteral("20240506"));
    EXPECT_EQ(stylists.getItemString(1, QStringLiteral("czy")), u("王五"));

    DataStore assistants(QStringLiteral("r_mf_xggzb"));
    assistants.setTransObject(&sqlca);
    out = run(assistants, PaySheet::Assistant);
    ASSERT_EQ(out.status, PaySheetOutcome::Done) << out.error.toStdString();
    ASSERT_EQ(assistants.rowCount(), 2);
    EXPECT_EQ(names(assistants, 1, 4), QStringList({"11", "12", "13", "14"}));
    EXPECT_EQ(names(assistants, 2, 4), QStringList({"15", "", "", ""}));
    // The assistant run replaced the same operator's stylist lines.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = '0001'")), 2);

    // Exactly four: one line, no unfinished one.
    exec("DELETE FROM cy_yjtj WHERE bm = '15'");
    out = run(assistants, PaySheet::Assistant);
    EXPECT_EQ(assistants.rowCount(), 1);
}

TEST_F(PaySheetTest, TheChosenStaffMemberAloneAndCodesOfUnlistedStaff) {
    performance("20240503", "发型师", "", "王美");  // listed without a code
    performance("20240503", "发型师", "", "赵六");  // without a code and without a staff row
    performance("20240503", "发型师", "07", "李丽");
    seed.staff("01", "0003", "8003", "王美", "发型师");

    DataStore ds(QStringLiteral("r_mf_fxsgzb"));
    ds.setTransObject(&sqlca);
    ASSERT_EQ(run(ds, PaySheet::Stylist, "[8003] 王美").status, PaySheetOutcome::Done);
    ASSERT_EQ(ds.rowCount(), 1);
    EXPECT_EQ(names(ds, 1, 2), QStringList({u("王美"), ""}));
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("fwkh")), QStringLiteral("0003"));

    ASSERT_EQ(run(ds, PaySheet::Stylist, "赵六").status, PaySheetOutcome::Done);
    ASSERT_EQ(ds.rowCount(), 1) << "alone in the last line and written all the same";
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("fwkh")), u("赵六"));
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("fwyh")), QString());
}

TEST_F(PaySheetTest, EachOperatorKeepsItsOwnLines) {
    for (const char* bm : {"01", "02", "03"}) performance("20240503", "发型师", bm, bm);
    DataStore ds(QStringLiteral("r_mf_fxsgzb"));
    ds.setTransObject(&sqlca);
    ASSERT_EQ(run(ds, PaySheet::Stylist, "", "0001", "王五").status, PaySheetOutcome::Done);
    // Another operator of the same name: its own lines, and the first operator's stay.
    ASSERT_EQ(run(ds, PaySheet::Stylist, "[01] 01", "0002", "王五").status, PaySheetOutcome::Done);
    EXPECT_EQ(ds.rowCount(), 1) << "the view shows the operator's own lines only";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = '0001'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = '0002'")), 1);
    // A run of an earlier window date leaves later lines of the operator alone.
    ASSERT_EQ(run(ds, PaySheet::Stylist, "", "0002", "王五", "20240501").status, PaySheetOutcome::Done);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = '0002'")), 3);
}

TEST_F(PaySheetTest, AFailedDeleteOrSaveIsRolledBackAndReported) {
    for (const char* bm : {"01", "02", "03"}) performance("20240503", "发型师", bm, bm);
    DataStore ds(QStringLiteral("r_mf_fxsgzb"));
    ds.setTransObject(&sqlca);
    ASSERT_EQ(run(ds, PaySheet::Stylist).status, PaySheetOutcome::Done);
    const QString before = QStringLiteral("SELECT count(*) FROM cy_ygtj WHERE yhbh = '0001' AND czsj = ?");

    // The save fails: the delete is undone with it, the earlier lines are still there.
    pelmo::test::refuseRows(sqlca, QStringLiteral("cy_ygtj"), QStringLiteral("fwyxm"), QStringLiteral("03"));
    performance("20240503", "助理", "11", "11");
    PaySheetOutcome out = run(ds, PaySheet::Stylist);
    EXPECT_EQ(out.status, PaySheetOutcome::SaveFailed);
    EXPECT_EQ(count(before, {u("发型师")}), 2);
    EXPECT_EQ(ds.rowCount(), 2) << "the view shows the lines the database still holds";

    // The delete itself fails: nothing changes, and it is said.
    if (pelmo::test::backend() == Backend::PostgreSQL) {
        exec(
            "CREATE FUNCTION no_delete() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'no delete'; END $$ "
            "LANGUAGE plpgsql");
        exec(
            "CREATE TRIGGER cy_ygtj_no_delete BEFORE DELETE ON cy_ygtj FOR EACH ROW EXECUTE FUNCTION "
            "no_delete()");
    } else {
        exec(
            "CREATE TRIGGER cy_ygtj_no_delete BEFORE DELETE ON cy_ygtj BEGIN SELECT RAISE(ABORT, 'no "
            "delete'); END");
    }
    out = run(ds, PaySheet::Assistant);
    EXPECT_EQ(out.status, PaySheetOutcome::DeleteFailed);
    EXPECT_EQ(count(before, {u("发型师")}), 2);
    EXPECT_EQ(count(before, {u("助理")}), 0);
    EXPECT_FALSE(sqlca.inTransaction());
}
