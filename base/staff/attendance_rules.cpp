/*
 * Turns the rule dialog's answer into a Rule and writes it to a staff record. ruleOfAnswer() only
 * converts; writeRule() updates inside the caller's change, and applyRule() wraps it and ends the
 * change itself.
 */
#include "base/staff/attendance_rules.h"

#include "runtime/app/session.h"
#include "runtime/db/transaction.h"

namespace pelmo::kqrules {

std::optional<Rule> ruleOfAnswer(const str_data& a) {
    if (a.scode != u"1") return std::nullopt;
    Rule r;
    // The answer arrives in general-purpose fields: `sname` carries the mode, `svalue` the swipes,
    // `sfilter` and `wtitle` the Saturday and Sunday rules, `dwname` the shift.
    r.kqbz = a.sname;
    bool ok = false;
    const long long n = a.svalue.trimmed().toLongLong(&ok);
    r.dkcs = ok ? n : 0;
    r.zlxx = a.sfilter.trimmed();
    r.zrxx = a.wtitle.trimmed();
    r.bcbh = a.dwname.trimmed();
    return r;
}

int writeRule(Transaction& tr, const QString& rylsh, const Rule& r) {
    const long code = tr.execute(
        QStringLiteral("UPDATE rs_ygzl SET kqbz = ?, bcbh = ?, dkcs = ?, zlxx = ?, zrxx = ? WHERE rylsh = ?"),
        {r.kqbz, r.bcbh, Value(r.dkcs), r.zlxx, r.zrxx, rylsh});
    if (code < 0) return -1;
    // An update that matches no row still succeeds, so the row count has to tell a missing staff
    // record.
    return tr.sqlnrows >= 1 ? 1 : 0;
}

bool applyRule(Transaction& tr, const QString& rylsh, const Rule& r) {
    if (writeRule(tr, rylsh, r) != 1) {
        tr.rollback();
        return false;
    }
    return tr.commit() == 0;
}

QString shiftName(Transaction& tr, const QString& bcbh) {
    const auto v = tr.selectValue(QStringLiteral("SELECT bcmc FROM kq_bcsj WHERE bcbh = ?"), {bcbh});
    return v ? v->toString() : QString();
}

}  // namespace pelmo::kqrules
