#include "frontdesk/app/program_views.h"

#include "base/schema/base_views.h"
#include "runtime/dataview/viewdef.h"

#include <QStringList>

static void initViewResource() { Q_INIT_RESOURCE(views_pelmo); }

namespace pelmo {

void registerProgramViews() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    base::registerViews();
    initViewResource();
    QStringList errors;
    ViewRegistry::instance().loadFolder(QStringLiteral(":/views/pelmo"), &errors);
    // A missing folder is a build fault; the views themselves are read when first asked for.
    for (const QString& e : errors) qWarning("%s", qPrintable(e));
}

}  // namespace pelmo
