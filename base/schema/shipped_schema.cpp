#include "base/schema/shipped_schema.h"

#include "runtime/db/schema.h"

#include <QStringList>

// The schema files are a resource of this library.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace pelmo {

namespace {

struct Shipped {
    Schema schema;
    QStringList errors;
};

const Shipped& shipped() {
    static const Shipped loaded = [] {
        initSchemaResource();
        Shipped s;
        s.schema.load(QStringLiteral(":/schema"), &s.errors);
        // A malformed schema file is a build fault: the schema test loads the same files.
        for (const QString& e : s.errors) qWarning("%s", qPrintable(e));
        return s;
    }();
    return loaded;
}

}  // namespace

const Schema& shippedSchema() { return shipped().schema; }

QString shippedSchemaError() { return shipped().errors.join(QStringLiteral("; ")); }

}  // namespace pelmo
