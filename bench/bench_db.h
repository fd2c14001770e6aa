#pragma once

#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

#include <QTemporaryDir>

namespace pelmo::bench {

/// Connects `tr` to a new SQLite file in `dir` with the shipped schema of the source tree (`schemaRoot`);
/// a benchmark that cannot have its database ends at once.
inline void openShippedDatabase(Transaction& tr, const QTemporaryDir& dir, const QString& schemaRoot) {
    ConnectParams p;
    p.dbms = QStringLiteral("SQLite");
    p.database = dir.filePath(QStringLiteral("bench.db"));
    if (tr.connect(p) != 0) qFatal("connect: %s", qPrintable(tr.sqlerrtext));
    Schema schema;
    QStringList errors;
    QString err;
    if (!schema.load(schemaRoot, &errors) || !schema.ensure(tr, nullptr, &err))
        qFatal("schema: %s %s", qPrintable(errors.join(u' ')), qPrintable(err));
}

}  // namespace pelmo::bench
