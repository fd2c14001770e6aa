/*
 * Takes the place of the installed file dialog service and answers each request from the front of
 * a queue.
 */
#include "runtime/ui/scriptedfiledialogs.h"

namespace pelmo {

ScriptedFileDialogs::ScriptedFileDialogs(FailureHandler onFailure) : m_onFailure(std::move(onFailure)) {
    m_previous = FileDialogService::install(this);
}

// Puts back the service found at construction, so nested instances must end in reverse order.
ScriptedFileDialogs::~ScriptedFileDialogs() { FileDialogService::install(m_previous); }

std::optional<FileChoice> ScriptedFileDialogs::ask(const FileRequest& request) {
    m_requests.append(request);
    if (m_answers.isEmpty()) {
        const QString what = QStringLiteral("file dialog with no answer queued [%1]").arg(request.title);
        if (m_onFailure)
            m_onFailure(what);
        else
            qWarning("%s", qPrintable(what));
        return std::nullopt;
    }
    std::optional<FileChoice> choice = m_answers.takeFirst();
    // With the request filter "Text (*.txt);;All (*)" the choice gets "Text (*.txt)"; a cancel has
    // no filter to fill.
    if (choice && choice->filter.isEmpty())
        choice->filter = request.filter.section(QStringLiteral(";;"), 0, 0);
    return choice;
}

}  // namespace pelmo
