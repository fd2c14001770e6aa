/*
 * Connects the personnel library to the window registry: its view definitions first, then a class
 * for each window name. Windows are opened by these strings, as the formula editor does with
 * "w_gz_lbxx", so a name here must equal the one used at the call. A new window needs its header
 * included above and its own line in registerLibrary.
 */
#include "personnel/register_windows.h"

#include "base/query/w_query.h"
#include "base/reports/w_kq_dyxx.h"
#include "base/schema/base_views.h"
#include "personnel/org/w_rs_bb_gszl.h"
#include "personnel/org/w_rs_bb_zyzl.h"
#include "personnel/org/w_rs_bmks.h"
#include "personnel/org/w_rs_bmzl.h"
#include "personnel/org/w_rs_bzzl.h"
#include "personnel/org/w_rs_find.h"
#include "personnel/org/w_rs_gszl.h"
#include "personnel/org/w_rs_jbbm.h"
#include "personnel/org/w_rs_kszl.h"
#include "personnel/org/w_rs_ygss.h"
#include "personnel/payroll/w_gz_bb_gzb.h"
#include "personnel/payroll/w_gz_bb_gzk.h"
#include "personnel/payroll/w_gz_bb_gzt.h"
#include "personnel/payroll/w_gz_bb_qmb.h"
#include "personnel/payroll/w_gz_gzjg.h"
#include "personnel/payroll/w_gz_gzjg1.h"
#include "personnel/payroll/w_gz_gzjl.h"
#include "personnel/payroll/w_gz_gzlb.h"
#include "personnel/payroll/w_gz_gzny.h"
#include "personnel/payroll/w_gz_gzsz.h"
#include "personnel/payroll/w_gz_gzxm.h"
#include "personnel/payroll/w_gz_gzxx.h"
#include "personnel/payroll/w_gz_jsgs.h"
#include "personnel/payroll/w_gz_lbxx.h"
#include "personnel/staff/w_rs_fkxx.h"
#include "personnel/staff/w_rs_zyzl.h"
#include "runtime/app/windowregistry.h"

// Stands outside the namespaces because Qt's Q_INIT_RESOURCE declares an external function and
// does not work inside one. The call is needed when the resource is linked from a static library,
// where its own initialiser may be dropped. The argument is the base name of the resource file.
static void initViewResource() { Q_INIT_RESOURCE(views_venka); }

namespace pelmo::venka {

void registerLibrary(WindowRegistry& registry) {
    base::registerViews();
    initViewResource();
    // A path into the compiled-in Qt resources, hence after initViewResource: until the resource
    // is initialised, nothing can be found under it.
    registry.registerViews(QStringLiteral(":/views/venka"));
    // Organisation units, code lists, dormitories.
    registry.registerWindow<w_rs_gszl>(QStringLiteral("w_rs_gszl"));
    // The class and the string are given separately and the compiler does not compare them, so a
    // mistyped name shows only when the window is opened.
    registry.registerWindow<w_rs_bmzl>(QStringLiteral("w_rs_bmzl"));
    registry.registerWindow<w_rs_kszl>(QStringLiteral("w_rs_kszl"));
    registry.registerWindow<w_rs_bzzl>(QStringLiteral("w_rs_bzzl"));
    registry.registerWindow<w_rs_bmks>(QStringLiteral("w_rs_bmks"));
    registry.registerWindow<w_rs_jbbm>(QStringLiteral("w_rs_jbbm"));
    // The formula editor opens this one on F1 to look up a pay item.
    registry.registerWindow<w_rs_find>(QStringLiteral("w_rs_find"));
    registry.registerWindow<w_rs_ygss>(QStringLiteral("w_rs_ygss"));
    // Staff records.
    registry.registerWindow<w_rs_zyzl>(QStringLiteral("w_rs_zyzl"));
    registry.registerWindow<w_rs_fkxx>(QStringLiteral("w_rs_fkxx"));
    // Staff and company reports.
    registry.registerWindow<w_rs_bb_zyzl>(QStringLiteral("w_rs_bb_zyzl"));
    registry.registerWindow<w_rs_bb_gszl>(QStringLiteral("w_rs_bb_gszl"));
    // Pay setup and its dialogs.
    registry.registerWindow<w_gz_gzxm>(QStringLiteral("w_gz_gzxm"));
    registry.registerWindow<w_gz_gzlb>(QStringLiteral("w_gz_gzlb"));
    registry.registerWindow<w_gz_jsgs>(QStringLiteral("w_gz_jsgs"));
    registry.registerWindow<w_gz_gzny>(QStringLiteral("w_gz_gzny"));
    // Opened by the copy button of the formula editor to choose the target category.
    registry.registerWindow<w_gz_lbxx>(QStringLiteral("w_gz_lbxx"));
    registry.registerWindow<w_gz_gzjg>(QStringLiteral("w_gz_gzjg"));
    registry.registerWindow<w_gz_gzjg1>(QStringLiteral("w_gz_gzjg1"));
    // Staff batch rules and pay adjustments.
    registry.registerWindow<w_gz_gzjl>(QStringLiteral("w_gz_gzjl"));
    registry.registerWindow<w_gz_gzxx>(QStringLiteral("w_gz_gzxx"));
    registry.registerWindow<w_gz_gzsz>(QStringLiteral("w_gz_gzsz"));
    // Pay reports.
    registry.registerWindow<w_gz_bb_gzt>(QStringLiteral("w_gz_bb_gzt"));
    registry.registerWindow<w_gz_bb_gzk>(QStringLiteral("w_gz_bb_gzk"));
    registry.registerWindow<w_gz_bb_qmb>(QStringLiteral("w_gz_bb_qmb"));
    registry.registerWindow<w_gz_bb_gzb>(QStringLiteral("w_gz_bb_gzb"));
    // Outside dialogs the library's windows open (the first library to register one provides it).
    registry.registerWindow<w_query>(QStringLiteral("w_query"));
    // Like w_query, its header comes from the base directories and not from personnel.
    registry.registerWindow<w_kq_dyxx>(QStringLiteral("w_kq_dyxx"));
}

}  // namespace pelmo::venka
