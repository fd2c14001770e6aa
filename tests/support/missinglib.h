#pragma once

#include <QString>
#include <QStringList>

namespace pelmo::test {

/// What a run of this test binary without one of the program's libraries did.
struct MissingLibraryRun {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString output;
};

/// Copies the program `binary` into the folder `dir` with links to every library beside it but `files`: the
/// program as installed without them. False with why when it cannot.
bool copyWithout(const QString& binary, const QStringList& files, const QString& dir, QString* why);

/// Runs the tests `filter` of this binary from a folder of its own that holds a copy of the binary and
/// every library beside it but `files` ("libpelmoprint.so"), as a program installed without them.
MissingLibraryRun runWithoutLibrary(const QStringList& files, const QString& filter, int timeoutMs = 60000);

/// Runs the one test `filter` of this binary without `files`, as runWithoutLibrary() does, and expects it
/// to pass there, neither skipped nor crashed.
void expectPassesWithoutLibrary(const QStringList& files, const QString& filter);

/// In a run of runWithoutLibrary(): true (a test meant for it skips otherwise).
bool withoutLibrary();

}  // namespace pelmo::test
