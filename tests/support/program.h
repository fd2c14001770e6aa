#pragma once

#include "base/accounts/password.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/app/initdb.h"
#include "frontdesk/app/register_windows.h"
#include "frontdesk/frame/menu_rights.h"
#include "frontdesk/frame/w_mf_main.h"
#include "support/uitest.h"

#include <QAction>
#include <QCoreApplication>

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
        // The tests name the attendance items they use; the built-in ones of a new installation have
        // tests of their own.
        exec(QStringLiteral("DELETE FROM kq_kqxm"));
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

    /// A permission level whose rights rows are written from the full menu bar with exactly the named items
    /// granted, each with the menus above it (so that the menu bar shows it).
    void grantOnly(const QString& level, const QStringList& items) {
        const MenuItem bar = *createMenu(QString::fromLatin1(kMenuFull));
        Transaction& sqlca = session->sqlca;
        ASSERT_GE(sqlca.execute(QStringLiteral("DELETE FROM xt_yhqx WHERE yhbh = ?"), {level}), 0);
        ASSERT_EQ(sqlca.commit(), 0);
        ASSERT_EQ(writeMenuRights(sqlca, level, session->gs_ywbh, bar, {}).outcome,
                  MenuRightsWrite::Outcome::Written);
        QHash<QString, QString> parentOf;  // code -> parent code
        QHash<QString, QString> nameOf;    // code -> item name
        QHash<QString, QString> codeOf;    // item name -> code
        walkMenu(bar, [&](const MenuVisit& v) {
            parentOf.insert(v.code, v.parentCode);
            nameOf.insert(v.code, v.item->name);
            codeOf.insert(v.item->name, v.code);
        });
        for (const QString& item : items) {
            ASSERT_TRUE(codeOf.contains(item)) << item.toStdString();
            for (QString code = codeOf.value(item); nameOf.contains(code); code = parentOf.value(code))
                exec("UPDATE xt_yhqx SET cdqx = '1' WHERE yhbh = ? AND ywmc = ?",
                     {level, nameOf.value(code)});
        }
    }
    /// An operator account of the level, venue 01, with the password "pw-" + code (stored hashed).
    void addOperator(const QString& code, const QString& level) {
        exec("INSERT INTO xt_yhzl (yhbh, bmbh, yhxm, yhmm, yhjb) VALUES (?, '01', ?, ?, ?)",
             {code, QStringLiteral("操作员") + code, password::hash(QStringLiteral("pw-") + code), level});
    }
    /// Logs in an operator of a level that has only the named items (made by addOperator and grantOnly).
    void logInWithOnly(const QString& code, const QString& level, const QStringList& items) {
        addOperator(code, level);
        grantOnly(level, items);
        logIn(code, QStringLiteral("pw-") + code);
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

    /// Loads the attendance and personnel libraries beside the test, so that the registry builds their
    /// windows too.
    void loadBothLibraries() {
        QStringList errors;
        ASSERT_EQ(registry->loadLibraries({QStringLiteral("tardo"), QStringLiteral("venka")},
                                          QCoreApplication::applicationDirPath(), &errors),
                  2)
            << errors.join(u'\n').toStdString();
    }
};

/// The program with the attendance and personnel libraries loaded.
class LibrariesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadBothLibraries();
    }
};

}  // namespace pelmo::test
