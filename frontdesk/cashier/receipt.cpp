#include "frontdesk/cashier/receipt.h"

#include "base/bills/bill_settlement.h"
#include "base/functions/f_printing.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/print.h"
#include "runtime/ui/printers.h"

namespace pelmo::cashier::receipt {

namespace {

const QString kMf = QStringLiteral("r_cy_jzd_mf");
const QString kMf2 = QStringLiteral("r_cy_jzd_mf2");
const QString kRm = QStringLiteral("r_cy_jzd_rm");
const QString kMo = QStringLiteral("r_cy_jzd_mo");

Sink& sink() {
    static Sink s;
    return s;
}

// Where no receipt printer can be had: none installed, or no print support to list them.
QString noPrinterText() {
    const QString missing = printSupportMissing();
    return missing.isEmpty() ? QStringLiteral("本机没有打印机") : missing;
}

}  // namespace

QString printerName() {
    const QString receipts = QStringLiteral("收据");
    return Printers::exists(receipts) ? receipts : Printers::defaultName().trimmed();
}

QString printerNote() {
    const QString printer = printerName();
    if (printer.isEmpty()) return noPrinterText() + QStringLiteral("，结帐单可以保存为PDF文件");
    if (printer == u"收据") return QStringLiteral("结帐单打印在打印机“收据”上");
    return QStringLiteral("本机没有名为“收据”的打印机，结帐单打印在默认打印机“%1”上").arg(printer);
}
QString countCardLayout() { return kMf2; }

Texts texts(const Input& in) {
    // The count-card layout holds the objects of "r_cy_jzd_mf"; on a bill or checkout it reads as that.
    const bool mf = in.layout == kMf || in.layout == kMf2;
    const bool rm = in.layout == kRm;
    const bool company = mf || rm || in.layout == kMo;
    Texts out{{QStringLiteral("t_bt0"), in.bt0}, {QStringLiteral("t_bt1"), in.bt1}};
    QString bz1 = in.bz1;
    QString member;
    const bool memberLines = !in.card.trimmed().isEmpty() && (mf || (rm && in.kind == Kind::Checkout));
    if (memberLines) {
        member = QStringLiteral("会员卡号:") + in.card.trimmed();
        if (bz1.isEmpty())
            bz1 = QStringLiteral("余额:%1  积分:%2")
                      .arg(in.balance.toString(2), QString::number(in.points.rounded(0).toLongLong()));
    }
    out << std::pair(QStringLiteral("t_bz1"), bz1) << std::pair(QStringLiteral("t_bz2"), in.bz2)
        << std::pair(QStringLiteral("t_bz3"), in.bz3);
    const bool cash = in.cash && in.kind == Kind::Checkout;
    // Every total line is a caption with its amount right-aligned in the amount column, so the amounts
    // stand under one another in any font.
    const auto total = [&out](const QString& object, const QString& caption, const QString& figure) {
        out << std::pair(object, caption) << std::pair(object + u'1', figure);
    };
    total(QStringLiteral("t_skje"), cash ? QStringLiteral("收款金额:") : QString(),
          cash ? in.cash->handed.toString(2) : QString());
    total(QStringLiteral("t_zhje"), cash ? QStringLiteral("找    零:") : QString(),
          cash ? in.cash->change.toString(2) : QString());
    if (company)
        out << std::pair(QStringLiteral("t_gs"), in.gsmc) << std::pair(QStringLiteral("t_hyxx"), member);
    total(QStringLiteral("t_xfje"), QStringLiteral("消费合计:"), in.xfje.toString(2));
    // The service charge stands between the consumption and what is paid, so the lines add up.
    const bool charge = !in.fwfje.isZero();
    total(QStringLiteral("t_fwje"), charge ? QStringLiteral("  服务费:") : QString(),
          charge ? in.fwfje.toString(2) : QString());
    // The layouts without the company line name what a bill not yet paid owes as they always did.
    const QString paid =
        in.kind == Kind::Bill && !company ? QStringLiteral("应收合计:") : QStringLiteral("  实收款:");
    const Decimal owed = in.xfje + in.fwfje;
    if (owed > in.paid) {
        total(QStringLiteral("t_yhje"), QStringLiteral("优惠金额:"), (owed - in.paid).toString(2));
        total(QStringLiteral("t_ysje"), paid, in.paid.toString(2));
    } else {
        total(QStringLiteral("t_yhje"), paid, in.paid.toString(2));
        total(QStringLiteral("t_ysje"), QString(), QString());
    }
    return out;
}

Texts countCardTexts(const CountInput& in) {
    const QString left = QString::number(in.left);
    return {{QStringLiteral("t_bt0"), in.bt0},
            {QStringLiteral("t_bt1"), in.bt1},
            {QStringLiteral("t_bz1"), in.bz1},
            {QStringLiteral("t_bz2"), in.bz2},
            {QStringLiteral("t_bz3"), in.bz3},
            {QStringLiteral("t_gs"), in.gsmc},
            {QStringLiteral("t_hyxx"),
             QStringLiteral("卡号:") + in.card.trimmed() + QStringLiteral("  剩余次数:") + left},
            {QStringLiteral("t_xfje"), QStringLiteral("原有次数:  ") + QString::number(in.before)},
            {QStringLiteral("t_yhje"), QStringLiteral("本次消费:  ") + QString::number(in.used)},
            {QStringLiteral("t_ysje"), QStringLiteral("剩余次数:  ") + left},
            {QStringLiteral("t_xfje1"), QString()},
            {QStringLiteral("t_fwje"), QString()},
            {QStringLiteral("t_fwje1"), QString()},
            {QStringLiteral("t_yhje1"), QString()},
            {QStringLiteral("t_ysje1"), QString()}};
}

void apply(DataView& dw, const Texts& texts) {
    for (const auto& [object, text] : texts) dw.setText(object, text);
}

int print(DataView& dw, int copies, QString* error) {
    if (copies < 1) return 0;
    PrintOptions options;
    options.printer = printerName();
    options.copies = copies;
    options.documentName = QStringLiteral("结帐单");
    if (options.printer.isEmpty()) {
        // Without the print support no printer can be had: that is said as every window says it.
        const QString missing = printSupportMissing();
        const QString why = missing.isEmpty() ? QStringLiteral("本机没有打印机，结帐单没有打印!!!")
                                              : QStringLiteral("打印出错!!!\n") + missing;
        // One file holds what the customer takes away; the copies are the printer's business.
        if (messageBox(QStringLiteral("系统信息"), why + QStringLiteral("\n需要将结帐单保存为PDF文件吗？"),
                       Icon::Question, Buttons::YesNo, 1) != 1)
            return 0;
        const auto path = getFileSaveName(
            QStringLiteral("保存结帐单"),
            f_pdf_name(
                {options.documentName, settlement::shownNumber(dw.getItemString(1, QStringLiteral("cydh")))}),
            QStringLiteral("PDF文件 (*.pdf)"));
        if (!path) return 0;
        options.copies = 1;
        if (dw.saveAsPdf(*path, options) != 1) {
            if (error) *error = dw.lastError();
            return -1;
        }
        f_tell_saved(*path, QStringLiteral("结帐单"));
        return 1;
    }
    const int r = sink() ? sink()(dw, options) : dw.print(options);
    if (r != 1 && error) *error = dw.lastError();
    return r == 1 ? 1 : -1;
}

void setSink(Sink s) { sink() = std::move(s); }

}  // namespace pelmo::cashier::receipt
