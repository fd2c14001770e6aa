#include "base/accounts/password.h"
#include "base/accounts/w_cy_sqmm.h"
#include "base/schema/shipped_schema.h"
#include "runtime/db/schema.h"
#include "frontdesk/app/initdb.h"
#include "frontdesk/app/register_windows.h"
#include "frontdesk/app/w_mf_login.h"
#include "runtime/app/programlog.h"
#include "runtime/ui/button.h"
#include "runtime/ui/singlelineedit.h"
#include "support/missinglib.h"
#include "support/uitest.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// The stored hash of "533", as a database made where the hashing library was there keeps it.
const char* kHashOf533 =
    "$argon2id$v=19$m=65536,t=2,p=1$j1bM0LYn5Y5awyifNG+SFw$OMqlQmQjOUIr0/sN0jqNSphonDPoFxWSDFbfzE+5TNo";

// Run by the test below in a folder without the hashing library: the login, the password change and the
// cashier's authorisation say that passwords cannot be checked, with the loader's reason, and count no try.
class PasswordsUncheckedRun : public pelmo::test::WindowTest {
protected:
    void SetUp() override {
        if (!pelmo::test::withoutLibrary()) GTEST_SKIP() << "runs without the hashing library only";
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString err;
        ASSERT_TRUE(shippedSchema().ensure(session->sqlca, nullptr, &err)) << err.toStdString();
        exec(
            "INSERT INTO xt_yhzl (yhbh, bmbh, yhxm, yhmm, yhjb, ccbz) VALUES ('9999', '01', '系统管理员', ?, "
            "'9999', '1')",
            {QString::fromLatin1(kHashOf533)});
        session->gs_workdir = db->dir();
        registerFrontdeskWindows(*registry);
    }
    /// The account's wrong tries and the time of the last, as the database holds them.
    QString tries() {
        return committedValue("SELECT cwcs FROM xt_yhzl WHERE yhbh = '9999'").toString() + "|" +
               committedValue("SELECT cwsj FROM xt_yhzl WHERE yhbh = '9999'").toString();
    }
    QString log() {
        QFile f(programlog::path(session->gs_workdir));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    /// Every message shown was `heading` with the loader's reason after it.
    void expectAllCannotCheck(const char* heading, int count) {
        const QStringList shown = messages->texts();
        EXPECT_EQ(shown.size(), count) << shown.join('\n').toStdString();
        for (const QString& m : shown) {
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(heading) + "\n")) << m.toStdString();
            EXPECT_TRUE(m.contains("libpelmosodium.so")) << m.toStdString();
        }
        messages->clear();
    }
};

TEST_F(PasswordsUncheckedRun, NoLoginChangeOrAuthorisationCountsATryOrEndsTheProgram) {
    ASSERT_EQ(registry->openWindow("w_mf_login"), 1);
    auto* w = qobject_cast<w_mf_login*>(registry->window("w_mf_login"));
    ASSERT_NE(w, nullptr);
    // More tries than the wrong passwords that end the program.
    for (int i = 0; i < 4; ++i) {
        w->sle_yhbh->setText("9999");
        w->sle_yhmm->setText("533");
        w->cb_ok->triggerClicked();
        pelmo::test::processEvents();
    }
    expectAllCannotCheck("无法校验密码，不能登录!!!", 4);
    ASSERT_EQ(registry->window("w_mf_login"), w);
    EXPECT_EQ(registry->window("w_mf_main"), nullptr);
    EXPECT_EQ(w->sle_yhmm->text(), "533");

    w->cb_xgmm->triggerClicked();
    w->sle_xmm->setText("new-pw");
    w->sle_qrmm->setText("new-pw");
    w->cb_ok->triggerClicked();
    pelmo::test::processEvents();
    expectAllCannotCheck("无法校验密码，不能修改密码!!!", 1);
    EXPECT_EQ(committedValue("SELECT yhmm FROM xt_yhzl WHERE yhbh = '9999'").toString(), kHashOf533);

    whenOpened("w_cy_sqmm", [](Window& win) {
        auto& a = static_cast<w_cy_sqmm&>(win);
        for (int i = 0; i < 4; ++i) {
            a.sle_yhbh->setText("9999");
            a.sle_mm->setText("533");
            a.cb_ok_clicked();
        }
        EXPECT_FALSE(a.isClosed());
        a.cb_cancel_clicked();
    });
    EXPECT_EQ(registry->openWindow("w_cy_sqmm"), 1);
    pelmo::test::processEvents();
    expectAllCannotCheck("无法校验密码，不能授权!!!", 4);
    EXPECT_EQ(session->gs_find.scode, "");

    EXPECT_EQ(tries(), "|");
    EXPECT_FALSE(log().contains("失败")) << log().toStdString();

    // Nor can --init-db make an account without a password nobody could check: it says why.
    QString err;
    EXPECT_FALSE(initDatabase(session->sqlca, nullptr, &err, {}));
    EXPECT_TRUE(err.startsWith("cannot create the built-in accounts: passwords cannot be made: ") &&
                err.contains("libpelmosodium.so"))
        << err.toStdString();
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM xt_yhzl WHERE yhbh = 'sa'").toInt(), 0);
}

TEST(PasswordsUnchecked, AProgramInstalledWithoutTheHashingLibraryTellsWhyAndMakesNobodyWait) {
    if (pelmo::test::withoutLibrary()) GTEST_SKIP();
    pelmo::test::expectPassesWithoutLibrary({QStringLiteral("libpelmosodium.so")},
                                            QStringLiteral("PasswordsUncheckedRun.*"));
}

}  // namespace
