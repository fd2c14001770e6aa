#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pelmo {
class Transaction;
}

/// Codes typed as a code or a name in the staff form and the sub-record grids, looked up in their list.
/// A code match wins over a name match (codes compared without regard to the case of Latin letters);
/// among entries of one name the lowest code is taken. A failed read finds nothing.
namespace pelmo::staffrec {

struct Found {
    bool found = false;
    QString code;
    QString name;
};

/// Where an entry is looked up.
enum class Source {
    CodeList,     // personnel code list: rs_dmb, lb "人事", xm the list's name (bm, mc)
    PayItem,      // xt_jyxh group "工资项目" (jybh, jymc)
    PayCategory,  // xt_jyxh group "工资类别" (jybh, jymc)
    Department,   // rs_bmzl (bmbh, bmmc)
    Section,      // rs_kszl (ksbh, ksmc)
    Team,         // rs_bzzl (bzbh, bzmc)
    Shift,        // kq_bcsj (bcbh, bcmc)
};

/// The entry whose code or name is `text` (trimmed; nothing is looked up for an empty text).
Found lookup(Transaction& tr, Source source, const QString& text, const QString& list = QString());

/// A team typed as its code or name, with the codes of its section, department and company, as the team
/// row holds them; all empty when none is found.
struct TeamLineage {
    bool found = false;
    QString bzbh, ksbh, bmbh, gsbh;
};
TeamLineage lookupTeam(Transaction& tr, const QString& text);

/// The swipes per day of the shift typed as its code or name; none when there is no such shift or it sets
/// no number above 0.
std::optional<long long> shiftSwipes(Transaction& tr, const QString& text);

/// A code column of the staff form entered by code or name: its list (or the pay categories) and the
/// width a short code is zero-filled to first (0: looked up as typed).
struct FormCodeMember {
    QString column;
    Source source;
    QString list;
    int width;
};
const QList<FormCodeMember>& formCodeMembers();
const FormCodeMember* formCodeMember(const QString& column);

}  // namespace pelmo::staffrec
