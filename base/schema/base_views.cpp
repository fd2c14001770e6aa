#include "base/schema/base_views.h"

#include "base/schema/shipped_schema.h"
#include "runtime/dataview/viewdef.h"

#include <QStringList>

static void initViewResource() { Q_INIT_RESOURCE(views_base); }

namespace pelmo::base {

int registerViews() {
    static bool loaded = false;
    if (loaded) return 0;
    loaded = true;
    // Views take the sizes of their tables' columns, so what they let through is what the tables hold;
    // the deliverables' views registered later take them as well.
    ViewRegistry::instance().setSchema(&shippedSchema());
    initViewResource();
    QStringList errors;
    const int n = ViewRegistry::instance().loadFolder(QStringLiteral(":/views/base"), &errors);
    // A view that does not parse is a build fault: the view tests load the same files.
    for (const QString& e : errors) qWarning("%s", qPrintable(e));
    return n;
}

}  // namespace pelmo::base
