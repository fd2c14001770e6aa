// A day typed into the 日期 box of a daily window, then a button's access key pressed while the focus stays
// in the box: the button works on the day the box shows, as a click on it does. Each daily window from
// its menu item; both backends.
#include "base/query/w_query.h"
#include "base/schema/yearly_tables.h"
#include "daily_window_fixture.h"

#include <QApplication>
#include <QTest>

using namespace pelmo;

namespace {

/// 张一 of team 甲组 with a daily row on 2 and on 6 May 2024.
class TypedPeriodTest : public test::DailyWindowTest {
protected:
    void SetUp() override {
        test::DailyWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        oneTeam();
        shift("01", "白班", "A", {"0800", "1700"}, 2);
        staff("000001", "0001", "张一");
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2024));
        for (const char* table : {"kq_rr2024", "kq_kqrbb"})
            for (const char* day : {"20240502", "20240506"})
                exec(QStringLiteral("INSERT INTO %1 (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygxm, kqrq) VALUES "
                                    "('000001', '01', '0101', '010101', '01010101', '0001', '张一', ?)")
                         .arg(QString::fromLatin1(table)),
                     {QString::fromLatin1(day)});
    }
    /// The window from its menu item, its period 6 to 7 May as an earlier choice left it, and the start
    /// typed over with `typed` ("yyyymmdd"), the focus left in the box.
    w_kq_kqrb* openTyped(const test::DailyKind& k, const QString& typed) {
        tables = k.tables;
        auto* w = openFromMenu<w_kq_kqrb>(k.item, k.className);
        if (!w) return nullptr;
        period(w, "2024.05.06", "2024.05.07");
        test::activate(w);
        w->em_ksrq->setFocus();
        w->em_ksrq->selectAll();
        test::typeText(typed);
        EXPECT_EQ(QApplication::focusWidget(), w->em_ksrq);
        return w;
    }
    static void alt(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        test::processEvents();
    }
};

TEST_F(TypedPeriodTest, TheQueryKeyListsThePeriodTheBoxShows) {
    for (const test::DailyKind& k : {test::kStanding, test::kSecond, test::kThird, test::kFixed}) {
        SCOPED_TRACE(k.className);
        w_kq_kqrb* w = openTyped(k, "20240501");
        ASSERT_TRUE(w);
        QString asked;
        whenOpened("w_query", [&](Window& q) {
            asked = w->is_ksrq;
            static_cast<w_query&>(q).cb_cancel->triggerClicked();
        });
        alt(Qt::Key_F);
        EXPECT_EQ(asked, "20240501") << "taken before the query asked";
        EXPECT_EQ(w->em_ksrq->text(), "2024.05.01");
        EXPECT_EQ(w->dw_6->rowCount(), 2) << "the days from the 1st";
        closeWindow(k.className);
    }
}

TEST_F(TypedPeriodTest, TheTextImportKeyOffersTheDayTheBoxShows) {
    w_kq_kqrb* w = openTyped(test::kFixed, "20240502");
    ASSERT_TRUE(w);
    QString offered;
    whenOpened("w_kq_wbdr", [&](Window& d) {
        auto& dialog = static_cast<w_kq_wbdr&>(d);
        offered = dialog.em_rq->text();
        dialog.cb_4->triggerClicked();
    });
    alt(Qt::Key_T);
    EXPECT_EQ(offered, "2024.05.02");
}

}  // namespace
