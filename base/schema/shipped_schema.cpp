#include "base/schema/shipped_schema.h"

#include "runtime/db/schema.h"

#include <QStringList>

// The schema files are a resource of this library.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace pelmo {

const Schema& shippedSchema() {
    static const Schema schema = [] {
        initSchemaResource();
        Schema s;
        QStringList errors;
        s.load(QStringLiteral(":/schema"), &errors);
        // A malformed schema file is a build fault: the schema test loads the same files.
        for (const QString& e : errors) qWarning("%s", qPrintable(e));
        return s;
    }();
    return schema;
}

}  // namespace pelmo
