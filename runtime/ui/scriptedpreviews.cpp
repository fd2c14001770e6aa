#include "runtime/ui/scriptedpreviews.h"

namespace pelmo {

ScriptedPreviews::ScriptedPreviews() { m_previous = PreviewService::install(this); }

ScriptedPreviews::~ScriptedPreviews() { PreviewService::install(m_previous); }

int ScriptedPreviews::show(const PreviewRequest& request) {
    const qsizetype index = m_shown.size();
    m_shown.append(Shown{request.title, partsText(request.parts), 0});
    const bool print = m_answers.isEmpty() || m_answers.takeFirst();
    // Printing that chose nothing leaves the pages shown; the user then closes them.
    const int result = print && request.print ? request.print() : 0;
    m_shown[index].result = result;
    return result;
}

}  // namespace pelmo
