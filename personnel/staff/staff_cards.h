#pragma once

#include <QString>

namespace pelmo {

class DataView;
class Transaction;
class Window;

/// Card issue over a staff list: for every row with a name, the card dialog w_rs_fkxx asks for the
/// number, a number no staff member carries yet is stored on the row's staff member at once, and the
/// operator is asked whether to go on. Ends with the number of cards issued.
namespace staffcards {

/// Walks `list` (columns rylsh, ygbh, ygxm, ygkh) from its first row; `owner` opens the dialog and gives
/// the session. Shows the final count and returns it. The operator's department is the caller's test.
int issue(Window& owner, DataView& list);

enum class Outcome {
    Issued,
    Taken,   // a staff member carries the number already (the staff member's own row included)
    Failed,  // the database refused: rolled back, nothing changed
};

/// Stores `number` as the card of staff member `rylsh` when no staff member carries it, and commits.
/// The number is locked while it is tested and written, so two workstations never issue one number twice.
Outcome storeCard(Transaction& tr, const QString& rylsh, const QString& number);

}  // namespace staffcards
}  // namespace pelmo
