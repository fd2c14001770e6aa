#pragma once

#include <QString>
#include <optional>

namespace pelmo {

class Transaction;

/// The settings whose value is a code of a code list, and the check that such a value names a code the
/// list holds. Both settings windows check through it.
namespace codesettings {

/// The code lists that settings name codes of.
enum class CodeList {
    Venue,          // cy_ctmc (ctbm); the setting holds the code padded to four ("0001" is venue "01")
    Unit,           // cy_jldw (dwbm)
    PaymentMethod,  // xt_fkfs (fsbh)
    Category,       // cy_cplb (lbbm) of the working venue
    GoodsCategory,  // a first-level category of cy_cplb of the working venue
};

/// The list whose code the setting `key` holds (Latin letters in any case); nullopt for another setting.
/// The head office `XT_LSBH` is none: it names a venue of the chain that this database need not hold.
std::optional<CodeList> codeListOf(const QString& key);

/// The list as the menu names its window ("付款方式", "计量单位", "项目类别", "企业名称").
QString listName(CodeList list);

/// A category that can stand for the goods: a first-level one (a tree code of 2 characters). The pricing
/// and the commission tell a goods line by characters 3-4 of its category number, which are the
/// first-level code, so a category of a lower level would never match a line.
bool isGoodsCategoryCode(const QString& lbbm);

/// Whether `code` is a code of `list` (the categories of `venue`); nullopt when the read failed.
std::optional<bool> inList(Transaction& tr, CodeList list, const QString& code, const QString& venue);

/// The message that refuses `value` for the setting `key` because its list lacks the code; "" when the
/// setting holds no code, the value is empty (no code chosen) or the list holds it. `name` names the
/// setting in the message ("参数 XT_FKFS(现金付款)", or a window's label). A read that fails refuses too.
QString refusal(Transaction& tr, const QString& key, const QString& name, const QString& value,
                const QString& venue);

}  // namespace codesettings
}  // namespace pelmo
