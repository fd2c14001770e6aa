// The views are read when a window first asks for one; this reads them all as the program registers them,
// so a view that does not parse fails the test run instead of an operator's window.
#include "runtime/dataview/viewdef.h"
#include "support/program.h"

#include <QDir>
#include <QFileInfo>

using namespace pelmo;

namespace {

using RegisteredViews = test::LibrariesTest;

TEST_F(RegisteredViews, EveryViewOfTheProgramAndItsLibrariesParses) {
    const ViewRegistry& reg = ViewRegistry::instance();
    const QStringList names = reg.names();
    QStringList errors;
    EXPECT_EQ(reg.parseAll(&errors), names.size());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // Each shipped file is among them.
    const QDir root(QStringLiteral(PELMO_SOURCE_DIR "/views"));
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& f : QDir(root.filePath(folder)).entryInfoList({QStringLiteral("*.yaml")}))
            EXPECT_TRUE(names.contains(f.completeBaseName())) << f.filePath().toStdString();
}

}  // namespace
