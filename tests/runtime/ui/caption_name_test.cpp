/*
 * Checks captionName over a table: a leading mark goes with its letter and the blank after it, a
 * mark further on goes alone, and a doubled mark leaves one.
 */
#include "runtime/ui/button.h"

#include <gtest/gtest.h>

using namespace pelmo;

TEST(CaptionName, DropsTheAccessKeyAndItsLetterAndKeepsADoubledMark) {
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"&D 下载考勤记录", "下载考勤记录"},
        {"&T 文本导入", "文本导入"},
        {"&P 汇总", "汇总"},
        {"确定", "确定"},
        {"保存(&S)", "保存(S)"},
        {"A && B", "A & B"},
        {"&&P 汇总", "&P 汇总"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captionName(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name)) << c.caption;
}
