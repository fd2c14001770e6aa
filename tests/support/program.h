#pragma once

#include "frontdesk/app/accounts.h"
#include "frontdesk/app/initdb.h"
#include "frontdesk/app/register_windows.h"
#include "frontdesk/frame/w_mf_main.h"
#include "support/uitest.h"

#include <QAction>

namespace pelmo::test {

/// The program on a fresh, initialised database: the window test fixture with the program's windows
/// registered. The built-in accounts' initial password is "admin-pw".
class ProgramTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString err;
        ASSERT_TRUE(initDatabase(session->sqlca, nullptr, &err, {QStringLiteral("admin-pw")}))
            << err.toStdString();
        session->gs_title = QStringLiteral("美发店管理系统");
        session->gs_workdir = db->dir();
        registerFrontdeskWindows(*registry);
    }
    Value value(const QString& sql, const Values& args = {}) {
        return session->sqlca.selectValue(sql, args).value_or(Value());
    }

    /// Logs the account in as the login window does: the password checked, the session's globals filled.
    void logIn(const QString& code, const QString& password = QStringLiteral("admin-pw")) {
        const accounts::LoginResult r = accounts::checkLogin(session->sqlca, code, password);
        ASSERT_EQ(r.outcome, accounts::LoginResult::Outcome::Ok) << code.toStdString();
        accounts::fillSession(*session, r.account);
    }

    /// Opens the window through its menu item of the full menu bar (the frame opened first when it is not
    /// there); nullptr when it did not open.
    template <class W>
    W* openFromMenu(const char* item, const char* className) {
        if (!registry->window(QStringLiteral("w_mf_main2"))) {
            EXPECT_EQ(registry->openWindow(QStringLiteral("w_mf_main2")), 1);
        }
        auto* frame = qobject_cast<w_mf_main*>(registry->window(QStringLiteral("w_mf_main2")));
        if (!frame) return nullptr;
        QAction* action = frame->menuAction(QString::fromLatin1(item));
        EXPECT_TRUE(action && action->isEnabled()) << item;
        if (!action) return nullptr;
        action->trigger();
        processEvents();
        return qobject_cast<W*>(registry->window(QString::fromLatin1(className)));
    }
    void closeWindow(const char* className) {
        ASSERT_EQ(registry->closeWindow(QString::fromLatin1(className)), 1);
        processEvents();
    }
};

}  // namespace pelmo::test
