/*
 * Checks the services scripts call for message boxes, file dialogs, printers, files and key
 * numbers. Message boxes and file dialogs are answered by scripted objects that replace the user
 * while they live, so a test creates one first and queues its answers in the order of the calls.
 * Where a test collects failures through a callback, it can expect one without failing itself. The
 * printer list and the current directory belong to the whole process, so the tests that change
 * them set them back.
 */
#include "runtime/app/files.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/scriptedfiledialogs.h"
#include "runtime/ui/scriptedmessages.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

TEST(MessageServiceTest, ScriptedAnswersAreGivenInOrderAndEveryMessageIsRecorded) {
    QStringList failures;
    ScriptedMessages msgs([&](const QString& f) { failures << f; });
    msgs.answer(2);
    // The text ties the answer to a message containing it, as the third one below does; the answer
    // queued before it fits any message.
    msgs.answer(3, "要保存");
    EXPECT_EQ(messageBox("系统信息", "数据保存失败，输入数据无效!!!"), 1);  // OK needs no answer
    EXPECT_EQ(messageBox("系统信息", "确实要删除当前记录吗？", Icon::Question, Buttons::YesNo, 2), 2);
    EXPECT_EQ(messageBox("系统信息", "需要保存修改吗？", Icon::Question, Buttons::YesNoCancel), 3);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(msgs.texts(),
              (QStringList{"数据保存失败，输入数据无效!!!", "确实要删除当前记录吗？", "需要保存修改吗？"}));
    // The first call named no icon, so this is the default one.
    EXPECT_EQ(msgs.shown()[0].icon, Icon::Information);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST(MessageServiceTest, AChoiceWithoutAnAnswerOrAWrongAnswerFailsClearly) {
    QStringList failures;
    ScriptedMessages msgs([&](const QString& f) { failures << f; });
    // With nothing queued the call reports a failure but still returns the default button, 2, so
    // the calling script can go on.
    EXPECT_EQ(messageBox("系统信息", "确实要删除当前记录吗？", Icon::Question, Buttons::YesNo, 2), 2);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("no answer queued")) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains("确实要删除当前记录吗？"));

    // An answer is there, but its text does not occur in the message shown, which counts as the
    // second failure.
    msgs.answer(1, "别的问题");
    messageBox("系统信息", "确实要退出吗？", Icon::Question, Buttons::YesNo);
    EXPECT_EQ(failures.size(), 2);
    // OKCancel has only two buttons, so an answer of 3 is out of range: the call reports it and
    // falls back to the default, 2.
    msgs.answer(3);
    EXPECT_EQ(messageBox("系统信息", "确实要退出吗？", Icon::Question, Buttons::OKCancel, 2), 2);
    EXPECT_EQ(failures.size(), 3);
}

TEST(MessageServiceTest, ButtonSetsAndDefaults) {
    const struct {
        Buttons set;
        int count;
    } sets[] = {{Buttons::OK, 1},          {Buttons::OKCancel, 2},    {Buttons::YesNo, 2},
                {Buttons::YesNoCancel, 3}, {Buttons::RetryCancel, 2}, {Buttons::AbortRetryIgnore, 3}};
    for (const auto& s : sets) EXPECT_EQ(buttonCount(s.set), s.count);
    ScriptedMessages msgs;
    // YesNo is a real choice and needs a queued answer, even though only the recorded default
    // button is of interest here.
    msgs.answer(1);
    messageBox("t", "x", Icon::Question, Buttons::YesNo, 7);
    EXPECT_EQ(msgs.last()->defaultButton, 1) << "a default outside the set counts as the first button";
}

TEST(MessageServiceTest, TheScriptedServiceLeavesWhenItGoes) {
    QStringList outer;
    ScriptedMessages a([&](const QString& f) { outer << f; });
    {
        // The inner object takes over from a while it lives. When the block ends a must receive
        // messages again, which the call after the block shows.
        ScriptedMessages b;
        messageBox("t", "inner");
        EXPECT_EQ(b.texts(), QStringList{"inner"});
    }
    messageBox("t", "outer");
    EXPECT_EQ(a.texts(), QStringList{"outer"});
}

TEST(FileDialogTest, ScriptedPathsAndCancels) {
    QStringList failures;
    ScriptedFileDialogs dialogs([&](const QString& f) { failures << f; });
    dialogs.answer("/tmp/kq.txt");
    // Two answers serve three calls. The cancel gives nullopt without a failure; the third call
    // finds the queue empty, also gives nullopt, and is the one failure counted. All three
    // requests are recorded.
    dialogs.cancel();
    EXPECT_EQ(getFileOpenName("选择打卡文件", "/tmp", "文本文件 (*.txt)"), QString("/tmp/kq.txt"));
    EXPECT_EQ(getFileSaveName("保存", "/tmp"), std::nullopt);
    EXPECT_EQ(getFileOpenName("再选"), std::nullopt);
    EXPECT_EQ(failures.size(), 1);
    ASSERT_EQ(dialogs.requests().size(), 3);
    EXPECT_EQ(dialogs.requests()[0].title, "选择打卡文件");
    EXPECT_EQ(dialogs.requests()[0].filter, "文本文件 (*.txt)");
    EXPECT_EQ(dialogs.requests()[1].kind, FileRequest::Save);
}

// A name typed without the chosen type's extension gets it; one that has it (any case) keeps its name.
TEST(FileDialogTest, TheChosenTypesExtensionIsAddedWhenMissing) {
    // One matching pattern of the filter is enough, so a.xls stays as it is under "*.xlsx *.xls".
    // In a.b the ending is not one of the filter's, so the result is a.b.xlsx. The pattern *.* and
    // an empty filter add nothing.
    const struct {
        const char* path;
        const char* filter;
        const char* saved;
    } cases[] = {{"/tmp/报表", "PDF文件 (*.pdf)", "/tmp/报表.pdf"},
                 {"/tmp/报表.pdf", "PDF文件 (*.pdf)", "/tmp/报表.pdf"},
                 {"/tmp/报表.PDF", "PDF文件 (*.pdf)", "/tmp/报表.PDF"},
                 {"/tmp/a.b", "Excel文件 (*.xlsx)", "/tmp/a.b.xlsx"},
                 {"/tmp/a.xls", "Excel文件 (*.xlsx *.xls)", "/tmp/a.xls"},
                 {"/tmp/a", "所有文件 (*.*)", "/tmp/a"},
                 {"/tmp/a", "", "/tmp/a"}};
    for (const auto& c : cases)
        EXPECT_EQ(withFilterSuffix(QString::fromUtf8(c.path), QString::fromUtf8(c.filter)),
                  QString::fromUtf8(c.saved))
            << c.path << " " << c.filter;
    // A name typed with the extension of another type offered keeps it.
    EXPECT_EQ(withFilterSuffix("/tmp/a.txt", "Excel文件 (*.xlsx)", "Excel文件 (*.xlsx);;文本文件 (*.txt)"),
              "/tmp/a.txt");

    ScriptedFileDialogs dialogs;
    const QString filters = QStringLiteral("PDF文件 (*.pdf);;Excel文件 (*.xlsx)");
    // The first answer names no filter, so the first one offered applies and gives r.pdf; the
    // second picks the Excel filter and gives r.xlsx.
    dialogs.answer("/tmp/r");
    dialogs.answer("/tmp/r", "Excel文件 (*.xlsx)");
    EXPECT_EQ(getFileSaveName("保存", QString(), filters), QString("/tmp/r.pdf"));
    EXPECT_EQ(getFileSaveName("保存", QString(), filters), QString("/tmp/r.xlsx"));
}

TEST(PrintersTest, AFixedListAnswersInsteadOfTheWorkstations) {
    Printers::setFixed(Printers::Fixed{{"收银打印机", "HP LaserJet"}, "HP LaserJet"});
    EXPECT_EQ(Printers::names(), (QStringList{"收银打印机", "HP LaserJet"}));
    EXPECT_EQ(Printers::defaultName(), "HP LaserJet");
    EXPECT_TRUE(Printers::exists("收银打印机"));
    EXPECT_FALSE(Printers::exists("无"));
    EXPECT_FALSE(Printers::exists(""));
    // This ends the fixed list and brings back the machine's own printers, also for tests that run
    // later in the same process.
    Printers::setFixed(std::nullopt);
    const QStringList real = Printers::names();  // whatever the machine has; must not fail
    // The comparison holds on a machine without printers too: the default name is then empty and
    // exists() must be false.
    EXPECT_EQ(Printers::exists(Printers::defaultName()),
              !Printers::defaultName().isEmpty() && real.contains(Printers::defaultName()));
}

TEST(FilesTest, CopyCreateAndCurrentDirectory) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // None of the three levels exists yet, so createDirectory has to make the parents as well.
    const QString nested = tmp.filePath("备份/2024/05");
    EXPECT_TRUE(files::createDirectory(nested));
    EXPECT_TRUE(files::createDirectory(nested)) << "an existing folder is fine";
    EXPECT_FALSE(files::createDirectory(""));

    const QString src = tmp.filePath("kqdat.xls");
    {
        // The block closes the file at its end, so its bytes are written out before copyFile reads
        // them.
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("template");
    }
    const QString dst = nested + "/kq.xls";
    EXPECT_TRUE(files::copyFile(src, dst));
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("second");
    }
    // The source now holds "second", so the target's content tells whether it was overwritten.
    // With true the copy is refused and "template" remains; with false, further down, it is
    // replaced.
    EXPECT_FALSE(files::copyFile(src, dst, true)) << "an existing target is kept when asked";
    QFile check(dst);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "template");
    // An open QFile cannot be opened again, and the later check has to read the replaced content.
    check.close();
    EXPECT_TRUE(files::copyFile(src, dst, false));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "second");
    EXPECT_FALSE(files::copyFile(tmp.filePath("nosuch"), dst));
    // Unlike createDirectory, copyFile does not make a missing target folder.
    EXPECT_FALSE(files::copyFile(src, tmp.filePath("nofolder/x.xls")));

    const QString before = files::currentDirectory();
    EXPECT_TRUE(files::setCurrentDirectory(nested));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(files::currentDirectory()).canonicalPath(), QDir(nested).canonicalPath());
    EXPECT_FALSE(files::setCurrentDirectory(tmp.filePath("nosuch")));
    // The old directory must be restored before tmp goes out of scope and removes the folder the
    // process is standing in.
    EXPECT_TRUE(files::setCurrentDirectory(before));
    EXPECT_FALSE(files::computerName().isEmpty());
}

TEST(KeysTest, VirtualKeyNumbersOfTheKeysScriptsName) {
    const struct {
        int qt;
        int vk;
    } cases[] = {{Qt::Key_Return, 13},   {Qt::Key_Enter, 13},  {Qt::Key_Escape, 27}, {Qt::Key_F1, 112},
                 {Qt::Key_F12, 123},     {Qt::Key_Delete, 46}, {Qt::Key_Left, 37},   {Qt::Key_Down, 40},
                 {Qt::Key_A, 65},        {Qt::Key_Z, 90},      {Qt::Key_0, 48},      {Qt::Key_Tab, 9},
                 {Qt::Key_PageDown, 34}, {Qt::Key_Space, 32}};
    for (const auto& c : cases) {
        EXPECT_EQ(vk::fromQt(c.qt), c.vk) << c.qt;
        // Return and Enter both become 13, so the way back can give only one of them, which is
        // Key_Return.
        if (c.qt != Qt::Key_Enter) {
            EXPECT_EQ(vk::toQt(c.vk), c.qt) << c.vk;
        }
    }
    // The second argument marks a key of the numeric keypad, which has numbers of its own apart
    // from the digit row.
    EXPECT_EQ(vk::fromQt(Qt::Key_5, true), vk::Numpad0 + 5);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(vk::fromEvent(&e), 'S');
    EXPECT_EQ(vk::flags(e.modifiers()), vk::ShiftFlag | vk::ControlFlag);
    // The flags are bits that combine: 4 is Alt alone, and 3 in the next line is Shift and Control
    // together.
    EXPECT_EQ(vk::flags(Qt::AltModifier), 4);
    EXPECT_EQ(vk::modifiers(3), Qt::ShiftModifier | Qt::ControlModifier);
}

}  // namespace
