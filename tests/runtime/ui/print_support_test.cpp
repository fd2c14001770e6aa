/*
 * Checks that without libpelmoprint.so printing and previewing return -1, while PDF files are
 * still written. The second test has the first one run in a place without the library; in an
 * ordinary run the first skips itself. Printers::setFixed replaces the printer list for the whole
 * process, so it is set before each stage and withdrawn at the end.
 */
#include "runtime/dataview/datastore.h"
#include "runtime/ui/print.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "support/missinglib.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// Run by the test below in a folder without the print support library.
TEST(PrintWithoutPrintSupportRun, PrintingFailsWithItsMessageAndPdfFilesAreStillWritten) {
    if (!test::withoutLibrary()) GTEST_SKIP() << "runs without the print support library only";
    DataStore ds;
    ReportDocument doc(&ds, ReportLayout{}, PageSetup{});

    EXPECT_TRUE(Printers::names().isEmpty());
    EXPECT_TRUE(Printers::defaultName().isEmpty());
    QString error;
    // With no printer listed, the message is about the printer and not about the missing library.
    EXPECT_EQ(printDocument(doc, PrintOptions{}, &error), -1);
    EXPECT_EQ(error, "没有可用的打印机!!!");

    // A printer that is listed, but the support to print on it is missing.
    Printers::setFixed(Printers::Fixed{{"前台"}, "前台", {}});
    // Clearing the text keeps the message of one call from satisfying the check on the next.
    error.clear();
    EXPECT_EQ(printDocument(doc, PrintOptions{}, &error), -1);
    EXPECT_TRUE(error.startsWith("打印支持无法加载：") && error.contains("libpelmoprint.so"))
        << error.toStdString();
    EXPECT_EQ(printSupportMissing(), error);
    error.clear();
    EXPECT_EQ(previewDocument(doc, PrintOptions{}, nullptr, &error), -1);
    PreviewRequest request;
    request.parts = {PrintPart{&doc}};
    // The callback would report 1, so the -1 below cannot have come from it.
    request.print = [] { return 1; };
    EXPECT_EQ(previewPages(request), -1);

    // PDF files and virtual printers need no print support.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The third field names a folder, which makes the printer a virtual one: its output becomes
    // 前台-1.pdf there, named after the printer.
    Printers::setFixed(Printers::Fixed{{"前台"}, "前台", dir.path()});
    EXPECT_EQ(printDocument(doc, PrintOptions{}, &error), 1) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("前台-1.pdf")));
    EXPECT_EQ(writePdf(doc, dir.filePath("a.pdf"), PrintOptions{}, &error), 1) << error.toStdString();
    EXPECT_GT(QFileInfo(dir.filePath("a.pdf")).size(), 0);
    // An empty optional takes the fixed list away, so that it does not outlast this test.
    Printers::setFixed(std::nullopt);
}

TEST(PrintWithoutPrintSupport, AProgramInstalledWithoutItFailsEachPrintAndDoesNotCrash) {
    if (test::withoutLibrary()) GTEST_SKIP();
    // An empty result here shows that the library loads normally, so the failures in the other run
    // come from its absence.
    EXPECT_EQ(printSupportMissing(), "");
    // The filter matches only the suite whose name ends in Run, so this test does not start itself
    // again.
    test::expectPassesWithoutLibrary({QStringLiteral("libpelmoprint.so")},
                                     QStringLiteral("PrintWithoutPrintSupportRun.*"));
}

}  // namespace
