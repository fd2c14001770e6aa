/*
 * Lets an operator compose a condition from a fixed number of rows, each with a join, a column, an
 * operator and a value. ask() is the way in: it opens the window with a view name, open() fills
 * the column lists from that view, and the OK button closes with the condition as text. ask() then
 * parses that text against the same view. The four control lists run in parallel, so one index
 * addresses one row in all of them.
 */
#include "base/query/w_query.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
}

w_query::w_query(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("查询条件"));
    st_title = create<StaticText>(QStringLiteral("st_title"), QStringLiteral("查询条件"));
    st_title->setTextColor(Qt::red);
    auto* grid = new QGridLayout;
    for (int i = 0; i < kTerms; ++i) {
        const QString n = QString::number(i + 1);
        auto* join = create<DropDownListBox>(QStringLiteral("ddlb_join_") + n);
        join->addItem(QStringLiteral("并且"));
        join->addItem(QStringLiteral("或者"));
        join->selectItem(1);
        // The first row has nothing to join to. Its box is hidden but still created, which keeps
        // the indexes of the four lists aligned.
        join->setVisible(i > 0);
        auto* col = create<DropDownListBox>(QStringLiteral("ddlb_col_") + n);
        auto* op = create<DropDownListBox>(QStringLiteral("ddlb_op_") + n);
        // Added in the order of Condition::Op, which wf_condition() relies on when it turns the
        // position back into an operator.
        for (const QString& caption : Condition::operatorCaptions()) op->addItem(caption);
        op->selectItem(1);
        auto* value = create<SingleLineEdit>(QStringLiteral("sle_value_") + n);
        ddlb_join << join;
        ddlb_col << col;
        ddlb_op << op;
        sle_value << value;
        grid->addWidget(join, i, 0);
        grid->addWidget(col, i, 1);
        grid->addWidget(op, i, 2);
        grid->addWidget(value, i, 3);
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确定"));
    cb_clear = create<Button>(QStringLiteral("cb_clear"), QStringLiteral("&R 清除"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (Button* b : {cb_ok, cb_clear, cb_cancel}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(st_title);
    all->addLayout(grid);
    all->addLayout(buttons);

    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_clear->onClicked([this] { cb_clear_clicked(); });
    cb_cancel->onClicked([this] { closeWithReturn(Value()); });
}

void w_query::open() {
    f_resize(*this);
    m_view = parm().toString();
    m_columns.clear();
    if (const auto def = ViewRegistry::instance().find(m_view)) {
        for (const ViewColumn& c : def->columns) {
            // `m_columns` takes just the columns that are offered, in list order. With the blank
            // entry at position 1, the column at position 3 is `m_columns[1]`.
            if (!c.visible || c.heading.isEmpty()) continue;
            m_columns << c.name;
        }
        for (DropDownListBox* col : ddlb_col) {
            col->addItem(QString());
            for (const QString& name : m_columns) col->addItem(def->column(name)->heading);
        }
    }
    if (!ddlb_col.isEmpty()) ddlb_col.first()->setFocus();
}

void w_query::key(int vk, int keyflags) {
    // The parameter does not get in the way of `vk::Escape`: a name before `::` is looked up among
    // namespaces and types only.
    if (vk == vk::Escape) {
        closeWithReturn(Value());
        return;
    }
    Window::key(vk, keyflags);
}

// Returns nullopt when a row is invalid, after telling the operator, and an empty condition when
// no row has a column or the view is unknown. Each row is checked on its own first, so the message
// can name its column and the focus can go to its value.
std::optional<Condition> w_query::wf_condition() {
    const auto def = ViewRegistry::instance().find(m_view);
    if (!def) return Condition();
    QStringList lines;
    for (int i = 0; i < kTerms; ++i) {
        const int c = ddlb_col.at(i)->selectedIndex() - 1;  // the empty first entry: no term
        if (c < 1 || c > m_columns.size()) continue;
        Condition one;
        Condition::Term t;
        // If row 1 is blank and row 2 says "or", the "or" lands on the first term, where toSql()
        // ignores it.
        t.orWithPrevious = i > 0 && ddlb_join.at(i)->selectedIndex() == 2;
        t.column = m_columns.at(c - 1);
        // Position 7 gives 6, which is Contains; a box without a selection falls back to Equal.
        t.op = static_cast<Condition::Op>(qMax(0, ddlb_op.at(i)->selectedIndex() - 1));
        t.value = Value(sle_value.at(i)->text());
        one.terms << t;
        // The value is checked by reading it back against the column's type.
        const auto checked = Condition::fromText(one.toText(), *def);
        if (!checked) {
            messageBox(kTitle, QStringLiteral("%1的条件无效!!!").arg(def->column(t.column)->heading),
                       Icon::Exclamation);
            sle_value.at(i)->setFocus();
            return std::nullopt;
        }
        lines << one.toText();
    }
    // The whole text is read back once more, so the terms returned hold values converted to their
    // column types instead of the typed text.
    return Condition::fromText(lines.join(u'\n'), *def);
}

void w_query::cb_ok_clicked() {
    const auto c = wf_condition();
    // An invalid row keeps the window open with the operator's entries in place.
    if (!c) return;
    closeWithReturn(Value(c->toText()));
}

void w_query::cb_clear_clicked() {
    for (int i = 0; i < kTerms; ++i) {
        // Entry 1 is the blank one, which takes the row out of the condition.
        ddlb_col.at(i)->selectItem(1);
        ddlb_op.at(i)->selectItem(1);
        ddlb_join.at(i)->selectItem(1);
        sle_value.at(i)->setText(QString());
    }
}

std::optional<Condition> w_query::ask(Window& opener, const QString& viewName) {
    WindowRegistry* reg = opener.session().windows;
    // The registry is tested first because the answer is read from it once openWindow() has
    // returned 1.
    if (!reg || opener.openWindow(QStringLiteral("w_query"), Value(viewName)) != 1) return std::nullopt;
    const Value answer = reg->returnValue();
    // Escape and the cancel button close with a null Value, which is passed on as nullopt.
    if (answer.isNull()) return std::nullopt;
    const auto def = ViewRegistry::instance().find(viewName);
    if (!def) return std::nullopt;
    return Condition::fromText(answer.toString(), *def);
}

}  // namespace pelmo
