#pragma once

#include "runtime/ui/print.h"

#include <QList>
#include <QStringList>

namespace pelmo {

/// A print preview service for tests: records every preview (its title and the text of the pages it
/// shows) and answers from a queue, printing from it (the caller's print runs, as the preview's print
/// button runs it) or closing it. A preview with no answer queued is printed from, as by the user who
/// asked to print. Installs itself while it lives.
class ScriptedPreviews : public PreviewService {
public:
    /// One preview as it was shown and left.
    struct Shown {
        QString title;
        QStringList pages;  // the text of each page shown
        int result = 0;     // what show() answered
    };

    ScriptedPreviews();
    ~ScriptedPreviews() override;
    ScriptedPreviews(const ScriptedPreviews&) = delete;
    ScriptedPreviews& operator=(const ScriptedPreviews&) = delete;

    /// The next preview is printed from.
    void printFromIt() { m_answers.append(true); }
    /// The next preview is closed without printing.
    void closeIt() { m_answers.append(false); }
    int pending() const { return static_cast<int>(m_answers.size()); }
    const QList<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

    int show(const PreviewRequest& request) override;

private:
    QList<bool> m_answers;
    QList<Shown> m_shown;
    PreviewService* m_previous = nullptr;
};

}  // namespace pelmo
