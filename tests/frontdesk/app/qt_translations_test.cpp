#include "frontdesk/app/qt_translations.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// Qt's file dialog and standard buttons speak Chinese once the translations are loaded.
TEST(QtTranslations, QtsOwnDialogsSpeakChinese) {
    ASSERT_TRUE(installQtTranslations());
    const struct {
        const char* context;
        const char* english;
        const char* chinese;
    } cases[] = {{"QFileDialog", "Look in:", "查找范围："}, {"QFileDialog", "File &name:", "文件名称(&N)："},
                 {"QFileSystemModel", "Size", "大小"},  // not Qt's 体积
                 {"QFileSystemModel", "Name", "名称"},      {"QPlatformTheme", "Save", "保存"},
                 {"QPlatformTheme", "Cancel", "取消"}};
    for (const auto& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.english), QString::fromUtf8(c.chinese))
            << c.context << " " << c.english;
}

}  // namespace
