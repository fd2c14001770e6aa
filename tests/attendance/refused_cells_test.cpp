// The lists that refuse what is typed into a cell, opened from their menu items: a refused cell keeps the
// typing and the cursor, and 取消, Esc and the title bar's close button give the typing up without refusing
// it again, saving nothing.
#include "attendance_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"
#include "support/qtmessages.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

using namespace pelmo;

namespace {

const QString kGiveUp = QStringLiteral("确实需要放弃当前操作吗？");

/// Where the close button of a sheet's title bar is, in its frame's coordinates.
QPoint closeButtonOf(QWidget* host) {
    QStyleOptionTitleBar opt;
    opt.initFrom(host);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = host->windowFlags();
    opt.titleBarState = int(host->windowState());
    const int height = host->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, host);
    opt.rect = QRect(0, 0, host->width(), height);
    return host->style()
        ->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, host)
        .center();
}

/// A window with a list that refuses a cell, as its menu item opens it, and what the clerk types.
struct RefusingList {
    const char* item;
    const char* cls;
    const char* begin;  // "add": 增加, the cells typed before `column` given in `before`; else the code of
                        // the row chosen for 修改 in `codeColumn`
    const char* codeColumn;
    QList<std::pair<const char*, const char*>> before;
    const char* column;
    const char* typed;
    const char* refusal;  // the start of the refusal
    const char* table;    // what must not change
    const char* shown;    // the typing as the cell shows it (a mask's)
    bool asks;            // closing with a change begun asks whether to give it up
};

class RefusedCellsTest : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
        exec("DELETE FROM xt_jbcs WHERE dmbh = 'XT_TRAN'");
        exec(
            "INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz) VALUES ('系统', 'XT_TRAN', '自动传送间隔时间', "
            "'10')");
    }
    static DataView* listOf(Window* w) {
        auto* dw = w->findChild<DataView*>(QStringLiteral("dw_1"));
        return dw;
    }
    static Button* button(Window* w, const char* name) {
        return w->findChild<Button*>(QString::fromLatin1(name));
    }
    QString table(const char* name) {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll(QStringLiteral("SELECT * FROM %1").arg(name)))
            for (const Value& v : r) out << v.toString();
        session->sqlca.commit();
        out.sort();
        return out.join(u'|');
    }
    /// Opens the list, begins the change and types the refused text: the refusal told once, the typing and
    /// the cursor left in the cell.
    Window* refuse(const RefusingList& c) {
        auto* w = openFromMenu<Window>(c.item, c.cls);
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        DataView* dw = listOf(w);
        test::activate(w);
        long row = 0;
        if (QString::fromLatin1(c.begin) == u"add") {
            test::clickWithFocus(button(w, "cb_add"));
            test::processEvents();
            row = dw->rowCount();
            for (const auto& [column, text] : c.before) {
                dw->setRow(row);
                dw->setColumn(QString::fromLatin1(column));
                dw->setText(QString::fromUtf8(text));
                dw->acceptText();
            }
        } else {
            for (long r = 1; r <= dw->rowCount() && row == 0; ++r)
                if (dw->getItemString(r, QString::fromLatin1(c.codeColumn)) == QString::fromLatin1(c.begin))
                    row = r;
            EXPECT_GT(row, 0) << c.begin;
            dw->highlightRow(row);
            test::clickWithFocus(button(w, "cb_modi"));
            test::processEvents();
        }
        EXPECT_NE(w->findChild<Button*>(QStringLiteral("cb_ok"))->isEnabled(), false) << "editing";
        dw->setRow(row);
        dw->setColumn(QString::fromLatin1(c.column));
        dw->setFocus();
        test::processEvents();
        {
            test::OnScreenMessages boxes;
            test::typeText(QString::fromUtf8(c.typed));
            test::pressKey(vk::Tab);
            test::processEvents();
            EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'\n').toStdString();
            EXPECT_TRUE(!boxes.texts.isEmpty() &&
                        boxes.texts.first().startsWith(QString::fromUtf8(c.refusal)))
                << boxes.texts.join(u'\n').toStdString();
        }
        test::activate(w);
        test::processEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && dw->isAncestorOf(focus)) << "the keyboard is back in the refused cell";
        EXPECT_EQ(dw->getColumnName(), QString::fromLatin1(c.column));
        EXPECT_EQ(dw->getText(), QString::fromUtf8(c.shown));
        return w;
    }
};

const RefusingList kLists[] = {
    {"m_mf_s_7",
     "w_mf_ygzl",
     "add",
     "yhbh",
     {{"yhbh", "41"}, {"yhxm", "小李"}},
     "yhjb",
     "07",
     "用户 0041 小李：权限级别 07 不存在",
     "xt_yhzl",
     "07",
     false},
    {"m_mf_s_7",
     "w_mf_ygzl",
     "add",
     "yhbh",
     {{"yhbh", "42"}, {"yhxm", "小王"}},
     "bmbh",
     "09",
     "用户 0042 小王：企业编号 09 不存在",
     "xt_yhzl",
     "09",
     false},
    {"m_mf_k_5_9",
     "w_kq_jbcs",
     "XT_TRAN",
     "dmbh",
     {},
     "dmz",
     "XK",
     "参数 XT_TRAN(自动传送间隔时间)必须是整数",
     "xt_jbcs",
     "XK",
     true},
    {"m_mf_k_5_7", "w_kq_jjrq", "add", "rq", {}, "rq", "1340", "", "kq_jjrq", "13.40", true},
    {"m_mf_s_4",
     "w_cy_yhbz",
     "add",
     "qssj",
     {{"qssj", "0800"}, {"zzsj", "1000"}},
     "yhl",
     "x",
     "",
     "cy_yhbz",
     "x",
     false},
    {"m_mf_a_3",
     "w_cy_cplb",
     "add",
     "lbbm",
     {{"lbbm", "01"}, {"lbmc", "洗发"}},
     "jfbz",
     "x",
     "",
     "cy_cplb",
     "x",
     false},
};

/// One list and one way out of it.
struct Leave {
    const RefusingList* list;
    const char* how;  // "cancel" 取消 clicked, "esc" Esc twice, "close" the title bar's close button
};

class RefusedCellLeaveTest : public RefusedCellsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(RefusedCellLeaveTest, GivesUpTheRefusedCellWithoutRefusingItAgain) {
    const RefusingList& c = *GetParam().list;
    Window* w = refuse(c);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(HasFailure());
    const QString stored = table(c.table);
    DataView* dw = listOf(w);
    messages->clear();
    const QString how = QString::fromLatin1(GetParam().how);
    if (how == u"cancel") {
        test::clickWithFocus(button(w, "cb_cancel"));
    } else if (how == u"esc") {
        test::pressKey(vk::Escape);  // the typing undone
        test::processEvents();
        test::pressKey(vk::Escape);  // then out
    } else {
        if (c.asks) messages->answer(1, kGiveUp);
        // The frame finds the button under the pointer as it moves there, then takes the click.
        const QPoint at = closeButtonOf(w->host());
        QTest::mouseMove(w->host(), w->host()->rect().center());
        QTest::mouseMove(w->host(), at);
        test::processEvents();
        test::clickWithFocus(w->host(), at);
    }
    test::processEvents();
    // Leaving never refuses the cell again; closing with the typing there asks whether to give it up
    // where the list asks that.
    EXPECT_EQ(messages->texts(), how == u"close" && c.asks ? QStringList{kGiveUp} : QStringList());
    if (how == u"cancel") {
        EXPECT_TRUE(dw->isReadOnly()) << "browsing again";
        EXPECT_TRUE(button(w, "cb_add")->isEnabled());
        EXPECT_FALSE(button(w, "cb_ok")->isEnabled());
        w->close();
        test::processEvents();
    }
    EXPECT_EQ(registry->window(QString::fromLatin1(c.cls)), nullptr) << "the window closed";
    EXPECT_EQ(table(c.table), stored) << "nothing saved";
}

std::vector<Leave> everyLeave() {
    std::vector<Leave> out;
    for (const RefusingList& c : kLists)
        for (const char* how : {"cancel", "esc", "close"}) out.push_back({&c, how});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryList, RefusedCellLeaveTest, ::testing::ValuesIn(everyLeave()),
                         [](const ::testing::TestParamInfo<Leave>& info) {
                             return std::string(info.param.list->cls) + "_" + info.param.list->column + "_" +
                                    info.param.how;
                         });

}  // namespace
