/*
 * Shows the staff list and, in the same place, a form with one staff member's attendance profile.
 * `ii_action` drives the window: 0 while browsing or viewing, 1 while adding, 2 while modifying.
 * Adding starts from a blank row, and a typed staff number replaces it with that person's stored
 * record, so a save changes an existing record. Saving or cancelling ends the edit and brings the
 * list back. The list itself is read by wf_dw_find() from the name box and the query condition
 * together.
 */
#include "attendance/staff/w_kq_ygzl.h"

#include "attendance/staff/staff_profile.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/lists/list_editor.h"
#include "base/lists/ticked_staff.h"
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

namespace pelmo {

namespace {

const QString kInfo = QStringLiteral("系统信息");

// The sort list: the items that name a column of the list re-sort it; the others do nothing here.
const SortOrders kOrders{{"工号", "ygbh A"},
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

// Put into the SELECT of wf_dw_find() as its column list, so it has to suit the columns of `dw_1`,
// which shows the result.
const QString kColumns = QStringLiteral(
    "rylsh, ygbh, ygxm, ywxm, sfzh, ygkh, yhzhh, bcbh, bmbh, xzzw, gzjb, gsbh, ksbh, bzbh, klx, jbgz, zlxx, "
    "zrxx, "
    "byjq, ljjq, dkcs, kqbz, xccs, jccs, ksye, ljcs, ljje, xfje, zkrq, zkr, czrq, czsj, czy, bz");

}  // namespace

w_kq_ygzl::w_kq_ygzl(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("职员考勤资料"), parent) {
    st_title = create<StaticText>(QStringLiteral("st_title"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_kq_ygzl"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_kq_ygzl_w"));
    dw_0 = create<DataView>(QStringLiteral("dw_0"), QStringLiteral("d_rs_zyzl_l"));
    // Makes the add, modify, delete, save, cancel and quit buttons, so it has to come before
    // rowIn() and setButtons(), which use them.
    createEditorButtons(*this, *this);
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 打印"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_7 = create<StaticText>(QStringLiteral("st_7"), QStringLiteral("排序:"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    st_4 = create<StaticText>(QStringLiteral("st_4"), QStringLiteral("工号、姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    // Never shown: it is only handed to the query dialog.
    dw_0->setVisible(false);
    st_title->setTextSize(14, true);
    st_sl->setTextColor(Qt::red);
    // The organisation and post columns can be read in the form but not typed into.
    for (const char* shown : {"gsbh", "bmbh", "ksbh", "bzbh", "xzzw"})
        dw_2->setProtected(QString::fromLatin1(shown), true);

    auto* filters = new QHBoxLayout(gb_2);
    filters->addWidget(st_7);
    filters->addWidget(ddlb_px);
    filters->addWidget(st_4);
    filters->addWidget(sle_xm, 1);
    filters->addWidget(st_1);
    filters->addWidget(st_sl);
    rowIn(gb_4, {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_prn, cb_f, cb_quit});
    setList(dw_1, st_sl);
    setForm(dw_2);
    titleOverList(st_title, {gb_2, gb_4});

    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0);
    setSortList(ddlb_px, kOrders);
    setButtons({cb_add, cb_modi, cb_dele, cb_prn, cb_quit}, {cb_ok, cb_cancel}, cb_add,
               QStringLiteral("rylsh"));
    kqdialog::openRowsInForm(*dw_1, [this] { view(); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
    dw_2->onKey([this](int vk, int) -> long { return dw_2_key(vk); });
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    connectEditorButtons(*this);
}

w_kq_ygzl::~w_kq_ygzl() = default;

void w_kq_ygzl::open() {
    st_title->setText(QStringLiteral("职员考勤资料"));
    f_resize(*this);
    Transaction& sqlca = session().sqlca;
    // Both views need their transaction before editor().open() reads the list.
    dw_1->setTransObject(&sqlca);
    dw_2->setTransObject(&sqlca);
    dw_2->reset();
    editor().open();  // every staff record, the first current
    showCount();
    showList();
    ii_action = 0;
}

void w_kq_ygzl::wf_dw_find() {
    kqstaff::StaffFilter f;
    f.text = nameText();
    f.where = is_where;
    f.inServiceWithCondition = true;
    ListQuery q;
    // The two-argument arg() fills both places in one pass, so a "%1" inside the condition, as a
    // LIKE pattern may have, is not replaced again. staffCondition() also fills `q.binds`, so it
    // has to run before readList().
    q.sql = QStringLiteral(
                "SELECT %1 FROM rs_ygzl WHERE %2 ORDER BY gsbh COLLATE gbk, bmbh COLLATE gbk, ksbh COLLATE "
                "gbk, bzbh COLLATE gbk, ygbh COLLATE gbk")
                .arg(kColumns, kqstaff::staffCondition(session().sqlca, f, q.binds));
    readList(q);
    dw_1->setFocus();
}

void w_kq_ygzl::cb_add_clicked() {
    const long row = newFormRow(cb_add);
    // Without a new row the window stays in its present state and no edit begins.
    if (row < 1) return;
    dw_2->setColumn(QStringLiteral("ygbh"));
    dw_2->setFocus();
    showForm();
    // Begins the edit only once the form has its row and is shown.
    beginEdit(1);
}

bool w_kq_ygzl::loadRow() {
    const long row = dw_1->getRow();
    // Rows count from 1, so 0 means no current row; an empty list fails here too.
    if (row < 1 || row > dw_1->rowCount()) return false;
    is_rylsh = dw_1->getItemString(row, QStringLiteral("rylsh"));
    dw_2->retrieve({is_rylsh});
    dw_2->setFocus();
    showForm();
    return true;
}

void w_kq_ygzl::cb_modi_clicked() {
    // On failure the focus goes back to the button and `ii_action` is unchanged.
    if (!loadRow()) {
        cb_modi->setFocus();
        return;
    }
    beginEdit(2);
}

// The same loading as for modifying, but without beginEdit(): `ii_action` stays 0, which is what
// lets Esc return to the list.
void w_kq_ygzl::view() { loadRow(); }

void w_kq_ygzl::cb_ok_clicked() {
    // Moves the text still in the current field into the row first; a refused text ends the save
    // with the form still open.
    if (dw_2->acceptText() != 1) return;
    const long row = dw_2->getRow();
    if (row >= 1) {
        // The stamp goes on before the save so that it is stored with the record.
        stampForm(row, QStringLiteral("yyyyMMdd"), QStringLiteral("HH:mm:ss"));
        // The blank row of "增加" that never found a staff member is dropped: nothing is created here.
        if (dw_2->getItemString(row, QStringLiteral("rylsh")).trimmed().isEmpty()) dw_2->deleteRow(row);
    }
    // After a failure what was typed stays in the form, still being edited: a second press saves it. A
    // profile another workstation changed meanwhile is read again instead.
    if (saveTelling(session().sqlca, {dw_2->dataStore()}) == FormSave::Failed) return;
    editor().endEdit(0);
    showCount();
    showList();
}

void w_kq_ygzl::cb_cancel_clicked() {
    editor().endEdit(0);
    showCount();
    // Drops what was typed, so nothing unsaved remains in the form when the list returns.
    dw_2->reset();
    showList();
}

void w_kq_ygzl::cb_dele_clicked() {
    if (dw_1->rowCount() < 1) return;
    deleteCurrent(cb_dele);
}

void w_kq_ygzl::cb_prn_clicked() {
    // The list is printed, also while the form is shown.
    printList(QStringLiteral("职员考勤资料"));
}

long w_kq_ygzl::dw_2_itemchanged(long row, const QString& column, const QString& data) {
    const QString typed = data.trimmed();
    Transaction& sqlca = session().sqlca;
    if (column == u"ygbh" || column == u"ygxm") {
        // The number is filled up before the search, so typing "7" looks for "0007".
        const QString serial = kqprofile::serialOfNumber(sqlca, kqprofile::staffNumber(typed));
        // The form now holds that staff member's stored record; what it held is dropped unsaved.
        if (dw_2->retrieve({serial}) < 1) {
            messageBox(kInfo, QStringLiteral("没有此编号对应的职员资料，请重新输入!!!"));
            // The failed retrieve leaves no row to type into, so a single blank one is put back
            // for another try. If it is still blank at the save, cb_ok_clicked() removes it.
            dw_2->reset();
            dw_2->insertRow(0);
            dw_2->setRow(1);
        }
        dw_2->setColumn(column);
        dw_2->setFocus();
        // The form already holds what was set here, not the typed text, so the answer differs from
        // the 0 given for columns left alone.
        return 2;
    }
    if (column == u"bcbh") {
        // "1" is looked up as "01", while a name of two bytes or more is searched for as typed. An
        // unknown shift empties the field without a message.
        dw_2->setItem(row, column, kqprofile::shiftOf(sqlca, kqprofile::shiftNumber(typed)));
        dw_2->setColumn(column);
        dw_2->setFocus();
        return 2;
    }
    return 0;
}

long w_kq_ygzl::dw_2_key(int vk) {
    // The parameter does not hide the namespace of the same name, because a name before "::" is
    // looked up among namespaces and types only. During an edit Esc is not handled here, so a
    // stray press cannot leave the form.
    if (vk != vk::Escape || ii_action != 0) return 0;
    backToList();
    return 1;
}

}  // namespace pelmo
