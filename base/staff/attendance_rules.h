#pragma once

#include <QString>
#include <optional>

namespace pelmo {

class Transaction;
struct str_data;

/// The attendance rule on a staff record (`rs_ygzl`): own shift, attendance mode, swipes per day and
/// the Saturday and Sunday rules, as the rule dialog `w_kq_kqgz` answers it.
namespace kqrules {

struct Rule {
    QString kqbz;  // attendance mode
    QString bcbh;  // shift number
    long long dkcs = 0;
    QString zlxx;  // Saturday rule
    QString zrxx;  // Sunday rule
};

/// The rule the dialog answered in `gs_find` (`scode` "1"); nullopt when it was cancelled. The swipes
/// are 0 when `svalue` holds no number.
std::optional<Rule> ruleOfAnswer(const str_data& answer);

/// Writes the five rule columns of the staff member and nothing else, inside the caller's change. 1 when
/// the staff record was written, 0 when there is none, -1 when the update failed.
int writeRule(Transaction& tr, const QString& rylsh, const Rule& rule);
/// writeRule() committed on its own. False, rolled back, when the update failed or found no staff record.
bool applyRule(Transaction& tr, const QString& rylsh, const Rule& rule);

/// The name of a shift; empty when there is none.
QString shiftName(Transaction& tr, const QString& bcbh);

}  // namespace kqrules
}  // namespace pelmo
