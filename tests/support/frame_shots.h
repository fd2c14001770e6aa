#pragma once

#include "frontdesk/frame/w_mf_main.h"
#include "runtime/app/windowregistry.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/report.h"
#include "runtime/ui/window.h"
#include "support/testdb.h"
#include "support/uitest.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QScrollArea>

namespace pelmo::test {

/// The main frame opened through the registry and shown at 1366x768, the smallest screen the program
/// serves; nullptr when it did not open.
inline w_mf_main* showFrameAt1366x768(WindowRegistry& registry) {
    if (registry.openWindow(QStringLiteral("w_mf_main2")) != 1) return nullptr;
    auto* frame = qobject_cast<w_mf_main*>(registry.window(QStringLiteral("w_mf_main2")));
    if (!frame) return nullptr;
    frame->mainWindow()->resize(1366, 768);
    frame->mainWindow()->show();
    processEvents();
    return frame;
}

/// Whether the window lies wholly inside the frame's work area; says its size when not.
inline ::testing::AssertionResult fitsWorkArea(w_mf_main& frame, Window& window) {
    const QRect shown = window.host()->geometry();
    if (frame.mdiArea()->viewport()->rect().contains(shown)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << window.className().toStdString() << " " << shown.width() << "x" << shown.height();
}

/// Whether a report window shows the whole width of its report's page (or takes the work area's whole
/// width where the page is wider); says what it shows when not.
inline ::testing::AssertionResult showsReportWidth(w_mf_main& frame, Window& window, DataView& report) {
    auto* view = report.findChild<ReportView*>();
    auto* area = view ? view->findChild<QScrollArea*>() : nullptr;
    if (!area || !area->widget()) return ::testing::AssertionFailure() << "no report area";
    const int page = area->widget()->width();
    if (area->viewport()->width() >= page || window.host()->width() == frame.mdiArea()->viewport()->width())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << area->viewport()->width() << " of " << page
                                         << ", window " << window.host()->width();
}

/// Keeps a picture of the widget for a look, as screenshots/<name>-<backend>.png beside the binaries.
inline ::testing::AssertionResult keepShot(QWidget& widget, const QString& name) {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    const QString file = dir + QStringLiteral("/%1-%2.png").arg(name, backendName());
    if (QDir().mkpath(dir) && widget.grab().toImage().save(file)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file.toStdString();
}

}  // namespace pelmo::test
