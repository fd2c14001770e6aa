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
    // the deliverables' views registered later take them as well. The schema is read when the first view
    // that writes a table is parsed.
    ViewRegistry::instance().setSchema([] { return &shippedSchema(); });
    initViewResource();
    QStringList errors;
    const int n = ViewRegistry::instance().loadFolder(QStringLiteral(":/views/base"), &errors);
    // A missing folder is a build fault; the views themselves are read when first asked for.
    for (const QString& e : errors) qWarning("%s", qPrintable(e));
    return n;
}

}  // namespace pelmo::base
