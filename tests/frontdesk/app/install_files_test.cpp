/*
 * Checks that installFiles() writes the attendance template into a folder and reports it in one
 * line, then reads the workbook back. A second call keeps a template that is already there, and a
 * folder that does not exist gives false with an error.
 */
#include "frontdesk/app/install_files.h"
#include "runtime/dataview/xlsx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

TEST(InstallFiles, TheAttendanceTemplateIsWrittenOnceWithItsHeadings) {
    QTemporaryDir dir;
    QStringList lines;
    QString error;
    ASSERT_TRUE(installFiles(dir.path(), &lines, &error)) << error.toStdString();
    ASSERT_EQ(lines.size(), 1);
    const QString path = QDir(dir.path()).filePath("kqdat.xlsx");
    XlsxReader book;
    ASSERT_TRUE(book.open(path)) << book.error().toStdString();
    EXPECT_EQ(book.sheetNames(), QStringList{"sheet1"});
    EXPECT_EQ(book.cell("sheet1", 2, 1), "考勤结果");
    const QStringList expected{"部门",     "部门名称", "员工编号", "姓名",   "日期", "出勤", "补休",
                               "迟到早退", "旷工",     "平加",     "节加",   "休加", "事假", "病假",
                               "年假",     "婚假",     "产假",     "公伤假", "丧假", "停工", "班次"};
    // Columns count from 1 and the list from 0: column 1 is expected[0], column 21 is
    // expected[20].
    for (int c = 1; c <= expected.size(); ++c) EXPECT_EQ(book.cell("sheet1", 3, c), expected[c - 1]) << c;
    EXPECT_EQ(book.cell("sheet1", 3, 22), "刷卡记录");
    EXPECT_EQ(book.cell("sheet1", 4, 22), "第一次");
    // Ten numbered headings start at column 22, so the tenth is in 22 + 9 = 31.
    EXPECT_EQ(book.cell("sheet1", 4, 31), "第十次");
    EXPECT_TRUE(book.cells("sheet1").value(5).isEmpty());

    // An installation's own template is kept.
    ASSERT_TRUE(XlsxWriter::write(path, "sheet1", {{"自定义"}}, 0));
    // Emptied so that the check below shows the second call reported nothing.
    lines.clear();
    ASSERT_TRUE(installFiles(dir.path(), &lines, &error));
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_TRUE(book.open(path));
    EXPECT_EQ(book.cell("sheet1", 1, 1), "自定义");
    EXPECT_FALSE(installFiles(QDir(dir.path()).filePath("missing/folder"), &lines, &error));
    EXPECT_FALSE(error.isEmpty());
}
