#pragma once

// The YAML side of the schema files, in libpelmoyaml with yaml-cpp; Schema::load() reaches it through the
// table below.

#include "runtime/db/schema.h"

#include <optional>

namespace pelmo {

/// One schema file as written: a table (or the template of a yearly table), or installation rows whose
/// values are still text (they take their columns' types once every table is known).
struct SchemaFileText {
    struct Row {
        int line = 0;                                          // of the row in the file, from 1
        QList<QPair<QString, std::optional<QString>>> values;  // column, lower case; no value for ~
    };
    bool rows = false;  // installation rows, else a table
    TableDef table;
    QString rowsTable;
    QStringList key;
    QStringList set;
    bool whileEmpty = false;
    QList<Row> rowList;
};

struct SchemaYaml {
    /// Reads one file's text; false with the reason when it is malformed.
    bool (*read)(const QByteArray& text, SchemaFileText& file, QString* error);
};

}  // namespace pelmo

extern "C" const pelmo::SchemaYaml* pelmo_schema_yaml();
