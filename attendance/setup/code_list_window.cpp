#include "attendance/setup/code_list_window.h"

#include "base/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_mask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
}

KqCodeListWindow::KqCodeListWindow(Session& session, const ListDef& def, QWidget* parent)
    : Window(session, WindowKind::Sheet, parent), m_def(def) {
    setWindowTitle(def.title);
    st_title = create<StaticText>(QStringLiteral("st_title"));
    if (!def.action.isEmpty()) cb_prn = create<Button>(QStringLiteral("cb_prn"), def.action);
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), def.view);

    st_title->setTextColor(Qt::red);
    st_title->setTextSize(16, true);
    QList<Button*> buttons{cb_add, cb_modi, cb_dele};
    if (cb_prn) buttons << cb_prn;
    auto* bar = new QHBoxLayout(gb_4);
    bar->addWidget(st_title);
    bar->addStretch(1);
    for (Button* b : buttons) bar->addWidget(b);
    for (Button* b : {cb_ok, cb_cancel, cb_quit}) bar->addWidget(b);
    auto* list = new QVBoxLayout(gb_2);
    list->addWidget(dw_1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_4);
    all->addWidget(gb_2, 1);

    editor.attach(dw_1);
    editor.setButtons(buttons << cb_quit, {cb_ok, cb_cancel}, cb_add);
    editor.setCodeColumn(def.code);
    editor.onNewRow([this](long row, bool appended) {
        if (appended) fillAppendedRow(row);
        return true;
    });

    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_quit->onClicked([this] { close(); });
    if (cb_prn) cb_prn->onClicked([this] { cb_prn_clicked(); });
    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_1_itemchanged(row, column, data);
    });
}

void KqCodeListWindow::open() {
    st_title->setText(m_def.title);
    f_resize(*this);
    dw_1->setTransObject(&session().sqlca);
    editor.open();
}

void KqCodeListWindow::key(int vk, int) { ListEditor::windowKey(*this, vk, cb_quit); }

void KqCodeListWindow::cb_modi_clicked() {
    if (dw_1->rowCount() < 1) return;
    const long row = dw_1->getRow();
    if (dw_1->getItemString(row, m_def.code).trimmed().isEmpty()) {
        cb_modi->setFocus();
        return;
    }
    dw_1->retrieve();
    editor.modify(row);
}

bool KqCodeListWindow::save() { return saveStep(session().sqlca, {dw_1->dataStore()}).ok; }

void KqCodeListWindow::cb_ok_clicked() {
    if (dw_1->acceptText() != 1) return;
    if (const long row = editor.dropNewRowsWithoutCode()) {
        // A stored row is deleted by its delete button, never by leaving its code empty.
        messageBox(kTitle, m_def.codeName + QStringLiteral("不能为空!!!"));
        editor.highlight(row);
        dw_1->setColumn(m_def.code);
        return;
    }
    editor.confirm([this] { return save(); });
}

void KqCodeListWindow::cb_dele_clicked() {
    editor.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"), [this](long row) { return dw_1->deleteRow(row) && save(); },
        cb_dele);
}

int KqCodeListWindow::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    if (row < 1 || column != m_def.code) return 0;
    // A masked code ("10.01") is checked and kept as it is stored ("1001").
    QString typed = data;
    if (const auto mask = dw_1->display()->mask(column))
        if (const auto stored = mask->parse(data)) typed = *stored;
    const QString code = storedCode(typed.trimmed());
    if (code.isEmpty()) return 0;
    if (!editor.refuseRepeat(row, m_def.code, code, m_def.repeatMessage))
        dw_1->setItem(row, m_def.code, code);
    return 2;
}

void KqCodeListWindow::runWhileBrowsing(const QString& question, const std::function<bool()>& statements) {
    if (ii_action != 0) return;
    if (messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 2) != 1) return;
    if (!saveStep(session().sqlca, statements).ok)
        messageBox(kTitle, QStringLiteral("数据保存失败，输入数据无效!!!"));
    dw_1->retrieve();
}

}  // namespace pelmo
