/*
 * Asks for a day and a folder and passes them back through the session's gs_find record. open()
 * fills the boxes from sname and svalue and empties scode, which turns to "1" once cb_1_clicked()
 * has accepted both entries. The cancel button closes with scode empty and leaves the other two
 * fields as they came. Enter and Escape are routed to the two buttons, so keyboard and mouse take
 * the same path.
 */
#include "attendance/daily/w_kq_wbdr.h"

#include "base/dialogs/date_entry.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>

namespace pelmo {

w_kq_wbdr::w_kq_wbdr(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("文本导入"));
    st_title =
        create<StaticText>(QStringLiteral("st_title"), QStringLiteral("从考勤文本文件导入一天的打卡记录"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("导入日期:"));
    em_rq = create<EditMask>(QStringLiteral("em_rq"), QStringLiteral("yyyy.mm.dd"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("文件夹:"));
    sle_wjj = create<SingleLineEdit>(QStringLiteral("sle_wjj"));
    cb_3 = create<Button>(QStringLiteral("cb_3"), QStringLiteral("浏览..."));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("确定"));
    cb_4 = create<Button>(QStringLiteral("cb_4"), QStringLiteral("取消"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));

    st_title->setTextSize(12, true);
    sle_wjj->setMinimumWidth(320);
    auto* fields = new QGridLayout(gb_1);
    fields->addWidget(st_1, 0, 0);
    fields->addWidget(em_rq, 0, 1);
    fields->addWidget(st_2, 1, 0);
    fields->addWidget(sle_wjj, 1, 1);
    fields->addWidget(cb_3, 1, 2);
    dialogLayout(this, st_title, gb_1, cb_1, cb_4);

    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_3->onClicked([this] { cb_3_clicked(); });
    cb_4->onClicked([this] { cb_4_clicked(); });
}

void w_kq_wbdr::open() {
    f_resize(*this);
    str_data& gs_find = session().gs_find;
    em_rq->setText(datetext::display(gs_find.sname));
    sle_wjj->setText(gs_find.svalue);
    gs_find.scode.clear();
    em_rq->setFocus();
}

void w_kq_wbdr::cb_3_clicked() {
    const std::optional<QString> path =
        getFileOpenName(QStringLiteral("选择考勤文本文件"), sle_wjj->text().trimmed(),
                        QStringLiteral("考勤文本文件 (*.TXT *.txt);;所有文件 (*.*)"));
    // The name of the picked file is dropped: choosing D:/kq/202403.TXT puts the folder D:/kq in
    // the box. A cancelled picker leaves the box as it was.
    if (path) sle_wjj->setText(QDir::toNativeSeparators(QFileInfo(*path).absolutePath()));
}

void w_kq_wbdr::cb_1_clicked() {
    const std::optional<QString> day = dateentry::checkDay(*em_rq, QStringLiteral("导入日期"));
    // Without a valid day the dialog stays open and gs_find is not touched.
    if (!day) return;
    const QString folder = sle_wjj->text().trimmed();
    // The empty box is tested first so that it gets its own message. isDir() is also false for a
    // path that names a plain file, which is therefore refused too.
    const QString refusal = folder.isEmpty() ? QStringLiteral("请选择考勤文本文件所在的文件夹!!!")
                            : !QFileInfo(folder).isDir() ? QStringLiteral("文件夹 %1 不存在!!!").arg(folder)
                                                         : QString();
    if (!refusal.isEmpty()) {
        messageBox(QStringLiteral("系统信息"), refusal);
        sle_wjj->setFocus();
        return;
    }
    str_data& gs_find = session().gs_find;
    // Written after both checks have passed, so the caller never finds "1" beside a refused
    // folder.
    gs_find.scode = QStringLiteral("1");
    gs_find.sname = *day;
    gs_find.svalue = folder;
    close();
}

void w_kq_wbdr::cb_4_clicked() {
    session().gs_find.scode.clear();
    close();
}

void w_kq_wbdr::key(int vk, int keyflags) {
    // Enter or Escape with a nonzero keyflags does nothing here.
    if (keyflags != 0) return;
    if (vk == vk::Enter)
        cb_1->triggerClicked();
    else if (vk == vk::Escape)
        cb_4->triggerClicked();
}

}  // namespace pelmo
