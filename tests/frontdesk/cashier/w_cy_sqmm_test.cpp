#include "base/accounts/password.h"
#include "base/accounts/w_cy_sqmm.h"
#include "cashier_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/singlelineedit.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

class Authorisation : public CashierWindowTest {
protected:
    /// Opens the authorisation window as a dialog does; each pair is one try of code and password.
    void authorise(const QList<std::pair<QString, QString>>& tries, bool cancelAfter = false) {
        session->gs_find.scode.clear();
        session->gs_find.sname.clear();
        whenOpened("w_cy_sqmm", [tries, cancelAfter](Window& win) {
            auto& w = static_cast<w_cy_sqmm&>(win);
            for (const auto& [code, pw] : tries) {
                if (w.isClosed()) return;
                w.sle_yhbh->setText(code);
                w.sle_mm->setText(pw);
                w.cb_ok_clicked();
                EXPECT_EQ(w.sle_mm->text(), "");  // never kept on the screen
            }
            if (cancelAfter && !w.isClosed()) w.cb_cancel_clicked();
        });
        EXPECT_EQ(registry->openWindow("w_cy_sqmm"), 1);
        processEvents();
    }
};

TEST_F(Authorisation, GrantedOnlyToAnOperatorWhoMayWithTheRightPassword) {
    row("xt_yhzl", {{"yhbh", "0002"}, {"yhxm", "钱七"}, {"yhmm", password::hash("pw-2")}, {"ccbz", "0"}});
    authorise({{"sa", "wrong"}, {"0002", "pw-2"}}, true);
    EXPECT_EQ(messages->texts(),
              QStringList({"用户编号或密码错误，请重新输入!!!", "该用户没有授权权限，不能授权!!!"}));
    EXPECT_EQ(session->gs_find.scode, "");

    messages->clear();
    authorise({{"sa", "admin-pw"}});
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(session->gs_find.scode, "sa");
}

TEST_F(Authorisation, ThreeWrongTriesEndRefused) {
    authorise({{"sa", "a"}, {"sa", "b"}, {"nobody", "c"}});
    EXPECT_EQ(messages->texts().size(), 3);
    EXPECT_EQ(messages->texts().last(), "用户编号或密码错误，不能授权!!!");
    EXPECT_EQ(session->gs_find.scode, "");
}

}  // namespace
