/*
 * Fills the window registry with the program's windows, pairing a name with a class or with a
 * function that builds one from the session. The data views are registered first, then the windows
 * in groups. Window classes come both from the shared base folders and from the front desk's own.
 * Names are plain strings that the compiler does not compare with the class, so a new window needs
 * its header, a registration and a matching name. No window is constructed in this function
 * itself.
 */
#include "frontdesk/app/register_windows.h"

#include "base/accounts/w_cy_sqmm.h"
#include "base/accounts/w_xt_ygqx.h"
#include "base/bills/w_cy_dyzdxx.h"
#include "base/bills/w_cy_hyfkxx.h"
#include "base/bills/w_cy_hykh.h"
#include "base/bills/w_cy_hymm.h"
#include "base/bills/w_cy_jzfkxx.h"
#include "base/bills/w_cy_jzsk.h"
#include "base/codes/w_cy_bcsj.h"
#include "base/codes/w_cy_bfmc.h"
#include "base/codes/w_cy_cplb.h"
#include "base/codes/w_cy_ctmc.h"
#include "base/codes/w_cy_jldw.h"
#include "base/codes/w_cy_yhbz.h"
#include "base/codes/w_xt_dmb.h"
#include "base/codes/w_xt_fkfs.h"
#include "base/codes/w_xt_zwmc.h"
#include "base/query/w_find.h"
#include "frontdesk/access/w_mf_csmm.h"
#include "frontdesk/access/w_mf_czqx.h"
#include "frontdesk/access/w_mf_ygzl.h"
#include "frontdesk/app/program_views.h"
#include "frontdesk/app/w_mf_login.h"
#include "frontdesk/cashier/w_mf_hyxf.h"
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "frontdesk/cashier/w_mf_sygl.h"
#include "frontdesk/catalog/w_mf_cpzl.h"
#include "frontdesk/catalog/w_mf_fwyxm.h"
#include "frontdesk/frame/w_mf_main.h"
#include "frontdesk/frame/w_mf_menu.h"
#include "frontdesk/settings/w_mf_jbcs.h"
#include "frontdesk/stats/w_rmf_cpxf.h"
#include "frontdesk/stats/w_rmf_yjtj.h"
#include "runtime/app/windowregistry.h"

namespace pelmo {

void registerFrontdeskWindows(WindowRegistry& r) {
    registerProgramViews();
    // Start-up, login, main frame and menu.
    r.registerWindow<w_mf_login>(QStringLiteral("w_mf_login"));
    // The template form is given a name and a class, with no place for a menu, so a function
    // passes it to the constructor. It captures nothing and takes the session as its argument, so
    // it holds no reference that could outlive its target.
    r.registerWindow(QStringLiteral("w_mf_main"), [](Session& s) -> Window* {
        return new w_mf_main(s, QString::fromLatin1(kMenuAfterLogin));
    });
    // The same class under a second name: w_mf_main1 differs from w_mf_main in the menu it is
    // given, and the name chosen by the caller decides which.
    r.registerWindow(QStringLiteral("w_mf_main1"), [](Session& s) -> Window* {
        return new w_mf_main(s, QString::fromLatin1(kMenuMedium));
    });
    // A change to the w_mf_main constructor has to be carried through all three of these
    // functions.
    r.registerWindow(QStringLiteral("w_mf_main2"),
                     [](Session& s) -> Window* { return new w_mf_main(s, QString::fromLatin1(kMenuFull)); });
    r.registerWindow<w_mf_menu>(QStringLiteral("w_mf_menu"));
    // Operators, rights and settings.
    r.registerWindow<w_mf_czqx>(QStringLiteral("w_mf_czqx"));
    r.registerWindow<w_mf_ygzl>(QStringLiteral("w_mf_ygzl"));
    r.registerWindow<w_mf_csmm>(QStringLiteral("w_mf_csmm"));
    r.registerWindow<w_mf_jbcs>(QStringLiteral("w_mf_jbcs"));
    // This class comes from base/accounts, unlike the four above it, so changing it means changing
    // shared code.
    r.registerWindow<w_xt_ygqx>(QStringLiteral("w_xt_ygqx"));
    // The code lists of the basic settings and of item management.
    r.registerWindow<w_cy_ctmc>(QStringLiteral("w_cy_ctmc"));
    r.registerWindow<w_cy_bfmc>(QStringLiteral("w_cy_bfmc"));
    r.registerWindow<w_cy_bcsj>(QStringLiteral("w_cy_bcsj"));
    r.registerWindow<w_cy_yhbz>(QStringLiteral("w_cy_yhbz"));
    r.registerWindow<w_xt_fkfs>(QStringLiteral("w_xt_fkfs"));
    r.registerWindow<w_xt_dmb>(QStringLiteral("w_xt_dmb"));
    r.registerWindow<w_xt_zwmc>(QStringLiteral("w_xt_zwmc"));
    r.registerWindow<w_cy_cplb>(QStringLiteral("w_cy_cplb"));
    r.registerWindow<w_cy_jldw>(QStringLiteral("w_cy_jldw"));
    // Catalogue and service staff.
    r.registerWindow<w_mf_cpzl>(QStringLiteral("w_mf_cpzl"));
    r.registerWindow<w_mf_fwyxm>(QStringLiteral("w_mf_fwyxm"));
    // The cashier and the lookup, member card and password windows it opens.
    r.registerWindow<w_mf_sygl>(QStringLiteral("w_mf_sygl"));
    // Registered once here although its group is the cashier's: the name belongs to the whole
    // registry, so other groups need no entry of their own.
    r.registerWindow<w_find>(QStringLiteral("w_find"));
    r.registerWindow<w_cy_hykh>(QStringLiteral("w_cy_hykh"));
    r.registerWindow<w_cy_hymm>(QStringLiteral("w_cy_hymm"));
    // Front desk: item entry, count cards, authorisation.
    r.registerWindow<w_mf_lbxf>(QStringLiteral("w_mf_lbxf"));
    r.registerWindow<w_mf_hyxf>(QStringLiteral("w_mf_hyxf"));
    // Declared in the header w_cy_sqmm.h under base/accounts, not with the cashier's windows
    // beside it.
    r.registerWindow<w_cy_sqmm>(QStringLiteral("w_cy_sqmm"));
    // Statistics.
    r.registerWindow<w_rmf_yjtj>(QStringLiteral("w_rmf_yjtj"));
    r.registerWindow<w_rmf_cpxf>(QStringLiteral("w_rmf_cpxf"));
    // Checkout: payment information, payment, member-card payment, bill print.
    r.registerWindow<w_cy_jzfkxx>(QStringLiteral("w_cy_jzfkxx"));
    r.registerWindow<w_cy_jzsk>(QStringLiteral("w_cy_jzsk"));
    r.registerWindow<w_cy_hyfkxx>(QStringLiteral("w_cy_hyfkxx"));
    // The four checkout windows all come from base/bills, as do the member card windows w_cy_hykh
    // and w_cy_hymm registered further up.
    r.registerWindow<w_cy_dyzdxx>(QStringLiteral("w_cy_dyzdxx"));
}

}  // namespace pelmo
