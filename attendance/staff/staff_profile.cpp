#include "attendance/staff/staff_profile.h"

#include "runtime/core/gbk.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqprofile {

namespace {
QString zeroFill(const QString& text, int bytes) {
    const int length = gbk::byteLength(text);
    return length >= bytes ? text : QString(bytes - length, u'0') + text;
}
}  // namespace

QString staffNumber(const QString& typed) {
    return typed < QStringLiteral("9999") ? zeroFill(typed, 4) : typed;
}

QString shiftNumber(const QString& typed) { return zeroFill(typed, 2); }

QString serialOfNumber(Transaction& tr, const QString& ygbh) {
    const auto v =
        tr.selectValue(QStringLiteral("SELECT rylsh FROM rs_ygzl WHERE ygbh = ? AND lgbz = '1'"), {ygbh});
    return v ? v->toString() : QString();
}

QString shiftOf(Transaction& tr, const QString& text) {
    const QList<Values> rows = tr.selectAll(
        QStringLiteral("SELECT bcbh FROM kq_bcsj WHERE bcbh = ? OR bcmc = ? ORDER BY bcbh"), {text, text});
    // Several matches (a number that is also another shift's name): the shift of that number; two shifts
    // of one name choose none.
    for (const Values& r : rows)
        if (r.value(0).toString() == text) return text;
    return rows.size() == 1 ? rows.first().value(0).toString() : QString();
}

}  // namespace pelmo::kqprofile
