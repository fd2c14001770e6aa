#include "attendance/staff/w_kq_ygzl.h"

#include "attendance/staff/kq_dialog.h"
#include "attendance/staff/staff_profile.h"
#include "attendance/staff/ticked_staff.h"
#include "base/f_printing.h"
#include "base/f_resize.h"
#include "base/list_editor.h"
#include "base/w_query.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kInfo = QStringLiteral("系统信息");

// The sort list: the items that name a column of the list re-sort it; the others do nothing here.
const std::pair<const char*, const char*> kOrders[] = {{"工号", "ygbh A"},
                                                       {"姓名", "ygxm A"},
                                                       {"性别", nullptr},
                                                       {"身份证", "sfzh A"},
                                                       {"就业证", nullptr},
                                                       {"出生日期", nullptr},
                                                       {"合同始期", nullptr},
                                                       {"合同终期", nullptr},
                                                       {"常住户口", nullptr},
                                                       {"文化程度", nullptr},
                                                       {"人员类别", nullptr},
                                                       {"合同类型", nullptr},
                                                       {"所在部门", "bmbh A, ygbh A"}};

const QString kColumns = QStringLiteral(
    "rylsh, ygbh, ygxm, ywxm, sfzh, ygkh, yhzhh, bcbh, bmbh, xzzw, gzjb, gsbh, ksbh, bzbh, klx, jbgz, zlxx, "
    "zrxx, "
    "byjq, ljjq, dkcs, kqbz, xccs, jccs, ksye, ljcs, ljje, xfje, zkrq, zkr, czrq, czsj, czy, bz");

}  // namespace

w_kq_ygzl::w_kq_ygzl(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("职员考勤资料"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_kq_ygzl"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_kq_ygzl_w"));
    dw_0 = create<DataView>(QStringLiteral("dw_0"), QStringLiteral("d_rs_zyzl_l"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 打印"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    st_7 = create<StaticText>(QStringLiteral("st_7"), QStringLiteral("排序:"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    st_4 = create<StaticText>(QStringLiteral("st_4"), QStringLiteral("工号、姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_0->setVisible(false);
    st_title->setTextSize(14, true);
    st_sl->setTextColor(Qt::red);
    for (const auto& [item, order] : kOrders) ddlb_px->addItem(QString::fromUtf8(item));
    for (const char* shown : {"gsbh", "bmbh", "ksbh", "bzbh", "xzzw"})
        dw_2->setProtected(QString::fromLatin1(shown), true);

    auto* filters = new QHBoxLayout(gb_2);
    filters->addWidget(st_7);
    filters->addWidget(ddlb_px);
    filters->addWidget(st_4);
    filters->addWidget(sle_xm, 1);
    filters->addWidget(st_1);
    filters->addWidget(st_sl);
    auto* buttons = new QHBoxLayout(gb_4);
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_prn, cb_f, cb_quit})
        buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(st_title, 0, Qt::AlignHCenter);
    all->addWidget(gb_2);
    all->addWidget(gb_4);
    auto* place = new QStackedLayout;
    place->addWidget(dw_1);
    place->addWidget(dw_2);
    all->addLayout(place, 1);

    editor = std::make_unique<ListEditor>(ii_action);
    editor->attach(dw_1);
    editor->setButtons({cb_add, cb_modi, cb_dele, cb_prn, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    editor->setCodeColumn(QStringLiteral("rylsh"));
    editor->setArguments([this] { return m_binds; });
    kqdialog::openRowsInForm(*dw_1, [this] { view(); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
    dw_2->onKey([this](int vk, int) -> long { return dw_2_key(vk); });
    sle_xm->onModified([this] { sle_xm_modified(); });
    ddlb_px->onSelectionChanged([this](int) { ddlb_px_selectionchanged(); });
    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    cb_f->onClicked([this] { cb_f_clicked(); });
    cb_quit->onClicked([this] { close(); });
}

w_kq_ygzl::~w_kq_ygzl() = default;

void w_kq_ygzl::open() {
    st_title->setText(QStringLiteral("职员考勤资料"));
    f_resize(*this);
    Transaction& sqlca = session().sqlca;
    dw_1->setTransObject(&sqlca);
    dw_2->setTransObject(&sqlca);
    dw_2->reset();
    editor->open();  // every staff record, the first current
    showList();
    ii_action = 0;
}

void w_kq_ygzl::showList() {
    dw_2->setVisible(false);
    dw_1->setVisible(true);
}

void w_kq_ygzl::showForm() {
    dw_1->setVisible(false);
    dw_2->setVisible(true);
}

void w_kq_ygzl::wf_cb_enable() { editor->enableBrowse(); }

void w_kq_ygzl::wf_cb_disable() { editor->enableEdit(); }

void w_kq_ygzl::wf_dw_find() {
    kqstaff::StaffFilter f;
    f.text = sle_xm->text().trimmed();
    f.where = is_where;
    f.inServiceWithCondition = true;
    m_binds.clear();
    const QString sql = QStringLiteral(
                            "SELECT %1 FROM rs_ygzl WHERE %2 ORDER BY gsbh COLLATE gbk, bmbh COLLATE gbk, "
                            "ksbh COLLATE gbk, bzbh COLLATE gbk, ygbh COLLATE gbk")
                            .arg(kColumns, kqstaff::staffCondition(session().sqlca, f, m_binds));
    dw_1->setTransObject(&session().sqlca);
    if (dw_1->setSqlSelect(sql))
        dw_1->retrieve(m_binds);
    else
        dw_1->reset();
    st_sl->setText(QString::number(dw_1->rowCount()));
    dw_1->setFocus();
}

void w_kq_ygzl::sle_xm_modified() {
    if (!sle_xm->text().trimmed().isEmpty()) wf_dw_find();
}

void w_kq_ygzl::cb_f_clicked() {
    const auto chosen = w_query::ask(*this, dw_0->dataObject());
    is_where = chosen ? *chosen : Condition();
    wf_dw_find();
}

void w_kq_ygzl::ddlb_px_selectionchanged() {
    const QString chosen = ddlb_px->text().trimmed();
    for (const auto& [item, order] : kOrders) {
        if (chosen != QString::fromUtf8(item) || !order) continue;
        dw_1->setSort(QString::fromLatin1(order));
        dw_1->sort();
    }
}

void w_kq_ygzl::cb_add_clicked() {
    dw_2->reset();
    const long row = dw_2->insertRow(0);
    if (row < 1) {
        cb_add->setFocus();
        return;
    }
    dw_2->setRow(row);
    dw_2->setColumn(QStringLiteral("ygbh"));
    dw_2->setFocus();
    showForm();
    wf_cb_disable();
    ii_action = 1;
}

void w_kq_ygzl::cb_modi_clicked() {
    const long row = dw_1->getRow();
    if (dw_1->rowCount() < 1 || row < 1) {
        cb_modi->setFocus();
        return;
    }
    is_rylsh = dw_1->getItemString(row, QStringLiteral("rylsh"));
    dw_2->retrieve({is_rylsh});
    dw_2->setFocus();
    showForm();
    wf_cb_disable();
    ii_action = 2;
}

void w_kq_ygzl::view() {
    const long row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount()) return;
    is_rylsh = dw_1->getItemString(row, QStringLiteral("rylsh"));
    dw_2->retrieve({is_rylsh});
    dw_2->setFocus();
    showForm();
}

void w_kq_ygzl::cb_ok_clicked() {
    if (dw_2->acceptText() != 1) return;
    const long row = dw_2->getRow();
    if (row >= 1) {
        const QDateTime now = Clock::instance().now();
        dw_2->setItem(row, QStringLiteral("czrq"), now.toString(QStringLiteral("yyyyMMdd")));
        dw_2->setItem(row, QStringLiteral("czsj"), now.toString(QStringLiteral("HH:mm:ss")));
        dw_2->setItem(row, QStringLiteral("czy"), session().gs_pname);
        // The blank row of "增加" that never found a staff member is dropped: nothing is created here.
        if (dw_2->getItemString(row, QStringLiteral("rylsh")).trimmed().isEmpty()) dw_2->deleteRow(row);
    }
    // After a failure what was typed stays in the form, still being edited: a second press saves it. A
    // profile another workstation changed meanwhile is read again instead.
    if (saveTelling(session().sqlca, {dw_2->dataStore()}) == FormSave::Failed) return;
    editor->endEdit(0);
    showList();
}

void w_kq_ygzl::cb_cancel_clicked() {
    editor->endEdit(0);
    dw_2->reset();
    showList();
}

void w_kq_ygzl::cb_dele_clicked() {
    if (dw_1->rowCount() < 1) return;
    editor->removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this](long row) {
            dw_1->deleteRow(row);
            return saveStep(session().sqlca, {dw_1->dataStore()}).ok;
        },
        cb_dele);
}

void w_kq_ygzl::cb_prn_clicked() {
    // The list is printed, also while the form is shown.
    if (f_printing(QStringLiteral("职员考勤资料"), *dw_1) < 0)
        messageBox(QStringLiteral("系统提示"), QStringLiteral("打印出错!!!"));
}

long w_kq_ygzl::dw_2_itemchanged(long row, const QString& column, const QString& data) {
    const QString typed = data.trimmed();
    Transaction& sqlca = session().sqlca;
    if (column == u"ygbh" || column == u"ygxm") {
        const QString serial = kqprofile::serialOfNumber(sqlca, kqprofile::staffNumber(typed));
        // The form now holds that staff member's stored record; what it held is dropped unsaved.
        if (dw_2->retrieve({serial}) < 1) {
            messageBox(kInfo, QStringLiteral("没有此编号对应的职员资料，请重新输入!!!"));
            dw_2->reset();
            dw_2->insertRow(0);
            dw_2->setRow(1);
        }
        dw_2->setColumn(column);
        dw_2->setFocus();
        return 2;
    }
    if (column == u"bcbh") {
        dw_2->setItem(row, column, kqprofile::shiftOf(sqlca, kqprofile::shiftNumber(typed)));
        dw_2->setColumn(column);
        dw_2->setFocus();
        return 2;
    }
    return 0;
}

long w_kq_ygzl::dw_2_key(int vk) {
    if (vk == vk::Escape && ii_action == 0) {
        showList();
        dw_1->setFocus();
        return 1;
    }
    return 0;
}

}  // namespace pelmo
