#pragma once

#include <QString>
#include <functional>

namespace pelmo {

class w_kq_kqrb;

/// What the daily window's summary run does with a period: the punch import and the two judgements,
/// provided by the daily rules of the attendance library. A hook that is not provided is said as "not
/// yet" by the window, which then claims nothing was summarised.
namespace kqdaily {

/// Runs on the window's period and filters; returns whether the period was summarised.
using PeriodHook = std::function<bool(w_kq_kqrb& window, const QString& ksrq, const QString& jsrq)>;

struct Hooks {
    PeriodHook import;       // wf_dw_drhz: punches into daily rows, ending with one of the judgements
    PeriodHook judge;        // wf_dw_kqjg: the judgement of the daily report setting "1"
    PeriodHook judgeOthers;  // wf_dw_kqjg_xk: the judgement of every other setting
};

/// The hooks in use (empty until the daily rules set them).
Hooks& hooks();

}  // namespace kqdaily
}  // namespace pelmo
