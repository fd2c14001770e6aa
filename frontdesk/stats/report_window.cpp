#include "frontdesk/stats/report_window.h"

#include "frontdesk/stats/shifts.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/window.h"

namespace pelmo::stats {

bool reportKey(Window& window, int vk, QWidget* from, Button& exit, const std::function<void()>& query,
               const std::function<void()>& print) {
    switch (vk) {
        case vk::F1:
            query();
            return true;
        case vk::F6:
            print();
            return true;
        case vk::Escape:
            exit.setFocus();
            if (messageBox(QStringLiteral("系统信息"), QStringLiteral("确实需要退出吗？"), Icon::Question,
                           Buttons::YesNo, 2) == 1)
                window.close();
            return true;
        case vk::Enter:
            if (auto* dw = qobject_cast<DataView*>(from))
                dw->postKey(vk::Tab);
            else
                window.postKey(vk::Tab);
            return true;
        default:
            return false;
    }
}

void fillShiftList(DropDownListBox& list, Transaction& tr, const QString& venue, const QString& businessDayStart) {
    list.reset();
    list.addItem(wholeDayEntry(businessDayStart));
    for (const QString& entry : shiftEntries(tr, venue)) list.addItem(entry);
}

void fillZoomList(DropDownListBox& list) {
    list.setSorted(true);
    for (const char* scale : {"100%", " 50%", " 60%", " 70%", " 80%", " 90%"}) list.addItem(QString::fromLatin1(scale));
    list.setText(QStringLiteral("100%"));
}

}  // namespace pelmo::stats
