#include "attendance/register/w_kq_qqdj.h"

#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/lists/list_editor.h"
#include "base/staff/registrations.h"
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

namespace pelmo {

namespace {

const SortOrders kOrders{{"工号", "ygbh A, qsrq A, zzrq A"},
                         {"姓名", "ygxm A, qsrq A, zzrq A"},
                         {"日期", "qsrq A, zzrq A, ygbh A"},
                         {"部门", "gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, qsrq A"}};

}  // namespace

w_kq_qqdj::w_kq_qqdj(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("缺勤登记"), parent) {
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
    createEditorButtons(*this, *this);
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 打印"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_kq_qqdj"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_kq_qqdj_w"));
    dw_0 = create<DataView>(QStringLiteral("dw_0"), QStringLiteral("d_rs_zyzl_l"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_0->setVisible(false);
    st_title->setTextSize(14, true);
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
    rowIn(gb_4, {cb_find, cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_prn, cb_quit});
    setList(dw_1);
    setForm(dw_2);
    titleOverList(st_title, {gb_2, gb_4});

    setNameBox(sle_xm);
    setQueryButton(cb_find, dw_0);
    setPeriod(em_ksrq, em_jsrq);
    setSortList(ddlb_px, kOrders);
    setButtons({cb_add, cb_modi, cb_dele, cb_find, cb_prn, cb_quit}, {cb_ok, cb_cancel}, cb_add,
               QStringLiteral("rylsh"));
    kqdialog::openRowsInForm(*dw_1, [this] { view(); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
    dw_2->onKey([this](int vk, int) -> long { return dw_2_key(vk); });
    ddlb_lb->onSelectionChanged([this](int) { wf_dw_find(); });
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    connectEditorButtons(*this);
}

w_kq_qqdj::~w_kq_qqdj() = default;

void w_kq_qqdj::open() {
    st_title->setText(QStringLiteral("缺勤登记"));
    f_resize(*this);
    sle_xm->clear();
    const QDate today = Clock::instance().now().date();
    openPeriod(QDate(today.year(), today.month(), 1), today);
    bindViews({dw_1, dw_2});
    dw_1->setReadOnly(true);
    showList();
    kqdialog::fillCodes(*ddlb_lb, session().sqlca,
                        QStringLiteral("SELECT DISTINCT kqbm, kqmc FROM kq_kqxm ORDER BY kqbm"));
    wf_cb_enable();
    wf_dw_find();
    ii_action = 0;
}

void w_kq_qqdj::wf_dw_find() {
    kqstaff::StaffFilter f;
    f.text = nameText();
    f.where = is_where;
    const kqstaff::Query q =
        kqregister::absenceQuery(session().sqlca, is_ksrq, is_jsrq, f, kqdialog::chosenCode(*ddlb_lb),
                                 dw_1->dataStore()->columnNames());
    readList(q);
    dw_1->setFocus();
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
    dw_1->retrieve(listBinds());
    const long row = newFormRow(cb_add);
    if (row < 1) return;
    const QDateTime now = Clock::instance().now();
    const QString date = now.toString(QStringLiteral("yyyyMMdd"));
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    for (const char* column : {"qsrq", "zzrq", "czrq"}) dw_2->setItem(row, QString::fromLatin1(column), date);
    for (const char* column : {"qssj", "zzsj", "czsj"}) dw_2->setItem(row, QString::fromLatin1(column), time);
    dw_2->setColumn(QStringLiteral("ygbh"));
    dw_2->setFocus();
    showForm();
    beginEdit(1);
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
    beginEdit(2);
}

void w_kq_qqdj::cb_ok_clicked() {
    if (dw_2->acceptText() != 1) return;
    const long row = dw_2->getRow();
    if (row >= 1) {
        stampForm(row, QStringLiteral("yyyyMMdd"), QStringLiteral("HH:mm:ss"));
        // Without a staff member a new registration is not saved and a stored one is deleted.
        if (dw_2->getItemString(row, QStringLiteral("ygxm")).trimmed().isEmpty()) dw_2->deleteRow(row);
    }
    // After a failure what was typed stays in the form, still being edited: a second press saves it. A
    // registration another workstation changed meanwhile is read again instead.
    if (saveTelling(session().sqlca, {dw_2->dataStore()}) == FormSave::Failed) return;
    wf_dw_find();
    if (row >= 1 && row <= dw_1->rowCount()) editor().highlight(row);
    endEdit();
}

void w_kq_qqdj::cb_cancel_clicked() {
    wf_dw_find();
    endEdit();
}

void w_kq_qqdj::cb_dele_clicked() {
    if (dw_1->rowCount() < 1) return;
    editor().removeCurrent(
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
    printList(QStringLiteral("缺勤登记"));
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
    backToList({{"ygbh", is_ygbh}, {"czrq", is_czrq}, {"czsj", is_czsj}});
    return 1;
}

}  // namespace pelmo
