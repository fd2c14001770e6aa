/*
 * Stands in for the message service, answering boxes from a queue and keeping a copy of each with
 * its answer. Problems go to the failure handler, or to qWarning without one, and show() still
 * returns a button.
 */
#include "runtime/ui/scriptedmessages.h"

#include <QtGlobal>

namespace pelmo {

ScriptedMessages::ScriptedMessages(FailureHandler onFailure) : m_onFailure(std::move(onFailure)) {
    m_previous = MessageService::install(this);
}

ScriptedMessages::~ScriptedMessages() { MessageService::install(m_previous); }

void ScriptedMessages::answer(int button, const QString& expectedText) {
    m_answers.append({button, expectedText});
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const Message& m : m_shown) out.append(m.text);
    return out;
}

// Answers not yet used are dropped without a report; the service stays installed.
void ScriptedMessages::clear() {
    m_answers.clear();
    m_shown.clear();
}

int ScriptedMessages::show(const Message& message) {
    Message m = message;
    auto fail = [&](const QString& what) {
        const QString full = what + QStringLiteral(" [%1: %2]").arg(m.title, m.text);
        if (m_onFailure)
            m_onFailure(full);
        else
            qWarning("%s", qPrintable(full));
    };
    if (buttonCount(m.buttons) == 1) {
        m.answer = 1;
    } else if (m_answers.isEmpty()) {
        fail(QStringLiteral("message box with a choice and no answer queued"));
        m.answer = m.defaultButton;
    } else {
        const Answer a = m_answers.takeFirst();
        m.answer = a.button;
        // A mismatch is reported but still uses up the answer, and its button stands if it is in
        // range.
        if (!a.expected.isEmpty() && !m.text.contains(a.expected))
            fail(QStringLiteral("answer meant for a message containing \"%1\" given to another")
                     .arg(a.expected));
        // With two buttons, 1 and 2 pass; 0 or 3 is reported and replaced by the default.
        if (a.button < 1 || a.button > buttonCount(m.buttons)) {
            fail(QStringLiteral("answer %1 is no button of the message").arg(a.button));
            m.answer = m.defaultButton;
        }
    }
    // Recorded only once the answer is settled, so a failure handler reading shown() does not find
    // this message yet.
    m_shown.append(m);
    return m.answer;
}

}  // namespace pelmo
