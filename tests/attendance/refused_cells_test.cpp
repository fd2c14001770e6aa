// The lists that refuse what is typed into a cell, opened from their menu items: a refused cell keeps the
// typing and the cursor, and 取消, Esc and the title bar's close button give the typing up without refusing
// it again, saving nothing; closing with typing left asks first, in every list alike.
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
     "07"},
    {"m_mf_s_7",
     "w_mf_ygzl",
     "add",
     "yhbh",
     {{"yhbh", "42"}, {"yhxm", "小王"}},
     "bmbh",
     "09",
     "用户 0042 小王：企业编号 09 不存在",
     "xt_yhzl",
     "09"},
    {"m_mf_k_5_9",
     "w_kq_jbcs",
     "XT_TRAN",
     "dmbh",
     {},
     "dmz",
     "XK",
     "参数 XT_TRAN(自动传送间隔时间)必须是整数",
     "xt_jbcs",
     "XK"},
    {"m_mf_k_5_7", "w_kq_jjrq", "add", "rq", {}, "rq", "1340", "", "kq_jjrq", "13.40"},
    {"m_mf_s_4",
     "w_cy_yhbz",
     "add",
     "qssj",
     {{"qssj", "0800"}, {"zzsj", "1000"}},
     "yhl",
     "x",
     "",
     "cy_yhbz",
     "x"},
    {"m_mf_a_3",
     "w_cy_cplb",
     "add",
     "lbbm",
     {{"lbbm", "01"}, {"lbmc", "洗发"}},
     "jfbz",
     "x",
     "",
     "cy_cplb",
     "x"},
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
    // Every list asks whether to give up what is typed and not confirmed when it closes: the title bar's
    // close with the refused typing in the cell, Esc where cells were typed before the refused one (the
    // first Esc undoes the refused typing itself).
    const bool asked = how == u"close" || (how == u"esc" && !c.before.isEmpty());
    if (asked) messages->answer(1, kGiveUp);
    if (how == u"cancel") {
        test::clickWithFocus(button(w, "cb_cancel"));
    } else if (how == u"esc") {
        test::pressKey(vk::Escape);  // the typing undone
        test::processEvents();
        test::pressKey(vk::Escape);  // then out
    } else {
        // The frame finds the button under the pointer as it moves there, then takes the click.
        const QPoint at = closeButtonOf(w->host());
        QTest::mouseMove(w->host(), w->host()->rect().center());
        QTest::mouseMove(w->host(), at);
        test::processEvents();
        test::clickWithFocus(w->host(), at);
    }
    test::processEvents();
    // Leaving never refuses the cell again.
    EXPECT_EQ(messages->texts(), asked ? QStringList{kGiveUp} : QStringList());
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

/// A list with a new row typed in full and not confirmed.
struct TypedRow {
    const char* item;
    const char* cls;
    QList<std::pair<const char*, const char*>> cells;
    const char* table;
};

const TypedRow kTypedRows[] = {
    {"m_mf_s_4", "w_cy_yhbz", {{"qssj", "0800"}, {"zzsj", "1000"}, {"fwf", "0.1"}}, "cy_yhbz"},
    {"m_mf_s_7", "w_mf_ygzl", {{"yhbh", "43"}, {"yhxm", "小赵"}}, "xt_yhzl"},
    {"m_mf_k_5_7", "w_kq_jjrq", {{"rq", "1001"}, {"mc", "国庆"}}, "kq_jjrq"},
};

void PrintTo(const TypedRow& r, std::ostream* os) { *os << r.cls; }

class TypedRowLeaveTest : public RefusedCellsTest, public ::testing::WithParamInterface<TypedRow> {};

// Esc in a list whose new row is typed and not confirmed asks, as every list does, whether to give the
// row up: No keeps the window, the row and the editing; Yes closes it and saves nothing.
TEST_P(TypedRowLeaveTest, EscAsksBeforeATypedRowIsGivenUp) {
    const TypedRow& c = GetParam();
    auto* w = openFromMenu<Window>(c.item, c.cls);
    ASSERT_NE(w, nullptr);
    DataView* dw = listOf(w);
    test::activate(w);
    test::clickWithFocus(button(w, "cb_add"));
    test::processEvents();
    const long row = dw->rowCount();
    ASSERT_GT(row, 0);
    for (const auto& [column, text] : c.cells) {
        dw->setRow(row);
        dw->setColumn(QString::fromLatin1(column));
        dw->setText(QString::fromUtf8(text));
        ASSERT_EQ(dw->acceptText(), 1) << column;
    }
    dw->setFocus();
    test::processEvents();
    const QString stored = table(c.table);
    messages->clear();

    messages->answer(2, kGiveUp);
    test::pressKey(vk::Escape);
    test::processEvents();
    EXPECT_EQ(messages->texts(), QStringList{kGiveUp});
    ASSERT_EQ(registry->window(QString::fromLatin1(c.cls)), w) << "No keeps the window";
    EXPECT_EQ(dw->rowCount(), row);
    EXPECT_EQ(dw->getItemString(row, QString::fromLatin1(c.cells[1].first)),
              QString::fromUtf8(c.cells[1].second))
        << "the row as typed";
    EXPECT_TRUE(button(w, "cb_ok")->isEnabled()) << "still editing";

    messages->clear();
    messages->answer(1, kGiveUp);
    test::activate(w);
    dw->setFocus();
    test::processEvents();
    test::pressKey(vk::Escape);
    test::processEvents();
    EXPECT_EQ(messages->texts(), QStringList{kGiveUp});
    EXPECT_EQ(registry->window(QString::fromLatin1(c.cls)), nullptr) << "Yes closes it";
    EXPECT_EQ(table(c.table), stored) << "nothing saved";
}

INSTANTIATE_TEST_SUITE_P(EveryList, TypedRowLeaveTest, ::testing::ValuesIn(kTypedRows),
                         [](const ::testing::TestParamInfo<TypedRow>& info) {
                             return std::string(info.param.cls);
                         });

}  // namespace
