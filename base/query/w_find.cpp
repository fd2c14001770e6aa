/*
 * Runs a modal lookup whose request and answer both travel through the session's `gs_find`. open()
 * matches the requested view name against kLists, retrieves that list and remembers its key
 * column; typing then filters the loaded rows without another retrieval. Choosing a row stores its
 * key in `scode` and closes the window, so the opener must fill `gs_find` before opening it and
 * read `scode` afterwards.
 */
#include "base/query/w_find.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

// Describes one list: the view to show, the column that gives the answer, and a function that
// turns the request into retrieval arguments. As `args` is a plain function pointer, the lambdas
// assigned to it must not capture anything.
struct FindList {
    const char* view;
    const char* key;
    Values (*args)(const str_data&);
};

const FindList kLists[] = {
    {"d_cy_ctxf_l", "cydh",
     [](const str_data& f) {
         return Values{f.sname, f.svalue};
     }},
    {"d_cy_fwyxm_l", "fwyh", [](const str_data& f) { return Values{f.sfilter}; }},
    {"d_cy_bfmc_l", "th", [](const str_data& f) { return Values{f.sfilter}; }},
};

}  // namespace

w_find::w_find(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("查询"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("查找:"));
    sle_find = create<SingleLineEdit>(QStringLiteral("sle_find"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确定"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("Esc 取消"));

    auto* head = new QHBoxLayout;
    head->addWidget(st_1);
    head->addWidget(sle_find, 1);
    head->addWidget(cb_ok);
    head->addWidget(cb_cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addWidget(dw_1, 1);

    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    sle_find->onEditChanged([this] { wf_find(sle_find->text()); });
    sle_find->onKey([this](int key, int) -> long {
        if (key == vk::Enter) {
            cb_ok_clicked();
            return 1;
        }
        // Down moves from the search box into the list, where Enter chooses as well.
        if (key == vk::Down) {
            dw_1->setFocus();
            return 1;
        }
        return 0;
    });
    dw_1->onDoubleClicked([this](long row, const QString&) {
        if (row > 0) cb_ok_clicked();
    });
    dw_1->onKey([this](int key, int) -> long {
        if (key != vk::Enter) return 0;
        cb_ok_clicked();
        return 1;
    });
}

void w_find::open() {
    f_resize(*this);
    str_data& f = session().gs_find;
    const str_data request = f;
    // Cleared at the start, so a window closed by any route without a choice leaves no earlier
    // answer behind.
    f.scode.clear();
    for (const FindList& l : kLists) {
        if (request.dwname != QLatin1String(l.view)) continue;
        is_list = QString::fromLatin1(l.view);
        is_key = QString::fromLatin1(l.key);
        dw_1->setDataObject(is_list);
        if (const ViewDef* def = dw_1->definition(); def && !def->title.isEmpty()) setWindowTitle(def->title);
        dw_1->setTransObject(&session().sqlca);
        dw_1->setReadOnly(true);
        dw_1->retrieve(l.args(request));
        if (dw_1->rowCount() > 0) dw_1->highlightRow(1);
        sle_find->setFocus();
        return;
    }
    messageBox(QStringLiteral("系统信息"), QStringLiteral("查询列表 %1 不存在!!!").arg(request.dwname));
    // The close is posted instead of being called from within open(). `is_key` stays empty in this
    // case, so cb_ok_clicked() does nothing meanwhile.
    post([this] { close(); });
}

void w_find::wf_find(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        dw_1->setFilter(DataStore::Predicate());
    } else {
        const QStringList columns = dw_1->shownColumns();
        // The columns and the text are captured by value, so the predicate does not depend on the
        // locals of this call.
        dw_1->setFilter([columns, t](const RowRef& r) {
            for (const QString& c : columns)
                if (r.str(c).contains(t, Qt::CaseInsensitive)) return true;
            return false;
        });
    }
    dw_1->filter();
    if (dw_1->rowCount() > 0) dw_1->highlightRow(1);
}

void w_find::cb_ok_clicked() {
    const long row = dw_1->getRow();
    // Rows count from 1. When the filter leaves no rows, rowCount() is 0 and every row number
    // fails this test, so the window stays open and `scode` stays empty.
    if (is_key.isEmpty() || row < 1 || row > dw_1->rowCount()) return;
    session().gs_find.scode = dw_1->getItemString(row, is_key).trimmed();
    close();
}

void w_find::cb_cancel_clicked() {
    session().gs_find.scode.clear();
    close();
}

void w_find::key(int code, int) {
    if (code == vk::Escape) cb_cancel_clicked();
}

}  // namespace pelmo
