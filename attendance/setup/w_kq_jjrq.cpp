#include "attendance/setup/w_kq_jjrq.h"

namespace pelmo {

w_kq_jjrq::w_kq_jjrq(Session& session, QWidget* parent)
    : KqCodeListWindow(session,
                       {QStringLiteral("节假日期"), QStringLiteral("d_kq_jjrq"), QStringLiteral("rq"),
                        QStringLiteral("日期"), QStringLiteral("日期不能重复!!!"), QString()},
                       parent) {}

}  // namespace pelmo
