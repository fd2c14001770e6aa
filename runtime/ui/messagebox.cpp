/*
 * Asks the user a question with a fixed set of buttons and turns the pressed one into its number
 * in the set. messageBox() fills a Message with a default button that is in range, passes it to
 * the installed service or else to the QMessageBox one, checks the number that comes back and
 * returns activation and focus to where they were. The order in buttonDefsOf() gives the numbers
 * their meaning, for the count as well as for the dialog.
 */
#include "runtime/ui/messagebox.h"

#include "runtime/ui/eventguard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace pelmo {

namespace {

struct ButtonDef {
    QMessageBox::StandardButton button;
    const char16_t* caption;
};

// The position in the list is the number answered: Cancel is 3 in YesNoCancel but 2 in OKCancel,
// so reordering a set changes the results.
QList<ButtonDef> buttonDefsOf(Buttons b) {
    switch (b) {
        case Buttons::OK:
            return {{QMessageBox::Ok, u"确定"}};
        case Buttons::OKCancel:
            return {{QMessageBox::Ok, u"确定"}, {QMessageBox::Cancel, u"取消"}};
        case Buttons::YesNo:
            return {{QMessageBox::Yes, u"是(&Y)"}, {QMessageBox::No, u"否(&N)"}};
        case Buttons::YesNoCancel:
            return {
                {QMessageBox::Yes, u"是(&Y)"}, {QMessageBox::No, u"否(&N)"}, {QMessageBox::Cancel, u"取消"}};
        case Buttons::RetryCancel:
            return {{QMessageBox::Retry, u"重试(&R)"}, {QMessageBox::Cancel, u"取消"}};
        case Buttons::AbortRetryIgnore:
            return {{QMessageBox::Abort, u"终止(&A)"},
                    {QMessageBox::Retry, u"重试(&R)"},
                    {QMessageBox::Ignore, u"忽略(&I)"}};
    }
    // Only a value outside the enumeration gets here; the list must not be empty, as show() takes
    // its first button.
    return {{QMessageBox::Ok, u"确定"}};
}

QMessageBox::Icon qtIcon(Icon i) {
    switch (i) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::StopSign:
            return QMessageBox::Critical;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The real message box, modal over the active window.
class DialogMessageService : public MessageService {
public:
    int show(const Message& m) override {
        QMessageBox box(qtIcon(m.icon), m.title, m.text, QMessageBox::NoButton, QApplication::activeWindow());
        if (!m.details.isEmpty()) box.setDetailedText(m.details);
        const QList<ButtonDef> defs = buttonDefsOf(m.buttons);
        // Kept in the order of the set, because QMessageBox may place its buttons in the
        // platform's order.
        QList<QAbstractButton*> buttons;
        for (const ButtonDef& s : defs) {
            QPushButton* b = box.addButton(s.button);
            b->setText(QString::fromUtf16(s.caption));
            buttons.append(b);
        }
        // A default outside the set falls back to the first button: with OKCancel, 2 is index 1,
        // Cancel, while 5 is index 4 and gives OK.
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.value(m.defaultButton - 1, buttons.first())));
        // Closing the box by its title bar or Esc counts as the last button of a set that can cancel.
        box.setEscapeButton(buttons.size() > 1 ? buttons.last() : buttons.first());
        {
            NestedEventLoop loop;
            box.exec();
        }
        // The second button is index 1 and answers 2; with no clicked button indexOf() gives -1
        // and the last number is answered.
        const int i = buttons.indexOf(box.clickedButton());
        return i >= 0 ? i + 1 : buttons.size();
    }
};

DialogMessageService& dialogService() {
    static DialogMessageService s;
    return s;
}

// Not owned and read on every messageBox() call, so a service has to stay alive for as long as it
// is installed.
MessageService* g_installed = nullptr;

}  // namespace

int buttonCount(Buttons buttons) { return static_cast<int>(buttonDefsOf(buttons).size()); }

MessageService& MessageService::current() { return g_installed ? *g_installed : dialogService(); }

MessageService* MessageService::install(MessageService* service) {
    MessageService* previous = g_installed;
    g_installed = service;
    return previous;
}

int messageBox(const QString& title, const QString& text, Icon icon, Buttons buttons, int defaultButton) {
    return messageBox(title, text, QString(), icon, buttons, defaultButton);
}

int messageBox(const QString& title, const QString& text, const QString& details, Icon icon, Buttons buttons,
               int defaultButton) {
    Message m;
    m.title = title;
    m.text = text;
    m.details = details;
    m.icon = icon;
    m.buttons = buttons;
    const int n = buttonCount(buttons);
    m.defaultButton = (defaultButton >= 1 && defaultButton <= n) ? defaultButton : 1;
    // The box takes the activation while it is up; the window that had it gets it back with its focus,
    // so its keys (Esc, Enter, the F-keys) act again without a click, whatever the desktop activates.
    const QPointer<QWidget> active = QApplication::activeWindow();
    // Events handled while the box is up can delete either widget; a QPointer then reads as null
    // below instead of dangling.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    int answer = MessageService::current().show(m);
    if (answer < 1 || answer > n) answer = m.defaultButton;
    if (active && active->isVisible() && QApplication::activeWindow() != active) {
        active->activateWindow();
        // activateWindow() only asks the window system; this sets Qt's own active window at once,
        // before the focus is given back.
        QApplication::setActiveWindow(active);
        if (focus && focus->window() == active && focus->isVisible()) focus->setFocus();
    }
    return answer;
}

}  // namespace pelmo
