#include "frontdesk/app/initdb.h"

#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

namespace pelmo {

const Schema& shippedSchema() {
    static const Schema schema = [] {
        Schema s;
        QStringList errors;
        s.load(QStringLiteral(":/schema"), &errors);
        // A malformed schema file is a build fault: the schema test loads the same files.
        for (const QString& e : errors) qWarning("%s", qPrintable(e));
        return s;
    }();
    return schema;
}

bool initDatabase(Transaction& sqlca, QStringList* lines, QString* error) {
    Schema::Report rep;
    if (!shippedSchema().ensure(sqlca, &rep, error)) return false;
    if (lines) {
        for (const QString& t : rep.createdTables) *lines << QStringLiteral("created table %1").arg(t);
        for (const QString& c : rep.addedColumns) *lines << QStringLiteral("added column %1").arg(c);
        if (rep.insertedRows > 0) *lines << QStringLiteral("inserted %1 installation rows").arg(rep.insertedRows);
    }
    return true;
}

}  // namespace pelmo
