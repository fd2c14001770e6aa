#include "attendance/setup/w_kq_jjrq.h"

namespace pelmo {

w_kq_jjrq::w_kq_jjrq(Session& session, QWidget* parent)
    : KqCodeListWindow(session,
                       {.title = QStringLiteral("节假日期"),
                        .view = QStringLiteral("d_kq_jjrq"),
                        .code = QStringLiteral("rq"),
                        .codeName = QStringLiteral("日期"),
                        .repeatMessage = QStringLiteral("日期不能重复!!!")},
                       QString(), parent) {}

}  // namespace pelmo
