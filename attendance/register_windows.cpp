#include "attendance/register_windows.h"

#include "attendance/collect/w_kq_sjhz.h"
#include "attendance/daily/w_kq_kqrb.h"
#include "attendance/daily/w_kq_wbdr.h"
#include "attendance/daily/w_r_kq_rbb.h"
#include "attendance/monthly/w_kq_kqyb.h"
#include "attendance/monthly/w_r_kq_bcsj.h"
#include "attendance/monthly/w_r_kq_bmtjb.h"
#include "attendance/monthly/w_r_kq_ybb.h"
#include "attendance/monthly/w_r_kq_ygzl.h"
#include "attendance/punch/w_kq_bkxx.h"
#include "attendance/punch/w_kq_bkxx1.h"
#include "attendance/punch/w_kq_kqj.h"
#include "attendance/punch/w_kq_kqrq.h"
#include "attendance/punch/w_kq_kqsk.h"
#include "attendance/register/w_kq_kqjl.h"
#include "attendance/register/w_kq_kqxx.h"
#include "attendance/register/w_kq_qqdj.h"
#include "attendance/schedule/w_kq_kqpb.h"
#include "attendance/schedule/w_kq_pbxx.h"
#include "attendance/setup/w_kq_bcsj.h"
#include "attendance/setup/w_kq_jbcs.h"
#include "attendance/setup/w_kq_jjrq.h"
#include "attendance/setup/w_kq_kqxm.h"
#include "attendance/staff/w_kq_kqbc.h"
#include "attendance/staff/w_kq_kqgz.h"
#include "attendance/staff/w_kq_ygzl.h"
#include "base/reports/w_kq_dyxx.h"
#include "base/schema/base_views.h"
#include "runtime/app/windowregistry.h"

static void initViewResource() { Q_INIT_RESOURCE(views_tardo); }

namespace pelmo::tardo {

void registerLibrary(WindowRegistry& registry) {
    base::registerViews();
    initViewResource();
    registry.registerViews(QStringLiteral(":/views/tardo"));
    registry.registerWindow<w_kq_kqrq>(QStringLiteral("w_kq_kqrq"));
    registry.registerWindow<w_kq_dyxx>(QStringLiteral("w_kq_dyxx"));
    registry.registerWindow<w_kq_bkxx>(QStringLiteral("w_kq_bkxx"));
    registry.registerWindow<w_kq_bkxx1>(QStringLiteral("w_kq_bkxx1"));
    registry.registerWindow<w_kq_kqsk>(QStringLiteral("w_kq_kqsk"));
    registry.registerWindow<w_kq_kqj>(QStringLiteral("w_kq_kqj"));
    registry.registerWindow<w_kq_bcsj>(QStringLiteral("w_kq_bcsj"));
    registry.registerWindow<w_kq_jjrq>(QStringLiteral("w_kq_jjrq"));
    registry.registerWindow<w_kq_kqxm>(QStringLiteral("w_kq_kqxm"));
    registry.registerWindow<w_kq_jbcs>(QStringLiteral("w_kq_jbcs"));
    registry.registerWindow<w_kq_kqrb>(QStringLiteral("w_kq_kqrb"));
    // The second and third daily windows and the one on the fixed tables are the daily window with their
    // own parameters.
    for (const kqdaily::DailyWindow* kind :
         {&kqdaily::windows::kqrb2(), &kqdaily::windows::kqrb3(), &kqdaily::windows::kqrb1()})
        registry.registerWindow(QString::fromLatin1(kind->className),
                                [kind](Session& s) -> Window* { return new w_kq_kqrb(s, *kind); });
    registry.registerWindow<w_kq_wbdr>(QStringLiteral("w_kq_wbdr"));
    registry.registerWindow<w_kq_kqyb>(QStringLiteral("w_kq_kqyb"));
    registry.registerWindow(QStringLiteral("w_kq_kqyb1"),
                            [](Session& s) -> Window* { return new w_kq_kqyb(s, TableSet::Fixed); });
    registry.registerWindow<w_kq_kqbc>(QStringLiteral("w_kq_kqbc"));
    registry.registerWindow<w_kq_kqgz>(QStringLiteral("w_kq_kqgz"));
    registry.registerWindow<w_kq_ygzl>(QStringLiteral("w_kq_ygzl"));
    registry.registerWindow<w_kq_kqpb>(QStringLiteral("w_kq_kqpb"));
    registry.registerWindow<w_kq_pbxx>(QStringLiteral("w_kq_pbxx"));
    registry.registerWindow<w_kq_kqjl>(QStringLiteral("w_kq_kqjl"));
    registry.registerWindow<w_kq_kqxx>(QStringLiteral("w_kq_kqxx"));
    registry.registerWindow<w_kq_qqdj>(QStringLiteral("w_kq_qqdj"));
    registry.registerWindow<w_kq_sjhz>(QStringLiteral("w_kq_sjhz"));
    registry.registerWindow<w_r_kq_rbb>(QStringLiteral("w_r_kq_rbb"));
    registry.registerWindow(QStringLiteral("w_r_kq_rbb1"),
                            [](Session& s) -> Window* { return new w_r_kq_rbb(s, TableSet::Fixed); });
    registry.registerWindow<w_r_kq_ybb>(QStringLiteral("w_r_kq_ybb"));
    registry.registerWindow<w_r_kq_ygzl>(QStringLiteral("w_r_kq_ygzl"));
    registry.registerWindow<w_r_kq_bmtjb>(QStringLiteral("w_r_kq_bmtjb"));
    registry.registerWindow<w_r_kq_bcsj>(QStringLiteral("w_r_kq_bcsj"));
    registry.registerWindow(QStringLiteral("w_kq_sjhz1"),
                            [](Session& s) -> Window* { return new w_kq_sjhz(s, TableSet::Fixed); });
}

}  // namespace pelmo::tardo
