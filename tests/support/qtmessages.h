#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pelmo::test {

/// Keeps the messages Qt writes (its warnings among them) while it lives, each also handed on to the handler
/// installed before it. One at a time.
class QtMessages {
public:
    QtMessages();
    ~QtMessages();
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    const QStringList& texts() const { return m_texts; }
    /// Those of the messages that contain `part`.
    QStringList containing(const QString& part) const { return m_texts.filter(part); }

private:
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler m_previous = nullptr;
    QStringList m_texts;
};

}  // namespace pelmo::test
