#include "attendance/register/w_kq_qqdj.h"

#include "attendance/register/registrations.h"
#include "attendance/staff/kq_dialog.h"
#include "base/f_printing.h"
#include "base/f_resize.h"
#include "base/list_editor.h"
#include "base/w_query.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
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

const std::pair<const char*, const char*> kOrders[] = {
    {"工号", "ygbh A, qsrq A, zzrq A"},
    {"姓名", "ygxm A, qsrq A, zzrq A"},
    {"日期", "qsrq A, zzrq A, ygbh A"},
    {"部门", "gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, qsrq A"}};

}  // namespace

w_kq_qqdj::w_kq_qqdj(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("缺勤登记"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    st_lb = create<StaticText>(QStringLiteral("st_lb"), QStringLiteral("类别:"));
    ddlb_lb = create<DropDownListBox>(QStringLiteral("ddlb_lb"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    st_px = create<StaticText>(QStringLiteral("st_px"), QStringLiteral("排序:"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    cb_find = create<Button>(QStringLiteral("cb_find"), QStringLiteral("&F 查询"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 打印"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_kq_qqdj"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_kq_qqdj_w"));
    dw_0 = create<DataView>(QStringLiteral("dw_0"), QStringLiteral("d_rs_zyzl_l"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_0->setVisible(false);
    st_title->setTextSize(14, true);
    for (const auto& [item, order] : kOrders) ddlb_px->addItem(QString::fromUtf8(item));
    for (const char* shown : {"bcbh", "bzbh", "ksbh", "bmbh", "czrq", "czsj", "czy"})
        dw_2->setProtected(QString::fromLatin1(shown), true);

    auto* filters = new QHBoxLayout(gb_2);
    filters->addWidget(st_2);
    filters->addWidget(em_ksrq);
    filters->addWidget(em_jsrq);
    filters->addWidget(st_lb);
    filters->addWidget(ddlb_lb, 1);
    filters->addWidget(st_xm);
    filters->addWidget(sle_xm, 1);
    filters->addWidget(st_px);
    filters->addWidget(ddlb_px);
    auto* buttons = new QHBoxLayout(gb_4);
    for (Button* b : {cb_find, cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_prn, cb_quit})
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
    editor->setButtons({cb_add, cb_modi, cb_dele, cb_find, cb_prn, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    editor->setCodeColumn(QStringLiteral("rylsh"));
    editor->setArguments([this] { return m_binds; });
    kqdialog::openRowsInForm(*dw_1, [this] { view(); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
    dw_2->onKey([this](int vk, int) -> long { return dw_2_key(vk); });
    em_ksrq->onModified([this] { em_ksrq_modified(); });
    em_jsrq->onModified([this] { em_jsrq_modified(); });
    sle_xm->onModified([this] { sle_xm_modified(); });
    ddlb_lb->onSelectionChanged([this](int) { wf_dw_find(); });
    ddlb_px->onSelectionChanged([this](int) { ddlb_px_selectionchanged(); });
    cb_find->onClicked([this] { cb_find_clicked(); });
    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    cb_quit->onClicked([this] { close(); });
}

w_kq_qqdj::~w_kq_qqdj() = default;

void w_kq_qqdj::open() {
    st_title->setText(QStringLiteral("缺勤登记"));
    f_resize(*this);
    sle_xm->clear();
    const QDate today = Clock::instance().now().date();
    em_ksrq->setText(today.toString(QStringLiteral("yyyy.MM.01")));
    em_jsrq->setText(today.toString(QStringLiteral("yyyy.MM.dd")));
    is_ksrq = today.toString(QStringLiteral("yyyyMM01"));
    is_jsrq = today.toString(QStringLiteral("yyyyMMdd"));
    Transaction& sqlca = session().sqlca;
    for (DataView* view : {dw_1, dw_2}) {
        view->setTransObject(&sqlca);
        view->reset();
    }
    dw_1->setReadOnly(true);
    showList();
    kqdialog::fillCodes(*ddlb_lb, sqlca,
                        QStringLiteral("SELECT DISTINCT kqbm, kqmc FROM kq_kqxm ORDER BY kqbm"));
    wf_cb_enable();
    wf_dw_find();
    ii_action = 0;
}

void w_kq_qqdj::showList() {
    dw_2->setVisible(false);
    dw_1->setVisible(true);
}

void w_kq_qqdj::showForm() {
    dw_1->setVisible(false);
    dw_2->setVisible(true);
}

void w_kq_qqdj::wf_cb_enable() { editor->enableBrowse(); }

void w_kq_qqdj::wf_cb_disable() { editor->enableEdit(); }

void w_kq_qqdj::wf_dw_find() {
    kqstaff::StaffFilter f;
    f.text = sle_xm->text().trimmed();
    f.where = is_where;
    Transaction& sqlca = session().sqlca;
    const kqstaff::Query q = kqregister::absenceQuery(
        sqlca, is_ksrq, is_jsrq, f, kqdialog::chosenCode(*ddlb_lb), dw_1->dataStore()->columnNames());
    m_binds = q.binds;
    dw_1->setTransObject(&sqlca);
    if (dw_1->setSqlSelect(q.sql))
        dw_1->retrieve(m_binds);
    else
        dw_1->reset();
    dw_1->setFocus();
}

void w_kq_qqdj::em_ksrq_modified() {
    const QString text = em_ksrq->text().trimmed();
    if (!text.isEmpty()) is_ksrq = datetext::ofDisplay(text);
}

void w_kq_qqdj::em_jsrq_modified() {
    const QString text = em_jsrq->text().trimmed();
    if (!text.isEmpty()) is_jsrq = datetext::ofDisplay(text);
}

void w_kq_qqdj::sle_xm_modified() {
    if (!sle_xm->text().trimmed().isEmpty()) wf_dw_find();
}

void w_kq_qqdj::ddlb_px_selectionchanged() {
    const QString chosen = ddlb_px->text().trimmed();
    for (const auto& [item, order] : kOrders) {
        if (chosen != QString::fromUtf8(item)) continue;
        dw_1->setSort(QString::fromLatin1(order));
        dw_1->sort();
    }
}

void w_kq_qqdj::cb_find_clicked() {
    const auto chosen = w_query::ask(*this, dw_0->dataObject());
    is_where = chosen ? *chosen : Condition();
    wf_dw_find();
}

void w_kq_qqdj::view() {
    const long row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount()) return;
    is_ygbh = dw_1->getItemString(row, QStringLiteral("ygbh"));
    is_czrq = dw_1->getItemString(row, QStringLiteral("czrq"));
    is_czsj = dw_1->getItemString(row, QStringLiteral("czsj"));
    dw_2->retrieve({is_ygbh, is_czrq, is_czsj});
    dw_2->setFocus();
    showForm();
}

void w_kq_qqdj::cb_add_clicked() {
    dw_1->retrieve(m_binds);
    dw_2->reset();
    const long row = dw_2->insertRow(0);
    if (row < 1) {
        cb_add->setFocus();
        return;
    }
    dw_2->setRow(row);
    const QDateTime now = Clock::instance().now();
    const QString date = now.toString(QStringLiteral("yyyyMMdd"));
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    for (const char* column : {"qsrq", "zzrq", "czrq"}) dw_2->setItem(row, QString::fromLatin1(column), date);
    for (const char* column : {"qssj", "zzsj", "czsj"}) dw_2->setItem(row, QString::fromLatin1(column), time);
    dw_2->setColumn(QStringLiteral("ygbh"));
    dw_2->setFocus();
    showForm();
    wf_cb_disable();
    ii_action = 1;
}

void w_kq_qqdj::cb_modi_clicked() {
    const long row = dw_1->getRow();
    if (dw_1->rowCount() < 1 || row < 1) return;
    const QString ygbh = dw_1->getItemString(row, QStringLiteral("ygbh"));
    if (ygbh.trimmed().isEmpty()) {
        cb_modi->setFocus();
        return;
    }
    dw_2->retrieve({ygbh, dw_1->getItemString(row, QStringLiteral("czrq")),
                    dw_1->getItemString(row, QStringLiteral("czsj"))});
    dw_2->setFocus();
    showForm();
    wf_cb_disable();
    ii_action = 2;
}

void w_kq_qqdj::cb_ok_clicked() {
    if (dw_2->acceptText() != 1) return;
    const long row = dw_2->getRow();
    if (row >= 1) {
        const QDateTime now = Clock::instance().now();
        dw_2->setItem(row, QStringLiteral("czrq"), now.toString(QStringLiteral("yyyyMMdd")));
        dw_2->setItem(row, QStringLiteral("czsj"), now.toString(QStringLiteral("HH:mm:ss")));
        dw_2->setItem(row, QStringLiteral("czy"), session().gs_pname);
        // Without a staff member a new registration is not saved and a stored one is deleted.
        if (dw_2->getItemString(row, QStringLiteral("ygxm")).trimmed().isEmpty()) dw_2->deleteRow(row);
    }
    // After a failure what was typed stays in the form, still being edited: a second press saves it. A
    // registration another workstation changed meanwhile is read again instead.
    if (saveTelling(session().sqlca, {dw_2->dataStore()}) == FormSave::Failed) return;
    wf_dw_find();
    if (row >= 1 && row <= dw_1->rowCount()) editor->highlight(row);
    showList();
    cb_add->setFocus();
    wf_cb_enable();
    ii_action = 0;
}

void w_kq_qqdj::cb_cancel_clicked() {
    wf_dw_find();
    showList();
    cb_add->setFocus();
    wf_cb_enable();
    ii_action = 0;
}

void w_kq_qqdj::cb_dele_clicked() {
    if (dw_1->rowCount() < 1) return;
    editor->removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this](long row) {
            const kqregister::Range range{dw_1->getItemString(row, QStringLiteral("qsrq")),
                                          dw_1->getItemString(row, QStringLiteral("qssj")),
                                          dw_1->getItemString(row, QStringLiteral("zzrq")),
                                          dw_1->getItemString(row, QStringLiteral("zzsj"))};
            return kqregister::deleteRange(session().sqlca, dw_1->getItemString(row, QStringLiteral("rylsh")),
                                           range) >= 0;
        },
        cb_dele);
}

void w_kq_qqdj::cb_prn_clicked() {
    // The list is printed as filtered and sorted, also while the form is shown.
    if (f_printing(QStringLiteral("缺勤登记"), *dw_1) < 0)
        messageBox(QStringLiteral("系统提示"), QStringLiteral("打印出错!!!"));
}

long w_kq_qqdj::dw_2_itemchanged(long row, const QString& column, const QString& data) {
    if (column != u"ygbh") return 0;
    const QString typed = data.trimmed();
    if (!typed.isEmpty()) {
        static const QStringList staff{
            QStringLiteral("rylsh"), QStringLiteral("ygbh"), QStringLiteral("ygxm"), QStringLiteral("bzbh"),
            QStringLiteral("bmbh"),  QStringLiteral("ksbh"), QStringLiteral("gsbh"), QStringLiteral("bcbh")};
        Values found;
        // Several staff members of that number or name count as none.
        if (session().sqlca.selectInto(
                QStringLiteral("SELECT %1 FROM rs_ygzl WHERE (ygbh = ? OR ygxm = ?) AND lgbz = '1'")
                    .arg(staff.join(QStringLiteral(", "))),
                {typed, typed}, found) != 0)
            found.clear();
        for (qsizetype i = 0; i < staff.size(); ++i)
            dw_2->setItem(row, staff.at(i), found.isEmpty() ? QString() : found.value(i).toString());
    }
    dw_2->setColumn(column);
    dw_2->setFocus();
    return 2;
}

long w_kq_qqdj::dw_2_key(int vk) {
    if (vk != vk::Escape || ii_action != 0) return 0;
    if (!is_ygbh.isEmpty()) {
        const long found = dw_1->find(
            [this](const RowRef& r) {
                return r.str(QStringLiteral("ygbh")) == is_ygbh && r.str(QStringLiteral("czrq")) == is_czrq &&
                       r.str(QStringLiteral("czsj")) == is_czsj;
            },
            1, dw_1->rowCount());
        dw_1->setRow(found > 0 ? found : 1);
    }
    showList();
    dw_1->setFocus();
    return 1;
}

}  // namespace pelmo
