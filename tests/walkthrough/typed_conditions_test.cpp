// In every window of the program and of its two libraries that has a box to type into and a button with a
// key (its access key, "&F 查询", or the function key its caption names, "查询_F1"): the key pressed while
// the focus stays in the box takes what was typed there (the box's modified event) before the button acts,
// as a click on the button does. Each window opened through the registry as its menu item opens it, in the
// frame; its boxes' and buttons' scripts are probes, so the walk changes nothing in the windows' data.
#include "runtime/ui/button.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/window.h"
#include "support/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace pelmo;

namespace {

class TypedConditions : public test::LibrariesTest {
protected:
    void SetUp() override {
        LibrariesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn("sa");
        ASSERT_EQ(registry->openWindow("w_mf_main2"), 1);
    }
};

template <class T>
QList<T*> own(Window& w) {
    QList<T*> out;
    for (T* c : w.findChildren<T*>())
        if (Window::of(c) == &w && c->isVisible() && c->isEnabled()) out << c;
    return out;
}

/// The key of a button: Alt with its access key, or the function key its caption names; none when it has
/// neither.
std::optional<std::pair<Qt::Key, Qt::KeyboardModifiers>> keyOf(const Button& b) {
    if (const QKeySequence access = QKeySequence::mnemonic(b.text()); !access.isEmpty())
        return std::pair{access[0].key(), Qt::KeyboardModifiers(Qt::AltModifier)};
    static const QRegularExpression named(QStringLiteral("(?:^|[_\\[ ])F(\\d{1,2})\\b"));
    const QRegularExpressionMatch m = named.match(b.text());
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n < 1 || n > 12) return std::nullopt;
    return std::pair{Qt::Key(Qt::Key_F1 + n - 1), Qt::KeyboardModifiers(Qt::NoModifier)};
}

/// Presses the key of each of the window's buttons after typing into each box; what went wrong, one line
/// each. `walked` counts the boxes and keys tried. A function key may act through the window's own
/// functions rather than the button's script: the box's typing is taken first all the same.
QStringList probe(Window& window, int& walked) {
    QStringList wrong;
    QPointer<Window> alive(&window);
    Window& w = window;
    QList<SingleLineEdit*> boxes;
    for (SingleLineEdit* box : own<SingleLineEdit>(w))
        if (!box->isReadOnly()) boxes << box;
    QList<Button*> keyed;
    for (Button* b : own<Button>(w))
        if (keyOf(*b)) keyed << b;
    if (boxes.isEmpty() || keyed.isEmpty() || w.menuKeysFirst()) return wrong;
    // Held by the probes, which a box left to commit may still run after the walk of its window.
    const auto steps = std::make_shared<QStringList>();
    QStringList& order = *steps;
    for (SingleLineEdit* box : boxes)
        box->onModified([steps, box] { *steps << "taken:" + box->objectName(); });
    for (Button* b : keyed) b->onClicked([steps, b] { *steps << "pressed:" + b->objectName(); });
    int typed = 0;
    for (SingleLineEdit* box : boxes) {
        for (Button* b : keyed) {
            if (!alive || w.isClosed() || !w.isVisible() || !b->isVisible() || !b->isEnabled()) return wrong;
            test::activate(&w);
            box->setFocus();
            box->selectAll();
            test::typeText(QString::number(1 + typed++ % 2));
            if (QApplication::focusWidget() != box || !box->isModified()) continue;  // takes no typing
            order.clear();
            const auto [key, modifiers] = *keyOf(*b);
            const bool access = modifiers == Qt::AltModifier;
            QTest::keyClick(box, key, modifiers);
            // A window of its own clicks after showing the button pressed a moment.
            QElapsedTimer t;
            t.start();
            while (access && order.size() < 2 && t.elapsed() < 500)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            test::processEvents();
            if (!alive || w.isClosed()) return wrong;  // closed itself (opened without what it needs)
            ++walked;
            const QString taken = "taken:" + box->objectName(), pressed = "pressed:" + b->objectName();
            if (access ? order != QStringList{taken, pressed}
                       : order.value(0) != taken || order.indexOf(pressed) == 0 || order.count(taken) != 1)
                wrong << w.className() + ": " + box->objectName() + " then the key of " + b->text() + ": " +
                             order.join(u',');
        }
    }
    return wrong;
}

TEST_F(TypedConditions, EveryButtonKeyTakesTheTypingOfTheBoxFirst) {
    QStringList wrong;
    QStringList walkedWindows;
    int walked = 0;
    QString probed;
    // A response window that a function key's own action opens is closed again, unanswered.
    QObject::connect(registry.get(), &WindowRegistry::windowOpened, registry.get(), [&](const QString& cls) {
        if (cls == probed) return;
        QTimer::singleShot(0, registry.get(), [&, cls] {
            if (Window* other = registry->window(cls); other && other->kind() == WindowKind::Response)
                other->close();
        });
    });
    for (const QString& cls : registry->classNames()) {
        const std::unique_ptr<Window> built = registry->build(cls);
        if (!built || built->kind() == WindowKind::Main) continue;
        bool boxes = !built->findChildren<SingleLineEdit*>().isEmpty(), keys = false;
        for (Button* b : built->findChildren<Button*>()) keys = keys || keyOf(*b);
        if (!boxes || !keys) continue;
        const int before = walked;
        probed = cls;
        // What the window's openers ask of it.
        if (cls == u"w_find") session->gs_find.dwname = QStringLiteral("d_cy_bfmc_l");
        if (built->kind() == WindowKind::Response) {
            // Probed inside its modal loop, then closed.
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = QObject::connect(registry.get(), &WindowRegistry::windowOpened, registry.get(),
                                           [&, cls, connection](const QString& opened) {
                                               if (opened != cls) return;
                                               QObject::disconnect(*connection);
                                               QTimer::singleShot(0, registry.get(), [&, cls] {
                                                   QPointer<Window> w = registry->window(cls);
                                                   if (!w) return;
                                                   wrong << probe(*w, walked);
                                                   if (w) w->close();
                                               });
                                           });
            registry->openWindow(cls);
            QObject::disconnect(*connection);
        } else {
            if (registry->openWindow(cls) != 1) continue;
            test::processEvents();
            if (Window* w = registry->window(cls)) {
                wrong << probe(*w, walked);
                registry->closeWindow(cls);
            }
        }
        test::processEvents();
        if (walked > before) walkedWindows << cls;
    }
    messages->clear();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    // The daily and monthly windows, the pay sheets, the staff records, the catalogue, the statistics, the
    // payment forms and the look-ups are among them.
    for (const char* cls : {"w_kq_kqrb", "w_kq_kqrb1", "w_kq_kqyb", "w_gz_gzjl", "w_rs_zyzl", "w_mf_cpzl",
                            "w_rmf_cpxf", "w_rmf_yjtj", "w_cy_jzsk", "w_find", "w_query"})
        EXPECT_TRUE(walkedWindows.contains(QString::fromLatin1(cls))) << cls;
    EXPECT_GT(walked, 0);
}

}  // namespace
