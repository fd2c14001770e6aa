#pragma once

#include "attendance/daily/rules/daily_store.h"

#include <QString>

namespace pelmo {

class Transaction;

namespace kqdaily {

/// The period import of the daily window on the fixed tables: the punches of the period in kq_kqkjl
/// become the period's rows of kq_kqrbb (one for every staff member in service and calendar day, each
/// punch in the slot of the scheduled time it lies near), and `judgement` judges the period inside the
/// same change under the lock of its months. A period without punches is refused and one that has rows
/// is asked about first; whatever stops the run is said, and a failed run keeps the period's rows as
/// they were. `progress` is told each punch placed and their count. True when the period was imported
/// and judged.
bool importFixedPeriod(Transaction& tr, const QString& p_ksrq, const QString& p_jsrq,
                       const QString& operatorName, const DailyStore::Judgement& judgement,
                       const DailyStore::Progress& progress = {});

}  // namespace kqdaily
}  // namespace pelmo
