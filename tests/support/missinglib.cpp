/*
 * Runs this test binary again as a child process in a temporary folder where chosen libraries are
 * absent, to test how the program copes without them. copyWithout() fills the folder,
 * runWithoutLibrary() starts the copy with a test filter and gathers its result, and an
 * environment variable tells the child what kind of run it is in. expectPassesWithoutLibrary()
 * then judges the exit code and the printed text together.
 */
#include "support/missinglib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pelmo::test {

namespace {
const char* kMissing = "PELMO_TEST_MISSING_LIBRARY";
}

bool copyWithout(const QString& binary, const QStringList& files, const QString& dir, QString* why) {
    const QFileInfo self(binary);
    // The binary is copied (the loader finds its libraries beside its real path); the libraries are
    // linked to, and found beside each other through their own path.
    if (!QFile::copy(self.absoluteFilePath(), QDir(dir).filePath(self.fileName()))) {
        *why = QStringLiteral("cannot copy ") + self.absoluteFilePath();
        return false;
    }
    const QDir bin = self.absoluteDir();
    // Only names that end in .so match, so a file such as libx.so.1 gets no link.
    for (const QString& lib : bin.entryList({QStringLiteral("lib*.so")}, QDir::Files)) {
        if (files.contains(lib)) continue;
        if (!QFile::link(bin.filePath(lib), QDir(dir).filePath(lib))) {
            *why = QStringLiteral("cannot link ") + lib;
            return false;
        }
    }
    return true;
}

MissingLibraryRun runWithoutLibrary(const QStringList& files, const QString& filter, int timeoutMs) {
    MissingLibraryRun run;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        run.output = QStringLiteral("no folder for the run");
        return run;
    }
    const QString self = QCoreApplication::applicationFilePath();
    // On failure the reason lands in the output and the exit code stays -1.
    if (!copyWithout(self, files, dir.path(), &run.output)) return run;
    const QString binary = dir.filePath(QFileInfo(self).fileName());
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kMissing), files.join(u' '));
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(binary, {QStringLiteral("--gtest_filter=") + filter});
    const bool ended = proc.waitForFinished(timeoutMs);
    run.output = QString::fromLocal8Bit(proc.readAll());
    if (!ended) {
        // The child is ended and waited for before the temporary folder it runs from is removed;
        // the exit code stays -1.
        proc.kill();
        proc.waitForFinished(5000);
        return run;
    }
    if (proc.exitStatus() == QProcess::NormalExit) run.exitCode = proc.exitCode();
    return run;
}

// The variable holds the joined names, so a run with an empty `files` list reads as an ordinary
// one.
bool withoutLibrary() { return !qEnvironmentVariableIsEmpty(kMissing); }

void expectPassesWithoutLibrary(const QStringList& files, const QString& filter) {
    const MissingLibraryRun run = runWithoutLibrary(files, filter);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // Exit code 0 is not enough: a skipped test, or a filter that matches nothing, can end with 0
    // too, but then the summary does not count 1 passed test.
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test.")) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("SKIPPED")) << run.output.toStdString();
}

}  // namespace pelmo::test
