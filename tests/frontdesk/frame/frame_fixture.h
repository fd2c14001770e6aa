#pragma once

#include "frontdesk/app/initdb.h"
#include "frontdesk/app/register_windows.h"
#include "support/uitest.h"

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
};

}  // namespace pelmo::test
