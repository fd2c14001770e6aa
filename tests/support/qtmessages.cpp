/*
 * Qt takes a plain function as its message handler, so the static keep() reaches the living object
 * through g_current.
 */
#include "support/qtmessages.h"

#include <gtest/gtest.h>

namespace pelmo::test {

namespace {
QtMessages* g_current = nullptr;  // not owned
}  // namespace

QtMessages::QtMessages() {
    if (g_current) ADD_FAILURE() << "Qt's messages are kept already";
    // Set before the handler is installed, so that keep() finds its object from the first message
    // on.
    g_current = this;
    m_previous = qInstallMessageHandler(&QtMessages::keep);
}

QtMessages::~QtMessages() {
    qInstallMessageHandler(m_previous);
    g_current = nullptr;
}

void QtMessages::keep(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!g_current) return;
    g_current->m_texts << text;
    if (g_current->m_previous) g_current->m_previous(type, context, text);
}

}  // namespace pelmo::test
