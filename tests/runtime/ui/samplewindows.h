#pragma once

// Small window classes of a made-up module that the window tests open through the registry.

#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/framewindow.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "runtime/ui/window.h"

#include <QStringList>

namespace pelmo {
class WindowRegistry;
}

namespace pelmo::sample {

/// Registers w_sample, w_resp, w_main and w_writer.
void registerSampleWindows(WindowRegistry& registry);

/// A list window over the table t_sample (code, name).
class w_sample : public Window {
public:
    explicit w_sample(Session& session, QWidget* parent = nullptr);

    StaticText* st_title;
    Button* cb_add;
    Button* cb_dele;
    Button* cb_find;
    Button* cb_save;
    Button* cb_quit;
    SingleLineEdit* sle_mc;
    EditMask* em_rq;
    TreeView* tv_lb;

    int ii_action = 0;   // 0 browsing, 1 adding
    QStringList is_log;  // the steps the scripts ran, in order

protected:
    void open() override;
    int closequery() override;
    void onClose() override;
    void key(int vk, int keyflags) override;
    void timer() override;

private:
    void cb_add_clicked();
    void cb_dele_clicked();
    void cb_find_clicked();
    void ue_fail();
};

/// A response window: takes the request from gs_find, answers "OK" and the typed name in it.
class w_resp : public Window {
public:
    explicit w_resp(Session& session, QWidget* parent = nullptr);

    SingleLineEdit* sle_name;
    Button* cb_ok;
    Button* cb_cancel;
    QString is_request;

protected:
    void open() override;
};

/// A frame for sheets.
class w_main : public FrameWindow {
public:
    explicit w_main(Session& session) : FrameWindow(session) { setWindowTitle(QStringLiteral("样例主窗口")); }
};

/// A hidden window that does its work in its open event and closes itself there.
class w_writer : public Window {
public:
    explicit w_writer(Session& session, QWidget* parent = nullptr)
        : Window(session, WindowKind::Sheet, parent) {}

protected:
    void open() override;
};

}  // namespace pelmo::sample
