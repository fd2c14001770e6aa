#include "frontdesk/cashier/cashier_settings.h"

#include "runtime/db/transaction.h"

#include <optional>

namespace pelmo::cashier {

namespace {

/// The stored value of a key: nullopt when the row is missing (or cannot be read), else the value,
/// which may be null.
std::optional<Value> setting(Transaction& sqlca, const char* key) {
    Values row;
    if (sqlca.selectInto(QStringLiteral("SELECT dmz FROM xt_jbcs WHERE dmlb = ? AND dmbh = ?"),
                         {QStringLiteral("系统"), QString::fromLatin1(key)}, row) != 0 ||
        row.isEmpty())
        return std::nullopt;
    return row.first();
}

/// Text with a fallback for null or empty; `ifBlank` also takes blanks as empty.
void readText(Transaction& sqlca, const char* key, QString& target, const QString& fallback = QString(),
              bool ifBlank = false) {
    if (auto v = setting(sqlca, key)) target = v->isNull() ? QString() : v->toString();
    if (target.isEmpty() || (ifBlank && target.trimmed().isEmpty())) target = fallback;
}

}  // namespace

CashierSettings readCashierSettings(Transaction& sqlca, const QString& venue) {
    CashierSettings s;
    s.is_gsbh.clear();
    readText(sqlca, "XT_GSBH", s.is_gsbh, QStringLiteral("00") + venue);
    readText(sqlca, "XT_HYIC", s.is_ick, QStringLiteral("0"));
    readText(sqlca, "XT_YHLB", s.is_yhlb);
    readText(sqlca, "XT_JSDW", s.is_jsdw);
    if (auto v = setting(sqlca, "XT_JFSJ")) s.ii_sj = v->toInt();
    readText(sqlca, "XT_FKFS", s.is_fkfs, QStringLiteral("01"));
    s.is_hyfk.clear();
    readText(sqlca, "XT_HYFK", s.is_hyfk, s.is_fkfs);
    s.is_qqfk.clear();
    readText(sqlca, "XT_QQFK", s.is_qqfk, s.is_hyfk);
    readText(sqlca, "XT_XSQX", s.is_xsqx);
    readText(sqlca, "XT_SPLB", s.is_splb);
    readText(sqlca, "XT_TWLB", s.is_twlb);
    if (auto v = setting(sqlca, "XT_TWSL")) s.ii_twsl = v->toInt();
    if (s.ii_twsl == 0) s.ii_twsl = 8;
    if (auto v = setting(sqlca, "XT_XSW")) s.ii_xsw = v->isNullOrEmpty() ? 1 : v->toInt();
    readText(sqlca, "XT_SPKC", s.is_spkc, QStringLiteral("0"));
    readReceiptSettings(sqlca, s);
    return s;
}

void readReceiptSettings(Transaction& sqlca, CashierSettings& s) {
    readText(sqlca, "XT_DYSJ", s.is_dysj, QStringLiteral("0"), true);
    if (auto v = setting(sqlca, "XT_DYFS"))
        s.ii_dyfs = v->isNull() || v->toString().trimmed().isEmpty() ? 1 : v->toInt();
    readText(sqlca, "XS_BT0", s.is_bt0);
    readText(sqlca, "XS_BT1", s.is_bt1);
    readText(sqlca, "XS_BZ1", s.is_bz1);
    readText(sqlca, "XS_BZ2", s.is_bz2);
    readText(sqlca, "XS_BZ3", s.is_bz3);
    if (auto v = setting(sqlca, "XT_ZDLX")) s.is_zdh = v->isNull() ? QString() : v->toString();
}

QString receiptView(const QString& zdh) {
    if (zdh == u"1") return QStringLiteral("r_cy_jzd");
    if (zdh == u"4") return QStringLiteral("r_cy_jzd_mo");
    if (zdh == u"6") return QStringLiteral("r_cy_jzd_cz");
    if (zdh == u"8") return QStringLiteral("r_cy_jzd_xc0");
    if (zdh == u"9") return QStringLiteral("r_cy_jzd_ktv");
    // "MF2", "MF3" and "MF7" are 二号, 三号 and 七号格式 of the settings page, printed as 零号格式 ("MF").
    if (zdh == u"MF" || zdh == u"mf" || zdh == u"MF2" || zdh == u"MF3" || zdh == u"MF7")
        return QStringLiteral("r_cy_jzd_mf");
    if (zdh == u"MR" || zdh == u"mr") return QStringLiteral("r_cy_jzd_mr");
    return QStringLiteral("r_cy_jzd_rm");  // "5" and every other code
}

}  // namespace pelmo::cashier
