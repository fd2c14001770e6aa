#include "base/bills/w_cy_hykh.h"

namespace pelmo {

w_cy_hykh::w_cy_hykh(Session& session, QWidget* parent)
    : w_cy_entry(session, QStringLiteral("会员卡"), QStringLiteral("会员卡号:"), false, parent) {}

}  // namespace pelmo
