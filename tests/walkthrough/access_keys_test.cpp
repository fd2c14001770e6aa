// The access keys of every window class of the program and of its two libraries, as each is built: in
// one window no two buttons answer the same Alt key, so that each key clicks its own button.
#include "runtime/ui/window.h"
#include "support/program.h"

#include <QAbstractButton>
#include <QKeySequence>

using namespace pelmo;

namespace {

using AccessKeys = test::LibrariesTest;

TEST_F(AccessKeys, NoTwoButtonsOfAWindowShareAnAccessKey) {
    const QStringList classes = registry->classNames();
    ASSERT_TRUE(classes.contains("w_r_kq_bmtjb") && classes.contains("w_gz_gzsz")) << "both libraries";
    QStringList clashes;
    for (const QString& cls : classes) {
        const std::unique_ptr<Window> w = registry->build(cls);
        if (!w) {
            ADD_FAILURE() << cls.toStdString() << " is not built";
            continue;
        }
        QHash<int, QString> taken;  // the key -> the caption that has it
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (Window::of(b) != w.get()) continue;  // a window inside answers its own keys
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            if (key.isEmpty()) continue;
            const int k = key[0].toCombined();
            if (taken.contains(k))
                clashes << cls + ": " + taken.value(k) + " / " + b->text();
            else
                taken.insert(k, b->text());
        }
    }
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
}

}  // namespace
