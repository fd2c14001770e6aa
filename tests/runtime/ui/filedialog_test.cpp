#include "runtime/ui/filedialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <utime.h>

using namespace pelmo;

namespace {

/// What the real dialog's detail list shows: its rows, each as its columns' texts joined by "|", and the
/// texts of the size, type and date that their columns are too narrow for.
struct Listing {
    QStringList rows;
    QStringList cut;
};

/// The listing of `folder` in the real dialog once `name` is listed in it; the dialog is then cancelled.
Listing listed(const QString& folder, const QString& name) {
    FileDialogService* scripted = FileDialogService::install(nullptr);  // the real dialog
    Listing listing;
    int polls = 0, waited = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list) return;
        QStringList seen;
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < list->model()->rowCount(root); ++r) {
            QStringList cells;
            for (int c = 0; c < list->model()->columnCount(root); ++c)
                cells << list->model()->index(r, c, root).data().toString();
            seen << cells.join(u'|');
        }
        // An entry's details come in after its name, as the listing is read: the rows are taken a few
        // polls after the last one's date has come.
        const QStringList last = seen.filter(name);
        if (!(last.size() == 1 && !last[0].endsWith(u'|') && ++polls > 10) && ++waited < 200) return;
        listing.rows = seen;
        dialog->resize(600, 410);  // as it opens over a report window
        QCoreApplication::processEvents();
        // The text of a cell stands within the style's margins on either side.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int r = 0; r < list->model()->rowCount(root); ++r)
            for (int c = 1; c < list->model()->columnCount(root); ++c) {
                const QString text = list->model()->index(r, c, root).data().toString();
                if (list->fontMetrics().horizontalAdvance(text) + margins > list->header()->sectionSize(c))
                    listing.cut << text;
            }
        poll.stop();
        dialog->reject();
    });
    poll.start(20);
    getFileOpenName(QStringLiteral("选择考勤文本文件"), folder);
    FileDialogService::install(scripted);
    return listing;
}

/// Writes `bytes` bytes into `file`, last modified at `when`.
void writeFile(const QString& file, int bytes, const QDateTime& when) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// On a workstation whose language is English, the real dialog lists a folder's entries with their size,
// type and date in Chinese, as the clerk reads the rest of the program, each whole.
TEST(FileDialogListTest, AnEnglishWorkstationListsTypesSizesAndDatesInChinese) {
    ASSERT_EQ(QLocale::system().language(), QLocale::C);  // the tests' own language
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime when(QDate(2024, 1, 5), QTime(8, 30, 15));
    writeFile(dir.filePath(QStringLiteral("202401.TXT")), 2, when);
    writeFile(dir.filePath(QStringLiteral("考勤.xlsx")), 3 * 1024, when.addDays(1));
    writeFile(dir.filePath(QStringLiteral("KQDATA")), 0, when.addSecs(-3600));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("备份")));
    const utimbuf folderTime{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(QFile::encodeName(dir.filePath(QStringLiteral("备份"))).constData(), &folderTime), 0);
    const Listing listing = listed(dir.path(), QStringLiteral("KQDATA"));
    QStringList rows = listing.rows;
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"202401.TXT|2 字节|TXT 文件|2024/01/05 08:30",
                                 "KQDATA|0 字节|文件|2024/01/05 07:30", "备份||文件夹|2024/01/05 08:30",
                                 "考勤.xlsx|3 kB|XLSX 文件|2024/01/06 08:30"}))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(listing.cut.isEmpty()) << "cut: " << listing.cut.join(u'|').toStdString();
}

}  // namespace
