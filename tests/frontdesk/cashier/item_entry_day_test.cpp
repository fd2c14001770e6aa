// The item-entry dialog 消费项目录入 as the cashier meets it: opened with F2 from the cashier window that
// the menu opens, on both backends, with scripted message boxes. Leaving it asks only when lines were
// entered; a negative quantity or price is asked about and never makes the bill negative; a service mode
// typed by its code or its name is kept on a fresh installation; codes typed one after another are each
// added, and a staff drop-down with nobody of its role says where the role is set.
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "sygl_window_fixture.h"

#include <QApplication>

using namespace pelmo;
using pelmo::test::pressKey;
using pelmo::test::processEvents;

namespace {

const char* kGiveUp = "确实要放弃本次录入的消费项目吗？";
const char* kReturn = "数量为负数（退货），确实要录入吗？";

/// Room A1 holds bill BA1 with one line of 洗发 at 30.00; the catalogue also sells 染发 at 50.00.
class ItemEntryDay : public test::SyglWindowTest {
protected:
    void SetUp() override {
        SyglWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', '01', '0101', '洗发')");
        for (const auto& [cpbh, name, price] :
             {std::tuple("00001", "洗发", 30), std::tuple("00002", "染发", 50)})
            exec(
                "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, xsdj, zkl, fwf, xfe) "
                "VALUES (?, '01', ?, '0101', '01', ?, ?, 1, 0, 1)",
                {QStringLiteral("01") + cpbh, cpbh, QString::fromUtf8(name), price});
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
        exec(
            "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, rs, fwf, yhl, zdxf, xfje, ysje) "
            "VALUES ('BA1', 'BA1', '01', 'A1', '一号', '0', 1, 0, 0, 0, 30, 30)");
        exec(
            "INSERT INTO cy_cpxf (cydh, cpbm, cpbh, xh, zwmc, lbbm, dwbh, ctbm, xssl, xsdj, xsdj1, xsdj2, "
            "xsje, zkl, fwf, xfe, zkje, xfje, chr, dybz, th) VALUES ('BA1', '0100001', '00001', '001', "
            "'洗发', "
            "'0101', '01', '01', 1, 30, 30, 30, 30, 1, 0, 1, 30, 30, '', '0', 'A1')");
    }

    /// F2 on room A1 of the cashier window opened from the menu; `script` works the dialog.
    void entry(std::function<void(w_mf_lbxf&)> script) {
        onDialog("w_mf_lbxf", [script](Window& w) { script(static_cast<w_mf_lbxf&>(w)); });
        w_mf_sygl* w = openCashier();
        ASSERT_TRUE(w);
        clickTile(w, "A1");
        ASSERT_TRUE(w->pressF(2));
        processEvents();
    }
    /// Types into a cell of the lines with the cursor and the focus there, and leaves it, as the cashier.
    static void type(DataView* dw, long row, const QString& column, const QString& text) {
        ASSERT_TRUE(dw->setRow(row));
        ASSERT_TRUE(dw->setColumn(column));
        dw->setFocus();
        processEvents();
        ASSERT_TRUE(dw->setText(text)) << "no editor on " << column.toStdString();
        dw->acceptText();
    }
    static void addItem(w_mf_lbxf& w, const char* code) {
        w.sle_bm->setText(QString::fromLatin1(code));
        w.sle_bm_modified();
    }
    QStringList stored() {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll(
                 "SELECT cpbh, xssl, xsdj, zkje, hsbm FROM cy_cpxf WHERE cydh = 'BA1' ORDER BY xh"))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r[0].toString(), r[1].toDecimal().normalized().toString(),
                            r[2].toDecimal().normalized().toString(),
                            r[3].toDecimal().normalized().toString(), r[4].toString())
                       .trimmed();
        return out;
    }
    Decimal billAmount() { return committedValue("SELECT xfje FROM cy_ctxf WHERE cydh = 'BA1'").toDecimal(); }
};

}  // namespace

TEST_F(ItemEntryDay, EscAsksOnlyWhenLinesWereEnteredAndKeepsTheBillWhenGivenUp) {
    // Nothing entered: Esc closes at once.
    entry([](w_mf_lbxf& w) { pressKey(vk::Escape, 0, w.dw_2); });
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();

    // A line added: Esc asks; No keeps the dialog with the line, Yes gives it up.
    const struct {
        const char* how;
        std::function<void(w_mf_lbxf&)> change;
        std::function<void(w_mf_lbxf&)> leave;
    } cases[] = {
        {"a line added", [](w_mf_lbxf& w) { addItem(w, "2"); },
         [](w_mf_lbxf& w) { pressKey(vk::Escape, 0, w.dw_2); }},
        {"a quantity changed", [](w_mf_lbxf& w) { type(w.dw_2, 1, "xssl", "3"); },
         [](w_mf_lbxf& w) { w.cb_esc_clicked(); }},
        {"a line deleted",
         [this](w_mf_lbxf& w) {
             messages->answer(1, QStringLiteral("确实要删除当前消费记录吗？"));
             w.dw_2->setRow(1);
             w.dw_2_doubleclicked();
         },
         [](w_mf_lbxf& w) { w.close(); }},  // the title bar's close
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        messages->clear();
        bool stayed = false;
        entry([&](w_mf_lbxf& w) {
            c.change(w);
            messages->answer(2, QString::fromUtf8(kGiveUp));
            c.leave(w);
            stayed = !w.isClosed();
            messages->answer(1, QString::fromUtf8(kGiveUp));
            c.leave(w);
        });
        EXPECT_TRUE(stayed) << "No keeps the dialog";
        EXPECT_EQ(messages->texts().count(QString::fromUtf8(kGiveUp)), 2);
        EXPECT_EQ(stored(), QStringList{"00001 1 30 30"}) << "given up: the bill is as it was";
    }

    // Saved with F8: no question.
    messages->clear();
    entry([](w_mf_lbxf& w) {
        addItem(w, "2");
        pressKey(vk::F8, 0, w.dw_2);
    });
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(stored(), (QStringList{"00001 1 30 30", "00002 1 50 50"}));
}

TEST_F(ItemEntryDay, ANegativeQuantityIsAskedAboutAndNeverMakesTheBillNegative) {
    entry([this](w_mf_lbxf& w) {
        // The only line returned would leave the bill below nothing: refused, the line as it was.
        messages->answer(1, QString::fromUtf8(kReturn));
        type(w.dw_2, 1, "xssl", "-1");
        EXPECT_EQ(messages->texts().last(), "本单消费金额不能小于零，数量没有改变!!!");
        EXPECT_EQ(w.dw_2->getItemDecimal(1, "xssl"), Decimal(1));
        EXPECT_EQ(w.dw_2->getItemDecimal(1, "xsje"), Decimal(30));
        EXPECT_EQ(w.dw_3->getItemDecimal(1, "xfje"), Decimal(30));

        // Beside a dye of 50.00 the wash is returned once the cashier says so; No keeps it sold.
        addItem(w, "2");
        messages->answer(2, QString::fromUtf8(kReturn));
        type(w.dw_2, 1, "xssl", "-1");
        EXPECT_EQ(w.dw_2->getItemDecimal(1, "xssl"), Decimal(1));
        messages->answer(1, QString::fromUtf8(kReturn));
        type(w.dw_2, 1, "xssl", "-1");
        EXPECT_EQ(w.dw_2->getItemDecimal(1, "xsje"), Decimal(-30));
        EXPECT_EQ(w.dw_3->getItemDecimal(1, "xfje"), Decimal(20));

        // The quantity form of the code box and a negative price are asked about alike.
        messages->answer(1, QString::fromUtf8(kReturn));
        addItem(w, "2*-2");
        EXPECT_EQ(messages->texts().last(), "本单消费金额不能小于零，数量没有改变!!!");
        EXPECT_EQ(w.dw_2->getItemDecimal(2, "xssl"), Decimal(1));
        messages->answer(2, QStringLiteral("单价为负数，确实要录入吗？"));
        type(w.dw_2, 2, "xsdj", "-50");
        EXPECT_EQ(w.dw_2->getItemDecimal(2, "xsdj"), Decimal(50));

        // Deleting the dye would leave only the return: the bill is not saved below nothing.
        type(w.dw_2, 2, "xssl", "0");
        EXPECT_EQ(w.dw_2->rowCount(), 1);
        pressKey(vk::F8, 0, w.dw_2);
        EXPECT_FALSE(w.isClosed());
        EXPECT_EQ(messages->texts().last(), "本单消费金额小于零，不能保存!!!");
        addItem(w, "2");
        pressKey(vk::F8, 0, w.dw_2);
    });
    EXPECT_EQ(stored(), (QStringList{"00001 -1 30 -30", "00002 1 50 50"}));
    EXPECT_EQ(billAmount(), Decimal(20));
}

// On a fresh installation the stylist's mode typed by its code or name stays on the line and is saved: a
// requested line is kept requested.
TEST_F(ItemEntryDay, AServiceModeTypedByItsCodeOrNameStaysOnTheLine) {
    entry([](w_mf_lbxf& w) {
        type(w.dw_2, 1, "hsbm", "02");
        EXPECT_EQ(w.dw_2->getItemString(1, "hsbm"), "02");
        addItem(w, "2");
        type(w.dw_2, 2, "hsbm", "单吊");
        EXPECT_EQ(w.dw_2->getItemString(2, "hsbm"), "02");
        type(w.dw_2, 2, "hsbm", "超额");
        EXPECT_EQ(w.dw_2->getItemString(2, "hsbm"), "") << "no such mode";
        type(w.dw_2, 2, "hsbm", "开发");
        pressKey(vk::F8, 0, w.dw_2);
    });
    EXPECT_EQ(stored(), (QStringList{"00001 1 30 30 02", "00002 1 50 50 03"}));
}

// Codes typed one after another, each taken with Enter, are each added: the code box keeps the focus, so
// the next code is not typed into the category list; Enter on the empty box moves on.
TEST_F(ItemEntryDay, CodesTypedOneAfterAnotherWithEnterAreEachAdded) {
    entry([](w_mf_lbxf& w) {
        test::activate(&w);
        w.sle_bm->setFocus();
        processEvents();
        for (const char* typed : {"2", "*3", "1"}) {
            SCOPED_TRACE(typed);
            test::typeText(QString::fromLatin1(typed));
            pressKey(vk::Enter);
            processEvents();
            EXPECT_EQ(QApplication::focusWidget(), w.sle_bm);
            EXPECT_EQ(w.sle_bm->text(), "");
        }
        pressKey(vk::Enter);
        processEvents();
        QWidget* next = QApplication::focusWidget();
        EXPECT_TRUE(next == w.ddlb_lb || w.ddlb_lb->isAncestorOf(next)) << "Enter on the empty box moves on";
        pressKey(vk::F8, 0, w.dw_2);
    });
    EXPECT_EQ(stored(), (QStringList{"00001 1 30 30", "00002 3 50 150", "00001 1 30 30"}));
}

// A salon whose staff records name nobody an assistant, technician or stylist is told in the line's staff
// drop-down where the staff's 技能属性 is set; once set, the list offers the staff member.
TEST_F(ItemEntryDay, AStaffDropDownWithNobodyOfItsRoleSaysWhereTheRoleIsSet) {
    exec("INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, ztbz) VALUES ('01', '0001', '王丽', '001', 'VC')");
    const struct {
        const char *column, *role;
    } cases[] = {{"fwyxm", "助理"}, {"chrq", "技师"}, {"hsmc", "发型师"}};
    const auto offered = [](w_mf_lbxf& w, const char* column) {
        EXPECT_TRUE(w.dw_2->setRow(1));
        EXPECT_TRUE(w.dw_2->setColumn(QString::fromLatin1(column)));
        w.dw_2->setFocus();
        processEvents();
        auto* combo = w.dw_2->findChild<ComboFieldEditor*>(QString::fromLatin1(column));
        QStringList items;
        if (!combo) return QStringList{QStringLiteral("(no drop-down)")};
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) +
                         (combo->model()->flags(combo->model()->index(i, 0)) & Qt::ItemIsEnabled
                              ? QString()
                              : QStringLiteral(" (disabled)"));
        return items;
    };
    entry([&](w_mf_lbxf& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.column);
            const QString role = QString::fromUtf8(c.role);
            EXPECT_EQ(
                offered(w, c.column),
                QStringList{role +
                            QStringLiteral("还没有设定，请在[员工管理]-[员工资料]中把员工的技能属性设为") +
                            role + QStringLiteral(" (disabled)")});
        }
        pressKey(vk::F8, 0, w.dw_2);
    });
    EXPECT_EQ(stored(), QStringList{"00001 1 30 30"}) << "nothing chosen, nothing written";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        exec("UPDATE cy_fwyk SET rylb = ? WHERE fwyh = '0001'", {QString::fromUtf8(c.role)});
        entry([&](w_mf_lbxf& w) {
            EXPECT_EQ(offered(w, c.column), QStringList{"王丽"});
            w.cb_esc_clicked();
        });
    }
}

namespace {

// Two stylists of one name are told apart in the line's drop-downs: each entry shows the staff member's
// number, name, card number, role and venue under their headings, and the one picked is the one the
// line names by number.
TEST_F(ItemEntryDay, TheStaffDropDownsTellTwoOfOneNameApartAndTheLineTakesTheOnePicked) {
    exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('02', '二店')");
    exec(
        "INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, rylb, ztbz) VALUES ('01', '0011', '张三', 'K11', "
        "'发型师', 'VC'), ('01', '0012', '张三', 'K12', '发型师', 'VC'), ('02', '0013', '李四', 'K13', "
        "'发型师', 'VC')");
    QStringList headings, rows;
    entry([&](w_mf_lbxf& w) {
        ASSERT_TRUE(w.dw_2->setRow(1));
        ASSERT_TRUE(w.dw_2->setColumn("hsmc"));
        w.dw_2->setFocus();
        processEvents();
        auto* combo = w.dw_2->findChild<ComboFieldEditor*>("hsmc");
        ASSERT_TRUE(combo);
        const QAbstractItemModel* m = combo->model();
        for (int c = 0; c < m->columnCount(); ++c) headings << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            rows << cells.join(u'|');
        }
        EXPECT_EQ(combo->itemText(1), "张三") << "the name stands in the field";
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        processEvents();
        EXPECT_EQ(w.dw_2->getItemString(1, "hsmc") + u' ' + w.dw_2->getItemString(1, "hsbh"), "张三 0012");
        // Leaving the field keeps the one picked, not the first of its name.
        w.dw_1->setFocus();
        processEvents();
        EXPECT_EQ(w.dw_2->getItemString(1, "hsbh"), "0012");
        pressKey(vk::F8, 0, w.dw_2);
    });
    EXPECT_EQ(headings, QStringList({"编号", "姓名", "工牌号", "工种岗位", "服务场所"}));
    EXPECT_EQ(rows, QStringList({"0011|张三|K11|发型师|美发店", "0012|张三|K12|发型师|美发店",
                                 "0013|李四|K13|发型师|二店"}));
    EXPECT_EQ(text("SELECT hsmc FROM cy_cpxf WHERE cydh = 'BA1'") + u' ' +
                  text("SELECT hsbh FROM cy_cpxf WHERE cydh = 'BA1'"),
              "张三 0012");
}

}  // namespace

// An installation without the setting 计钟时间 (XT_JFSJ) times an item sold by the hour with its default of
// 20 minutes: the wash entered at 08:30 and saved at 09:30 is one hour, as with the setting at 20; only a
// setting of 0 bills the hour begun as another.
TEST_F(ItemEntryDay, AMissingFreeTimeSettingTimesByItsDefault) {
    setting("XT_JSDW", "01");  // the wash's unit is sold by the hour
    exec("UPDATE cy_cpxf SET rq = '20240506', sj = '08:30:00' WHERE cydh = 'BA1'");
    const struct {
        const char* jfsj;  // nullptr: no such setting
        const char* hours;
        const char* amount;
    } cases[] = {{nullptr, "1.00", "30.00"}, {"20", "1.00", "30.00"}, {"0", "2.00", "60.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jfsj ? c.jfsj : "missing");
        if (c.jfsj)
            setting("XT_JFSJ", QString::fromLatin1(c.jfsj));
        else
            clearSetting("XT_JFSJ");
        exec("UPDATE cy_cpxf SET xssl = 1, xsje = 30, zkje = 30, xfje = 30 WHERE cydh = 'BA1'");
        entry([](w_mf_lbxf& w) { pressKey(vk::F8, 0, w.dw_2); });
        auto* cashier = qobject_cast<w_mf_sygl*>(registry->window("w_mf_sygl"));
        ASSERT_TRUE(cashier);
        ASSERT_EQ(cashier->dw_8->rowCount(), 1);
        EXPECT_EQ(cashier->dw_8->display()->text(1, "xssl"), c.hours);
        EXPECT_EQ(cashier->dw_8->display()->text(1, "zkje"), c.amount);
        closeWindow("w_mf_sygl");
    }
}
