#pragma once

#include "runtime/ui/messagebox.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace pelmo {

/// A message service for tests: answers from a queue and records every message shown, in order.
/// A message with a single button (OK) is answered 1 without taking from the queue; a message with a
/// choice takes the next queued answer. A message with a choice and no answer queued, or an answer that
/// expected another text or was no button of the set, is reported to the failure handler (tests fail
/// there) and answered with the default button. Installs itself while it lives.
class ScriptedMessages : public MessageService {
public:
    using FailureHandler = std::function<void(const QString& what)>;

    explicit ScriptedMessages(FailureHandler onFailure = {});
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    /// Queues the answer to the next message with a choice: the button's number (1, 2, 3 in the order of
    /// the set). With `expectedText`, the message must contain that text.
    void answer(int button, const QString& expectedText = QString());
    /// Answers still waiting.
    int pending() const { return static_cast<int>(m_answers.size()); }

    /// Every message shown so far, in order, with the answer given.
    const QList<Message>& shown() const { return m_shown; }
    /// The texts of the messages shown, in order.
    QStringList texts() const;
    const Message* last() const { return m_shown.isEmpty() ? nullptr : &m_shown.last(); }
    void clear();

    int show(const Message& message) override;

private:
    struct Answer {
        int button;
        QString expected;
    };
    FailureHandler m_onFailure;
    QList<Answer> m_answers;
    QList<Message> m_shown;
    MessageService* m_previous = nullptr;
};

}  // namespace pelmo
