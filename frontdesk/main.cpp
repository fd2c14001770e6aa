#include "frontdesk/app/initdb.h"
#include "runtime/core/inifile.h"
#include "runtime/db/transaction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace pelmo;

namespace {

// pelmo --init-db: creates what is missing on the database SETUP.CFG names, and exits.
int initDb() {
    IniFile ini(QDir::current().filePath(QStringLiteral("SETUP.CFG")));
    if (!ini.exists()) {
        std::fprintf(stderr, "SETUP.CFG not found in %s\n", qPrintable(QDir::currentPath()));
        return 2;
    }
    Transaction sqlca(QStringLiteral("sqlca"));
    if (sqlca.connect(ConnectParams::fromIni(ini)) != 0) {
        std::fprintf(stderr, "cannot connect to the database: %s\n", qPrintable(sqlca.sqlerrtext));
        return 2;
    }
    QStringList lines;
    QString error;
    if (!initDatabase(sqlca, &lines, &error)) {
        std::fprintf(stderr, "database setup failed: %s\n", qPrintable(error));
        return 1;
    }
    for (const QString& l : lines) std::printf("%s\n", qPrintable(l));
    std::printf("database ready\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--init-db") == 0) {
            QCoreApplication app(argc, argv);  // no display needed
            return initDb();
        }
    }
    QApplication app(argc, argv);
    return 0;
}
