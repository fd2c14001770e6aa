#pragma once

#include "runtime/ui/filedialog.h"

#include <QList>
#include <functional>

namespace pelmo {

/// A file dialog service for tests: answers from a queue (a path with the filter chosen, or nullopt for
/// "cancelled") and records every request. A path queued without a filter is chosen with the request's
/// first filter, as the dialog offers it. A request with no answer queued is reported to the failure handler
/// and cancelled. Installs itself while it lives.
class ScriptedFileDialogs : public FileDialogService {
public:
    using FailureHandler = std::function<void(const QString& what)>;

    explicit ScriptedFileDialogs(FailureHandler onFailure = {});
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    void answer(const QString& path, const QString& filter = QString()) {
        m_answers.append(FileChoice{path, filter});
    }
    void cancel() { m_answers.append(std::nullopt); }
    int pending() const { return static_cast<int>(m_answers.size()); }
    const QList<FileRequest>& requests() const { return m_requests; }

    std::optional<FileChoice> ask(const FileRequest& request) override;

private:
    FailureHandler m_onFailure;
    QList<std::optional<FileChoice>> m_answers;
    QList<FileRequest> m_requests;
    FileDialogService* m_previous = nullptr;
};

}  // namespace pelmo
