#include "base/schema/base_views.h"

#include "base/schema/shipped_schema.h"
#include "runtime/dataview/viewdef.h"

#include <QString>

static void initViewResource() { Q_INIT_RESOURCE(views_base); }

namespace pelmo::base {

void registerViews() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    // Views take the sizes of their tables' columns, so what they let through is what the tables hold;
    // the deliverables' views registered later take them as well. The schema is read when the first view
    // that writes a table is parsed.
    ViewRegistry::instance().setSchema([] { return &shippedSchema(); });
    initViewResource();
    // The views themselves are read when first asked for.
    ViewRegistry::instance().loadFolderWhenAsked(QStringLiteral(":/views/base"));
}

}  // namespace pelmo::base
