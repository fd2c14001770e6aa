#include "frontdesk/app/program_views.h"

#include "base/schema/base_views.h"
#include "runtime/dataview/viewdef.h"

#include <QString>

static void initViewResource() { Q_INIT_RESOURCE(views_pelmo); }

namespace pelmo {

void registerProgramViews() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    base::registerViews();
    initViewResource();
    // Listed when a view is first asked for; the views themselves are read then too.
    ViewRegistry::instance().loadFolderWhenAsked(QStringLiteral(":/views/pelmo"));
}

}  // namespace pelmo
