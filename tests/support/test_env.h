#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace pelmo::test {

/// Every test sees the same workstation whatever machine it runs on: the English "C" language, UTC, and a
/// user settings folder of its own (Qt's dialogs keep their state there), removed at exit. Called first
/// in main(), before anything reads them.
inline void pinWorkstation() {
    qputenv("LC_ALL", QByteArrayLiteral("C.UTF-8"));
    qunsetenv("LANGUAGE");
    qputenv("TZ", QByteArrayLiteral("UTC"));
    static QTemporaryDir settings(QDir::tempPath() + QStringLiteral("/pelmo-test-settings-XXXXXX"));
    if (settings.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
}

}  // namespace pelmo::test
