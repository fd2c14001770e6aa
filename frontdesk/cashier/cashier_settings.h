#pragma once

#include <QString>

namespace pelmo {
class Transaction;
}

namespace pelmo::cashier {

/// The settings the cashier window reads once when it opens, with their fallbacks applied. Names are the
/// window's own.
struct CashierSettings {
    QString is_gsbh;  // store code of the stock posting; "00" + venue when missing
    QString is_ick = QStringLiteral("0");
    QString is_yhlb;
    QString is_jsdw;
    long ii_sj = 20;  // free minutes before time charging; a present null reads 0
    QString is_fkfs = QStringLiteral("01");
    QString is_hyfk = QStringLiteral("01");
    QString is_qqfk = QStringLiteral("01");  // count-card payments; the stored-value code when unset
    QString is_xsqx;                         // "1": revoking needs no authorisation
    QString is_splb;
    QString is_twlb;   // "1": the positions are the service staff
    long ii_twsl = 8;  // tiles per row
    long ii_xsw = 1;   // decimal places of amounts
    QString is_dysj = QStringLiteral("0");
    long ii_dyfs = 1;                       // copies of a printed bill
    QString is_spkc = QStringLiteral("0");  // "1": sold goods are posted to stock at checkout
    QString is_bt0, is_bt1;                 // receipt title lines
    QString is_bz1, is_bz2, is_bz3;         // receipt notes
    QString is_zdh;                         // receipt layout code, no fallback
};

/// Reads the "系统" rows of `xt_jbcs` for the venue. A missing row leaves the value before its fallback;
/// failed reads count as missing.
CashierSettings readCashierSettings(Transaction& sqlca, const QString& venue);
/// Reads again the settings of the receipt (系统参数 > 结帐单: layout, print question, copies, titles and
/// notes) into `s`, so a receipt follows what was saved there while the window was open. A row that is
/// missing or cannot be read leaves the value `s` holds.
void readReceiptSettings(Transaction& sqlca, CashierSettings& s);

/// The receipt view of a layout code ("1" r_cy_jzd, "MF"/"mf" r_cy_jzd_mf, ...; others r_cy_jzd_rm).
QString receiptView(const QString& zdh);

}  // namespace pelmo::cashier
