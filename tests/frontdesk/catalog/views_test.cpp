/*
 * Loads the YAML view definitions into the registry and runs them against the catalogue test
 * database. The fixture registers the views before each test, so a data store can then find one by
 * its bare name. From there the tests go from retrieving each view, through the columns and keys
 * the item views share, to writing through the form and filtering staff by venue and role. The
 * writing tests commit through the same connection the data stores use, and the checks then read
 * the tables or the views.
 */
#include "runtime/core/gbk.h"
#include "runtime/dataview/datastore.h"

#include "support/catalog_db.h"

#include <QDir>

using namespace pelmo;

namespace {

// The views of the catalogue and the service staff, and the shared views they rely on.
const char* const kViews[] = {
    "pelmo/d_mf_cpzl",      "pelmo/d_mf_cpzl_fwy", "pelmo/d_mf_cpzl_w",   "pelmo/d_mf_cpzl_w_fwy",
    "pelmo/d_mf_fwyxm",     "pelmo/d_mf_fwyxm_l",  "pelmo/d_mf_fwyxm_js", "pelmo/d_mf_fwyxm_zl",
    "pelmo/d_mf_fwyxm_fxs", "base/d_cy_cplb_l",    "base/d_cy_jldw_l",    "base/d_cy_bmmc_l",
    "base/d_cy_ctmc",       "base/d_xt_tcfs",      "base/d_xt_tjlb",      "base/d_sp_spzl_l",
    "base/d_xt_pywb",       "base/d_xt_zwmc",
};

class CatalogViews : public test::CatalogDbTest {
protected:
    // The base set-up runs first, then each file is read, parsed and registered. An ASSERT that
    // fails here ends the set-up, and GoogleTest then skips the test body, so no test runs on a
    // partly filled registry.
    void SetUp() override {
        test::CatalogDbTest::SetUp();
        for (const char* v : kViews) {
            const QString path = QStringLiteral(PELMO_SOURCE_DIR "/views/%1.yaml").arg(QLatin1String(v));
            QString text;
            ASSERT_TRUE(readTextFile(path, text)) << path.toStdString();
            QString err;
            auto def = parseViewDef(text, path, &err);
            ASSERT_TRUE(def) << err.toStdString();
            ViewRegistry::instance().add(def);
        }
    }
};

TEST_F(CatalogViews, EveryViewRetrievesOnTheSchema) {
    for (const char* v : kViews) {
        // The registry knows a view without its folder: "pelmo/d_mf_cpzl" is looked up as
        // "d_mf_cpzl".
        const QString name = QString::fromLatin1(v).section(u'/', 1);
        DataStore ds;
        ASSERT_TRUE(ds.setDataObject(name)) << v;
        ds.setTransObject(&sqlca);
        Values args;
        // Each declared argument gets "01", so a view with two arguments is retrieved with two
        // values. Finding no rows is fine; only a negative result means that the SQL does not fit
        // the schema.
        for (int i = 0; i < ds.definition()->args.size(); ++i) args << Value("01");
        EXPECT_GE(ds.retrieve(args), 0) << v << ": " << ds.lastError().toStdString();
    }
}

TEST_F(CatalogViews, ItemViewsShareTheFiftyColumnsAndWriteTheItemTable) {
    const QStringList names = DataStore("d_mf_cpzl").columnNames();
    ASSERT_EQ(names.size(), 50);
    EXPECT_EQ(names.first(), "cpbm");
    EXPECT_EQ(names.last(), "bz");
    for (const char* v : {"d_mf_cpzl_fwy", "d_mf_cpzl_w", "d_mf_cpzl_w_fwy"}) {
        DataStore ds(v);
        EXPECT_EQ(ds.columnNames(), names) << v;
        EXPECT_EQ(ds.updateTable(), "cy_cpzl") << v;
        EXPECT_TRUE(ds.definition()->column("cpbm")->key) << v;
        EXPECT_TRUE(ds.definition()->column("ctbm")->key) << v;
    }
}

TEST_F(CatalogViews, FormWritesANewItemAndAChangedKey) {
    DataStore form("d_mf_cpzl_w");
    form.setTransObject(&sqlca);
    const long r = form.insertRow(0);
    form.setItem(r, "cpbm", "0100001");
    form.setItem(r, "ctbm", "01");
    form.setItem(r, "cpbh", "00001");
    form.setItem(r, "zwmc", "剪发");
    form.setItem(r, "xsdj", Decimal::fromString("30"));
    ASSERT_EQ(form.update(), 1) << form.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(form.retrieve({"0100001"}), 1);
    // Changes the key of a stored row. The update must find the row by its old key, 0100001; the
    // count of 1 below shows that it was moved and not stored a second time.
    form.setItem(1, "cpbm", "0100002");
    form.setItem(1, "cpbh", "00002");
    ASSERT_EQ(form.update(), 1) << form.lastError().toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(num("SELECT count(*) FROM cy_cpzl"), 1);
    EXPECT_EQ(str("SELECT zwmc FROM cy_cpzl WHERE cpbm = '0100002'"), "剪发");
}

TEST_F(CatalogViews, StaffGridOfOneVenueAndPickListsByRole) {
    // Three people in venue 01 with badges out of order, and two in venue 02 who reuse the numbers
    // 0001 and 0002.
    exec(
        "INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, rylb) VALUES ('01', '0001', 'a', '003', '助理'), "
        "('01', '0002', 'b', '001', '大工'), ('01', '0003', 'c', '002', '小工'), ('02', '0001', 'd', '001', "
        "'技师'), "
        "('02', '0002', 'e', '002', '发型师')");
    ASSERT_EQ(sqlca.commit(), 0);
    DataStore grid("d_mf_fwyxm");
    grid.setTransObject(&sqlca);
    ASSERT_EQ(grid.retrieve({"01"}), 3);
    EXPECT_EQ(grid.getItemString(1, "fwkh"), "001");  // sorted by badge number
    EXPECT_EQ(grid.columnCount(), 42);                // the 41 of the table and the link to the staff master
    const struct {
        const char* view;
        long rows;
    } lists[] = {{"d_mf_fwyxm_l", 5}, {"d_mf_fwyxm_zl", 3}, {"d_mf_fwyxm_js", 1}, {"d_mf_fwyxm_fxs", 1}};
    // These lists take no venue, so they count over both: five people in all.
    for (const auto& l : lists) {
        DataStore ds(l.view);
        ds.setTransObject(&sqlca);
        EXPECT_EQ(ds.retrieve(), l.rows) << l.view;
    }
}

}  // namespace
