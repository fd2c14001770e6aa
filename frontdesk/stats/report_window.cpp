/*
 * Gives the statistics windows common keys, list contents and a top row, so that they look and
 * behave alike. The functions keep no state: the caller passes in its own widgets along with its
 * query and print actions. reportKey handles F1 and F6 itself and hands other keys to
 * reportExitKeys.
 */
#include "frontdesk/stats/report_window.h"

#include "base/reports/report_keys.h"
#include "frontdesk/stats/shifts.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/window.h"

#include <QFontMetrics>
#include <QHBoxLayout>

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
        default:
            return reportExitKeys(window, vk, from, exit);
    }
}

void fillShiftList(DropDownListBox& list, Transaction& tr, const QString& venue,
                   const QString& businessDayStart) {
    // Clearing first lets a window fill the list again after a venue change without keeping the
    // old venue's shifts.
    list.reset();
    list.addItem(wholeDayEntry(businessDayStart));
    for (const QString& entry : shiftEntries(tr, venue)) list.addItem(entry);
}

void fillZoomList(DropDownListBox& list) {
    list.setSorted(true);
    // The leading blank pads each smaller scale to three characters before the percent sign, so a
    // caller can read the number from the first three, and it sorts " 50%" ahead of "100%".
    for (const char* scale : {"100%", " 50%", " 60%", " 70%", " 80%", " 90%"})
        list.addItem(QString::fromLatin1(scale));
    list.setText(QStringLiteral("100%"));
}

QHBoxLayout* topRow(const TopRow& r) {
    const QFontMetrics fm(r.period->font());
    for (EditMask* e : {r.startDate, r.endDate})
        e->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0000.00.00")) + 16);
    for (EditMask* e : {r.startTime, r.endTime})
        e->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00:00:00")) + 16);
    r.count->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("000000")) + 8);
    // Building a layout on a group box installs it there, and a widget takes only one, so this
    // runs once per window. The returned row has no parent until the caller adds it to a layout.
    auto* period = new QHBoxLayout(r.period);
    period->addWidget(r.label);
    period->addWidget(r.startDate, 2);
    period->addWidget(r.startTime, 2);
    period->addWidget(r.dash);
    period->addWidget(r.endDate, 2);
    period->addWidget(r.endTime, 2);
    period->addWidget(r.count, 2);
    auto* buttons = new QHBoxLayout(r.buttons);
    for (Button* b : {r.query, r.print, r.exit}) buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(r.period, 2);
    top->addWidget(r.buttons, 1);
    return top;
}

}  // namespace pelmo::stats
