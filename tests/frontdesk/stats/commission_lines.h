#pragma once

// Bill lines and schemes written in a line each, for the commission rules' tables of cases.
#include "frontdesk/stats/commission.h"

namespace pelmo::test {

inline Decimal d(const char* text) { return Decimal::fromString(QString::fromUtf8(text)); }
inline QString s(const char* text) { return QString::fromUtf8(text); }
/// A number, or null for "".
inline Value v(const char* text) { return *text ? Value(d(text)) : Value(); }

// A scheme of the given method and prices ("" for a null price), basis "01".
inline stats::Scheme scheme(const char* method, const char* lp, const char* dd = "", const char* cc = "",
                            const char* basis = "01") {
    return stats::Scheme{true, s(method), v(lp), v(dd), v(cc), s(basis)};
}
inline const char* kPercent = "按收入提百分比";
inline const char* kPerUnit = "按数量";

inline stats::BillLine line(const char* zwmc, const char* lbmc, const Value& mode, const char* qty,
                            const char* amount, const Value& dyjh = Value(), const char* lbbm = "0101") {
    stats::BillLine l;
    l.rq = QStringLiteral("20240506");
    l.cpbm = QStringLiteral("0100001");
    l.zwmc = s(zwmc);
    l.lbmc = s(lbmc);
    l.lbbm = s(lbbm);
    l.mode = mode;
    l.dyjh = dyjh;
    l.xssl = v(qty);
    l.zkje = v(amount);
    l.lines = 1;
    return l;
}
/// A line whose mode is written as text ("" for none).
inline stats::BillLine line(const char* zwmc, const char* lbmc, const char* mode, const char* qty,
                            const char* amount, const Value& dyjh = Value(), const char* lbbm = "0101") {
    return line(zwmc, lbmc, *mode ? Value(s(mode)) : Value(), qty, amount, dyjh, lbbm);
}

// The class column a line lands in (the first column with a non-zero addend that is not a total).
inline QString classOf(const stats::DayCells& c) {
    return c.cells.isEmpty() ? QString() : c.cells.first().first;
}

}  // namespace pelmo::test
