// The settings a new salon starts with and the codes they take: the attendance settings stand after the
// database is made, and a setting that names a code of a list takes only a code the list holds, in
// 考勤参数 and in 系统参数, each opened from its menu item.
#include "attendance/setup/w_kq_jbcs.h"
#include "attendance_fixture.h"
#include "base/schema/attendance_settings.h"
#include "frontdesk/settings/w_mf_jbcs.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/tab.h"

using namespace pelmo;

namespace {

class NewSalonSettings : public test::AttendanceWindowTest {
protected:
    w_kq_jbcs* openParameters() { return openFromMenu<w_kq_jbcs>("m_mf_k_5_9", "w_kq_jbcs"); }
    static long rowOf(const DataView* dw, const QString& code) {
        for (long r = 1; r <= dw->rowCount(); ++r)
            if (dw->getItemString(r, "dmbh") == code) return r;
        return 0;
    }
    QString stored(const QString& key) {
        return text("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = ?", {key});
    }
};

// The database made for a new salon holds every attendance setting with its default: 考勤参数 lists them
// at once, before anybody presses "P 参数". Making it again changes no setting that exists.
TEST_F(NewSalonSettings, TheAttendanceSettingsStandAfterTheDatabaseIsMade) {
    w_kq_jbcs* w = openParameters();
    ASSERT_TRUE(w);
    for (const kqsetup::Setting& s : kqsetup::attendanceSettings()) {
        const long r = rowOf(w->dw_1, s.dmbh);
        ASSERT_GT(r, 0) << s.dmbh.toStdString();
        if (!s.dmbh.startsWith(u"RS_")) continue;  // the front desk's defaults of the shared keys stand
        EXPECT_EQ(w->dw_1->getItemString(r, "dmz"), s.dmz) << s.dmbh.toStdString();
        EXPECT_EQ(w->dw_1->getItemString(r, "dmmc"), s.dmmc) << s.dmbh.toStdString();
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    closeWindow("w_kq_jbcs");

    exec("UPDATE xt_jbcs SET dmz = '1' WHERE dmlb = '系统' AND dmbh = 'RS_KQBB'");
    exec("UPDATE xt_jbcs SET dmz = '' WHERE dmlb = '系统' AND dmbh = 'RS_ZLKQ'");
    clearSetting("RS_KQYML");
    QStringList lines;
    QString error;
    ASSERT_TRUE(initDatabase(session->sqlca, &lines, &error, {QStringLiteral("admin-pw")}))
        << error.toStdString();
    EXPECT_TRUE(lines.contains("inserted 1 attendance settings")) << lines.join(u'|').toStdString();
    EXPECT_EQ(stored("RS_KQBB"), "1");
    EXPECT_EQ(stored("RS_ZLKQ"), "");
    EXPECT_EQ(stored("RS_KQYML"), "4");
    EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'RS_KQBB'"), 1);
}

// 考勤参数 takes for a setting that names a code only a code its list holds: a payment method nobody has
// is refused naming the setting and the list, the typing kept; a listed code, or none, is stored.
TEST_F(NewSalonSettings, TheAttendanceParametersTakeOnlyCodesTheirListHolds) {
    exec("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('02', '银联卡')");  // beside the installed [01] 现金
    exec("INSERT INTO cy_jldw (dwbm, dwmc) VALUES ('05', '小时')");
    exec(
        "INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', '01', '0101', '产品'), "
        "('01', '0102', '010102', '洗护产品'), ('02', '03', '0203', '别店')");
    const struct {
        const char* key;
        const char* typed;
        const char* refusal;  // null: stored
    } cases[] = {
        {"XT_FKFS", "99", "参数 XT_FKFS(现金付款)只能是[付款方式]中已有的编码，[付款方式]中没有编码“99”!!!"},
        {"XT_HYFK", "1", "参数 XT_HYFK(会员卡付款)只能是[付款方式]中已有的编码，[付款方式]中没有编码“1”!!!"},
        {"XT_JSDW", "06",
         "参数 XT_JSDW(计时单位（小时）)只能是[计量单位]中已有的编码，[计量单位]中没有编码“06”!!!"},
        {"XT_TSLB", "03", "参数 XT_TSLB(特色类别)只能是[项目类别]中已有的编码，[项目类别]中没有编码“03”!!!"},
        {"XT_SPLB", "0102",
         "参数 XT_SPLB(产品类别)只能是[项目类别]中第一级类别的编码，[项目类别]中没有第一级类别“0102”!!!"},
        {"XT_GSBH", "0009",
         "参数 XT_GSBH(企业编码)只能是[企业名称]中已有的编码，[企业名称]中没有编码“0009”!!!"},
        {"XT_FKFS", "02", nullptr},
        {"XT_JSDW", "05", nullptr},
        {"XT_SPLB", "01", nullptr},
        {"XT_TSLB", "0102", nullptr},
        {"XT_GSBH", "0001", nullptr},
        {"XT_KAFK", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.typed);
        const QString key = QString::fromLatin1(c.key);
        const QString before = stored(key);
        w_kq_jbcs* w = openParameters();
        ASSERT_TRUE(w);
        messages->clear();
        w->cb_modi->triggerClicked();
        const long r = rowOf(w->dw_1, key);
        ASSERT_GT(r, 0);
        type(w->dw_1, r, "dmz", QString::fromUtf8(c.typed));
        if (c.refusal) {
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_EQ(w->dw_1->getColumnName(), "dmz");
            EXPECT_EQ(w->dw_1->getRow(), r);
            EXPECT_EQ(stored(key), before);
            // Put right where the cursor waits, it saves.
            messages->clear();
            w->dw_1->setText(before);
            w->dw_1->acceptText();
            w->cb_ok->triggerClicked();
            EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
            EXPECT_EQ(stored(key), before);
            closeWindow("w_kq_jbcs");
            continue;
        }
        w->cb_ok->triggerClicked();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
        EXPECT_EQ(stored(key), QString::fromUtf8(c.typed));
        closeWindow("w_kq_jbcs");
    }
}

// A new salon has the payment method its settings name: 现金付款 (XT_FKFS "01") shows [01] 现金 in 系统参数.
// Making the database again leaves a list the salon filled as it stands, without [01] 现金 once the salon
// deleted it.
TEST_F(NewSalonSettings, TheCashPaymentTheSettingsNameIsThereFromTheStart) {
    EXPECT_EQ(text("SELECT fsbh || '|' || fsmc FROM xt_fkfs"), "01|现金");
    auto* w = openFromMenu<w_mf_jbcs>("m_mf_s_b", "w_mf_jbcs");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->controlText("ddlb_fkfs"), "[01] 现金");
    EXPECT_EQ(w->ddlb("ddlb_qqfk")->findItem("[01] 现金"), 2) << "every payment list offers it";
    closeWindow("w_mf_jbcs");

    exec("DELETE FROM xt_fkfs");
    exec("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('02', '银联卡')");
    QString error;
    ASSERT_TRUE(initDatabase(session->sqlca, nullptr, &error, {QStringLiteral("admin-pw")}))
        << error.toStdString();
    EXPECT_EQ(text("SELECT fsbh || '|' || fsmc FROM xt_fkfs"), "02|银联卡");
    exec("DELETE FROM xt_fkfs");
    ASSERT_TRUE(initDatabase(session->sqlca, nullptr, &error, {QStringLiteral("admin-pw")}))
        << error.toStdString();
    EXPECT_EQ(text("SELECT fsbh || '|' || fsmc FROM xt_fkfs"), "01|现金") << "an empty list is filled again";
}

// 系统参数 chooses a code from its lists; a code deleted from its list after the window opened is refused
// at 保存, naming the setting and the list, and nothing is stored.
TEST_F(NewSalonSettings, TheSettingsWindowRefusesACodeItsListNoLongerHolds) {
    exec("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('02', '银联卡'), ('99', '旧卡')");
    auto* w = openFromMenu<w_mf_jbcs>("m_mf_s_b", "w_mf_jbcs");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->controlText("ddlb_fkfs"), "[01] 现金");
    exec("DELETE FROM xt_fkfs WHERE fsbh = '99'");
    w->ddlb("ddlb_fkfs")->setText("[99] 旧卡");
    w->sle("sle_twsl")->setText("8");
    messages->clear();
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts(),
              QStringList{"现金付款只能是[付款方式]中已有的编码，[付款方式]中没有编码“99”!!!"});
    test::processEvents();
    ASSERT_EQ(registry->window("w_mf_jbcs"), w);
    EXPECT_EQ(w->tab_1->selectedTab(), 5);
    EXPECT_EQ(stored("XT_FKFS"), "01");
    EXPECT_NE(stored("XT_TWSL"), "8");
    // The lists follow the deletion: none offers the deleted method any more, the refused one shows what is
    // stored, and what was typed elsewhere stays.
    for (const char* list : {"ddlb_fkfs", "ddlb_hyfk", "ddlb_hycz"}) {
        QStringList offered;
        for (int i = 1; i <= w->ddlb(list)->totalItems(); ++i) offered << w->ddlb(list)->text(i);
        EXPECT_EQ(offered, (QStringList{"", "[01] 现金", "[02] 银联卡"})) << list;
    }
    EXPECT_EQ(w->controlText("ddlb_fkfs"), "[01] 现金");
    EXPECT_EQ(w->sle("sle_twsl")->text(), "8");

    w->ddlb("ddlb_fkfs")->setText("[02] 银联卡");
    messages->clear();
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"系统参数已经保存完毕!!!"});
    EXPECT_EQ(stored("XT_FKFS"), "02");
    EXPECT_EQ(stored("XT_TWSL"), "8");
}

}  // namespace
