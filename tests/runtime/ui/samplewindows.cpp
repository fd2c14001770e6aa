/*
 * Builds the controls and scripts of the sample windows, which work on the table t_sample through
 * the session's transaction. Constructors create the controls and connect the handlers, and open()
 * fills in texts, tree items and focus. The list window appends its steps to is_log, so the order
 * in which its scripts ran can be read afterwards. It exchanges data with the response window only
 * through the session's gs_find: the caller fills it, the response window takes the request and
 * clears it, and the caller looks for the answer once openWindow returns.
 */
#include "samplewindows.h"

#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/core/clock.h"
#include "runtime/core/decimal.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo::sample {

// The strings are the names openWindow looks up, so the search in w_sample needs w_resp registered
// here before it runs.
void registerSampleWindows(WindowRegistry& registry) {
    registry.registerWindow<w_sample>(QStringLiteral("w_sample"));
    registry.registerWindow<w_resp>(QStringLiteral("w_resp"));
    registry.registerWindow<w_main>(QStringLiteral("w_main"));
    registry.registerWindow<w_writer>(QStringLiteral("w_writer"));
}

w_sample::w_sample(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("样例项目"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_find = create<Button>(QStringLiteral("cb_find"), QStringLiteral("&F 查找"));
    cb_save = create<Button>(QStringLiteral("cb_save"), QStringLiteral("&O 确认"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    sle_mc = create<SingleLineEdit>(QStringLiteral("sle_mc"));
    em_rq = create<EditMask>(QStringLiteral("em_rq"), QStringLiteral("yyyy.mm.dd"));
    tv_lb = create<TreeView>(QStringLiteral("tv_lb"));

    auto* buttons = new QHBoxLayout;
    for (Button* b : {cb_add, cb_dele, cb_find, cb_save, cb_quit}) buttons->addWidget(b);
    auto* fields = new QGridLayout;
    // The caption labels are created without a parent; the window takes ownership of them when the
    // layouts are attached to top below.
    fields->addWidget(new StaticText(QStringLiteral("编码、名称:")), 0, 0);
    fields->addWidget(sle_mc, 0, 1);
    fields->addWidget(new StaticText(QStringLiteral("日期:")), 1, 0);
    fields->addWidget(em_rq, 1, 1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(st_title);
    top->addLayout(buttons);
    top->addLayout(fields);
    // The stretch of 1 gives the tree the spare height, as the rows above it have none.
    top->addWidget(tv_lb, 1);

    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_find->onClicked([this] { cb_find_clicked(); });
    // Saving writes nothing to the database here. It only returns ii_action to 0, after which
    // closequery answers 0 again.
    cb_save->onClicked([this] {
        ii_action = 0;
        is_log << QStringLiteral("save");
    });
    cb_quit->onClicked([this] { close(); });
    sle_mc->onModified([this] { is_log << QStringLiteral("modified:") + sle_mc->text(); });
    em_rq->onModified([this] { is_log << QStringLiteral("date:") + em_rq->text(); });
    // These events are reached by name: cb_add_clicked posts ue_after, and F3 triggers ue_fail.
    registerEvent(QStringLiteral("ue_after"), [this] { is_log << QStringLiteral("ue_after"); });
    registerEvent(QStringLiteral("ue_fail"), [this] { ue_fail(); });
}

void w_sample::open() {
    st_title->setText(QStringLiteral("  消费项目  "));
    st_title->setTextColor(Qt::red);
    // Pictures are numbered from 1 in the order they are added, and the last argument of
    // insertItemLast below refers to those numbers, so the root shows picture 1 and its child
    // picture 2.
    tv_lb->addPicture(TreeView::stockPicture(1));
    tv_lb->addPicture(TreeView::stockPicture(2));
    // Parent 0 puts the item at the top of the tree; the returned handle is then the parent for
    // the next insert.
    const long root = tv_lb->insertItemLast(0, QStringLiteral("项目类别"), Value("00"), 1);
    tv_lb->insertItemLast(root, QStringLiteral("美发"), Value("01"), 2);
    em_rq->setDate(Clock::instance().now().date());
    cb_add->setFocus();
    is_log << QStringLiteral("open");
}

// Answers 1 from the moment an add has set ii_action until the save button resets it, and 0
// otherwise. The log entry is made in both cases.
int w_sample::closequery() {
    is_log << QStringLiteral("closequery");
    return ii_action == 1 ? 1 : 0;
}

void w_sample::onClose() { is_log << QStringLiteral("close"); }

void w_sample::key(int vk, int keyflags) {
    // A key pressed together with a modifier is left alone, so Shift+F2 does not start an add.
    if (keyflags != 0) return;
    switch (vk) {
        case vk::Escape:
            // Going through the button runs the same handler as a mouse click, so key and button
            // cannot drift apart.
            cb_quit->triggerClicked();
            break;
        case vk::F2:
            cb_add->triggerClicked();
            break;
        case vk::F3:
            // The log entry after this call is reached only if triggerEvent returns normally, so a
            // missing "after-fail" shows that the error ended this script as well.
            triggerEvent(QStringLiteral("ue_fail"));
            is_log << QStringLiteral("after-fail");
            break;
        case vk::Enter:
            // Enter is replaced by a posted Tab, so that it acts as the key for moving on instead
            // of as itself.
            postKey(vk::Tab);
            break;
        default:
            break;
    }
}

void w_sample::timer() { is_log << QStringLiteral("timer"); }

void w_sample::cb_add_clicked() {
    is_log << QStringLiteral("add");
    Transaction& sqlca = session().sqlca;
    // The new code is the row count plus one, padded with zeros to five places: an empty table
    // gives "00001", twelve rows give "00013". Without a value from the query the count is taken
    // as 0.
    const long long n =
        sqlca.selectValue(QStringLiteral("SELECT count(*) FROM t_sample")).value_or(Value(0)).toInt();
    sqlca.execute(QStringLiteral("INSERT INTO t_sample (code, name) VALUES (?, ?)"),
                  {QString::number(n + 1).rightJustified(5, u'0'), sle_mc->text()});
    if (sqlca.sqlcode == 0)
        sqlca.commit();
    else
        sqlca.rollback();
    ii_action = 1;
    // The event is posted, not triggered, so it waits until this script has finished and the log
    // reads add, add-end, ue_after.
    postEvent(QStringLiteral("ue_after"));
    is_log << QStringLiteral("add-end");
}

void w_sample::cb_dele_clicked() {
    // The default is button 2, No, and only an explicit answer of 1 goes on to the delete.
    if (messageBox(QStringLiteral("系统信息"), QStringLiteral("确实要删除当前记录吗？"), Icon::Question,
                   Buttons::YesNo, 2) != 1) {
        is_log << QStringLiteral("kept");
        return;
    }
    Transaction& sqlca = session().sqlca;
    if (sqlca.execute(QStringLiteral("DELETE FROM t_sample")) == 0) {
        sqlca.commit();
        is_log << QStringLiteral("deleted");
    } else {
        // The rollback comes before the message, so no transaction stays open while the box waits
        // for the user.
        sqlca.rollback();
        messageBox(QStringLiteral("系统信息"), QStringLiteral("删除失败，原记录保持不变!!!"));
    }
}

void w_sample::cb_find_clicked() {
    str_data& gs_find = session().gs_find;
    // Cleared first so that nothing from an earlier search remains in the fields not set below.
    gs_find.clear();
    gs_find.wtitle = QStringLiteral("选择项目");
    gs_find.scode = QStringLiteral("REQ");
    openWindow(QStringLiteral("w_resp"));
    // This relies on w_resp being finished when openWindow returns. Only its OK button writes
    // "OK", so after a cancel sle_mc keeps its text.
    if (gs_find.scode == QStringLiteral("OK")) sle_mc->setText(gs_find.sname);
    is_log << QStringLiteral("find:") + gs_find.scode;
}

// A pending insert, then a division by zero: the error must end the whole action and undo the insert.
void w_sample::ue_fail() {
    session().sqlca.execute(QStringLiteral("INSERT INTO t_sample (code, name) VALUES (?, ?)"), {"X", "半途"});
    const Decimal total = Decimal(10) / Decimal(0);
    is_log << QStringLiteral("fail-end:") + total.toString();
}

w_resp::w_resp(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("选择"));
    sle_name = create<SingleLineEdit>(QStringLiteral("sle_name"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_cancel->setCancel(true);
    cb_ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sle_name);
    layout->addWidget(cb_ok);
    layout->addWidget(cb_cancel);
    cb_ok->onClicked([this] {
        // The constructor's parameter session hides the member function of that name, hence
        // this->. Both fields are written before close(), because the caller reads them as soon as
        // the window is gone.
        str_data& gs_find = this->session().gs_find;
        gs_find.scode = QStringLiteral("OK");
        gs_find.sname = sle_name->text();
        close();
    });
    cb_cancel->onClicked([this] { close(); });
}

void w_resp::open() {
    str_data& gs_find = session().gs_find;
    // The request and the title must be taken before clear() wipes them. Clearing also removes the
    // request code, so closing without OK cannot leave it behind as an answer.
    is_request = gs_find.scode;
    setWindowTitle(gs_find.wtitle);
    gs_find.clear();
    sle_name->setFocus();
}

void w_writer::open() {
    session().sqlca.execute(QStringLiteral("INSERT INTO t_sample (code, name) VALUES (?, ?)"), {"W", "写入"});
    // The row is committed before close(), so it does not depend on what closing does with pending
    // work.
    session().sqlca.commit();
    close();
}

}  // namespace pelmo::sample
