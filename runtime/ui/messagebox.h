#pragma once

#include <QString>

namespace pelmo {

enum class Icon { Information, Question, Exclamation, StopSign, None };

/// Button sets; the pressed button is answered by its number in the set, from 1.
enum class Buttons {
    OK,                // 1 OK
    OKCancel,          // 1 OK, 2 Cancel
    YesNo,             // 1 Yes, 2 No
    YesNoCancel,       // 1 Yes, 2 No, 3 Cancel
    RetryCancel,       // 1 Retry, 2 Cancel
    AbortRetryIgnore,  // 1 Abort, 2 Retry, 3 Ignore
};

/// Number of buttons of a set.
int buttonCount(Buttons buttons);

/// One message as it was asked for and answered.
struct Message {
    QString title;
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::OK;
    int defaultButton = 1;
    int answer = 0;   // the button pressed (filled once answered)
    QString details;  // for the administrator: shown on request below the message (a driver's text)
};

/// Where every message box of the program goes. The program uses the dialog service; tests install a
/// scripted one. Called on the window thread only.
class MessageService {
public:
    virtual ~MessageService() = default;
    /// Shows the message and returns the number of the pressed button (1..buttonCount).
    virtual int show(const Message& message) = 0;

    /// The service in use (the dialog service unless one is installed).
    static MessageService& current();
    /// Installs a service (not owned; nullptr restores the dialog service). Returns the previous one.
    static MessageService* install(MessageService* service);
};

/// Shows a message box through the installed service and returns the pressed button's number, counted
/// from 1 in the order of the set (OK/Cancel, Yes/No, Yes/No/Cancel). A default button outside the set
/// counts as 1.
int messageBox(const QString& title, const QString& text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::OK, int defaultButton = 1);
/// As above, with details for the administrator that the box shows on request.
int messageBox(const QString& title, const QString& text, const QString& details,
               Icon icon = Icon::Information, Buttons buttons = Buttons::OK, int defaultButton = 1);

}  // namespace pelmo
