/*
 * Seeds one linked set of rows, then runs a table of view names through DataStore, comparing each
 * retrieved row count with the expected one.
 */
#include "support/pricing_db.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

using ShippedViews = PricingDbTest;

// Every view of the bills, lines, members and dialogs parses and retrieves on the shipped schema.
TEST_F(ShippedViews, RetrieveOnTheShippedTables) {
    // An entry without a third value expects one row, so a second seeded row matching its
    // arguments would break the count.
    const struct {
        const char* view;
        Values args;
        long rows = 1;
    } views[] = {
        {"d_cy_ctxf", {"MF1"}},   {"d_mf_cpxf_x", {"MF1"}}, {"d_mf_cpxf_fwy", {"MF1"}},
        {"d_mf_cpxf_s", {"MF1"}}, {"d_mf_cpzl_s", {}},      {"d_mf_hykjl", {"8001"}},
        {"d_cy_cpzl_l", {}},      {"d_xt_tclb", {}, 3},     {"d_xt_jglx", {}}};  // the three modes installed
    // MF1 ties this row to the cy_cpxf row below and is the argument the bill views retrieve by.
    row("cy_ctxf", {{"cydh", "MF1"}, {"jzdh", "MF1"}, {"jzbz", "0"}});
    row("cy_cpxf", {{"cydh", "MF1"}, {"cpbm", "0100001"}, {"xh", "001"}, {"xssl", 1}});
    row("cy_cpzl", {{"cpbm", "0100001"}, {"ctbm", "01"}, {"cpbh", "00001"}, {"zwmc", "洗发"}});
    row("cy_hykjl", {{"lsh", "000000000000000001"}, {"kh", "8001"}, {"skjh", "0100001"}, {"jffs", "0"}});
    for (const auto& v : views) {
        DataStore ds(QString::fromLatin1(v.view));
        // A missing definition ends the whole test here, leaving later views unchecked, whereas a
        // wrong count below lets the loop go on.
        ASSERT_TRUE(ds.definition()) << v.view;
        ds.setTransObject(&sqlca);
        EXPECT_EQ(ds.retrieve(v.args), v.rows) << v.view << ": " << ds.lastError().toStdString();
    }
}

}  // namespace
