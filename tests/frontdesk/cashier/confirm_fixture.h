#pragma once

#include "base/accounts/password.h"
#include "base/bills/w_cy_hyfkxx.h"
#include "base/bills/w_cy_jzfkxx.h"
#include "base/bills/w_cy_jzsk.h"
#include "frontdesk/cashier/receipt.h"
#include "frontdesk/cashier/w_mf_hyxf.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/singlelineedit.h"
#include "sygl_window_fixture.h"

#include <QMap>

namespace pelmo::test {

/// One receipt as it went to the printer.
struct Printed {
    QString layout, printer;
    int copies = 0;
    QMap<QString, QString> texts;
    QList<ReportLine> lines;  // as laid out on the paper
    QFont font;               // the type it was laid out in
};

/// Room A1 of venue 01 occupied by bill BA1 with two lines (60.00 and 40.00, the first served by the staff
/// member with card 001); member 8001 with 500.00 loaded and the password "1234"; receipts captured.
class Confirm : public SyglWindowTest {
protected:
    void SetUp() override {
        SyglWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE th = 'A1'");
        exec(
            "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, rs, fwf, yhl, zdxf, xfje, ysje) "
            "VALUES ('BA1', 'BA1', '01', 'A1', '一号', '0', 1, 0, 0, 0, 100, 100)");
        line("BA1", "001", "0100001", "洗发", 60, "001");
        line("BA1", "002", "0100002", "染发", 40, "");
        exec(
            "INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, ztbz, dbbz, qdxh) "
            "VALUES ('01', '0007', '张七', '001', 'VC', '忙', '5')");
        exec("INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc, jfbz) VALUES ('01', '01', '0101', '洗发', 10)");
        exec(
            "INSERT INTO cy_hyzl (yzbm, kh, xm, xb, mm, czje, ksye, ljxf, sycs, hylx, bz) "
            "VALUES ('8001', '8001', '李四', '女', ?, 500, 0, 0, 0, '01', '常客')",
            {password::hash("1234")});
        setting("XT_DYSJ", "0");  // receipts print without a question
        setting("XT_ZDLX", "5");  // the room layout
        session->gs_gsmc = QStringLiteral("丽人发廊");
        // The workstation has its receipt printer; what goes to it is captured.
        Printers::setFixed(Printers::Fixed{{QStringLiteral("收据")}, QString()});
        cashier::receipt::setSink([this](DataView& dw, const PrintOptions& o) {
            Printed p{dw.dataObject(), o.printer, o.copies, {}};
            for (const char* t : {"t_gs", "t_hyxx", "t_xfje", "t_yhje", "t_ysje", "t_bz1", "t_bz2", "t_bz3",
                                  "t_bt0", "t_bt1", "t_skje", "t_zhje", "t_skje1", "t_zhje1", "t_xfje1",
                                  "t_yhje1", "t_ysje1", "t_fwje", "t_fwje1"})
                p.texts.insert(QString::fromLatin1(t), dw.text(QString::fromLatin1(t)));
            p.lines = dw.document(o)->continuousLines();
            p.font = dw.document(o)->font();
            printed << p;
            if (!pdfPath.isEmpty() && dw.saveAsPdf(pdfPath) != 1) return -1;
            return printerWorks ? 1 : -1;
        });
    }
    void TearDown() override {
        cashier::receipt::setSink({});
        Printers::setFixed(std::nullopt);
        SyglWindowTest::TearDown();
    }

    void line(const char* cydh, const char* xh, const char* cpbm, const char* name, int price,
              const char* jsbh) {
        exec(
            "INSERT INTO cy_cpxf (cydh, cpbm, cpbh, xh, zwmc, lbbm, dwbh, ctbm, xssl, xsdj, xsdj1, xsdj2, "
            "xsje, zkl, "
            "fwf, xfe, zkje, chr, dybz, th, jsbh) VALUES (?, ?, ?, ?, ?, '0101', '01', '01', 1, ?, ?, ?, ?, "
            "1, 0, 1, "
            "?, '', '0', 'A1', ?)",
            {cydh, cpbm, QString::fromLatin1(cpbm).mid(2), xh, name, price, price, price, price, price,
             jsbh});
    }

    /// Opens the cashier, chooses room A1 and presses F7 (or F6).
    w_mf_sygl* press(int key) {
        w_mf_sygl* w = openCashier();
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        clickTile(w, "A1");
        EXPECT_TRUE(w->pressF(key));
        processEvents();
        return w;
    }

    /// F7 on the position's tile, paid in cash as offered without a card, `handed` given over.
    bool checkoutInCash(w_mf_sygl* w, const QString& th, const QString& handed) {
        answer("w_cy_hykh", QString());
        paymentInfo("1");
        cash(handed);
        clickTile(w, th);
        const bool pressed = w->pressF(7);
        processEvents();
        return pressed;
    }

    /// The payment information window: the amount received typed (empty: as offered) and the kind chosen
    /// ("" cancels). Its request is kept.
    void paymentInfo(const QString& kind, const QString& received = QString()) {
        onDialog("w_cy_jzfkxx", [this, kind, received](Window& win) {
            auto& d = static_cast<w_cy_jzfkxx&>(win);
            infoRequest = {d.sle_xfje->text(), d.sle_ysje->text(), d.sle_ssje->text(), d.sle_hyh->text()};
            if (!received.isEmpty()) d.sle_ssje->setText(received);
            if (kind.isEmpty())
                d.cb_esc_clicked();
            else
                d.choose(kind);
        });
    }
    /// The payment window: `handed` typed (empty: cancelled), `card` to credit.
    void cash(const QString& handed, const QString& card = QString()) {
        onDialog("w_cy_jzsk", [this, handed, card](Window& win) {
            auto& d = static_cast<w_cy_jzsk&>(win);
            cashRequest = {d.sle_dh->text(), d.sle_ysje->text(), d.sle_hyh->text()};
            cashToPay = d.sle_ssje->text();
            if (handed.isEmpty()) return d.cb_esc_clicked();
            d.sle_skje->clear();
            typeText(handed, d.sle_skje);
            changeShown = d.sle_zhje->text();
            d.sle_hyh->setText(card);
            runMeanwhile();
            d.cb_f8_clicked();
            if (!d.isClosed()) d.cb_esc_clicked();  // refused: the cashier gives up
        });
    }
    /// The member-card payment window: the amount charged (empty: as offered), the card swiped (empty: the
    /// one offered); `cancel` closes it.
    void cardPayment(const QString& charged = QString(), const QString& swiped = QString(),
                     bool cancel = false) {
        onDialog("w_cy_hyfkxx", [this, charged, swiped, cancel](Window& win) {
            auto& d = static_cast<w_cy_hyfkxx&>(win);
            cardRequest = {d.sle_hyh->text(), d.sle_ysje->text(), d.sle_ssje->text(),
                           d.sle_xm->text(),  d.sle_ksye->text(), d.sle_kh->text()};
            if (cancel) return d.cb_esc_clicked();
            if (!charged.isEmpty()) d.sle_ssje->setText(charged);
            if (!swiped.isEmpty()) d.sle_kh->setText(swiped);
            runMeanwhile();
            d.cb_f8_clicked();
        });
    }
    /// The count-card dialog books the items it ticked by itself.
    void countCard() {
        onDialog("w_mf_hyxf", [this](Window& win) {
            runMeanwhile();
            static_cast<w_mf_hyxf&>(win).cb_f8_clicked();
        });
    }
    void password(const QString& typed) { answer("w_cy_hymm", typed); }

    /// Another workstation's work on its own connection, done while the next payment dialog is open,
    /// just before the cashier confirms it.
    void meanwhileElsewhere(std::function<void(Transaction&)> work) {
        meanwhile = [this, work = std::move(work)] {
            Transaction other(QStringLiteral("other"));
            ASSERT_EQ(other.connect(db->params()), 0) << other.sqlerrtext.toStdString();
            work(other);
        };
    }
    void runMeanwhile() {
        if (!meanwhile) return;
        auto work = std::move(meanwhile);
        meanwhile = nullptr;
        work();
    }

    QStringList billStates() {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll("SELECT cydh, jzbz FROM cy_ctxf ORDER BY cydh"))
            out << r[0].toString() + u':' + r[1].toString();
        return out;
    }
    /// What a failed or cancelled checkout must leave as it was.
    QStringList snapshot() {
        QStringList out;
        for (const char* t :
             {"cy_ctxf", "cy_cpxf", "cy_hyzl", "cy_hykjl", "cy_symx", "cy_bfmc", "cy_fwyk", "kc_spzl"})
            for (const Values& r :
                 session->sqlca.selectAll(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)))) {
                QStringList cells;
                for (const Value& v : r)
                    cells << (v.isNull()     ? QStringLiteral("<null>")
                              : v.isNumber() ? v.toDecimal().normalized().toString()
                                             : v.toString());
                out << QLatin1String(t) + u'|' + cells.join(u'|');
            }
        out.sort();
        return out;
    }
    bool idle(const w_mf_sygl* w) const {
        return w->ii_action == 0 && w->is_hyh.isEmpty() && w->dw_1->rowCount() == 1 &&
               w->dw_1->getItem(1, "cydh").isNull() && w->dw_2->rowCount() == 1 && w->cb_f7->isEnabled();
    }
    bool equal(const char* sql, const char* expected) { return sameValue(committedValue(sql), expected); }

    QList<Printed> printed;
    std::function<void()> meanwhile;
    QString pdfPath;
    bool printerWorks = true;
    // What the dialogs showed when they opened, field by field.
    QStringList infoRequest, cashRequest, cardRequest;
    QString cashToPay;  // the payment window's 实收金额
    QString changeShown;
};

}  // namespace pelmo::test
