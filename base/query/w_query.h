#pragma once

#include "base/query/condition.h"
#include "runtime/ui/window.h"

#include <QList>

namespace pelmo {

class Button;
class DropDownListBox;
class SingleLineEdit;
class StaticText;

/// The query dialog: the operator composes a condition over the columns of a data view (its name is
/// the opener's parameter: openWindow("w_query", "d_rs_zyzl_l")), up to five terms joined by "and" or
/// "or". It closes with the condition's text (Condition::toText) as its return value, or with nothing
/// when cancelled; the opener reads it back with Condition::fromText against the same view.
class w_query : public Window {
    Q_OBJECT
public:
    static constexpr int kTerms = 5;

    explicit w_query(Session& session, QWidget* parent = nullptr);

    StaticText* st_title = nullptr;
    QList<DropDownListBox*> ddlb_join;  // "并且" / "或者" before terms 2..5 (the first has none)
    QList<DropDownListBox*> ddlb_col;   // the view's columns by heading
    QList<DropDownListBox*> ddlb_op;
    QList<SingleLineEdit*> sle_value;
    Button* cb_ok = nullptr;
    Button* cb_clear = nullptr;
    Button* cb_cancel = nullptr;

    /// The terms filled in, checked against the view; a value that does not fit its column is refused
    /// with a message naming the column, and nullopt.
    std::optional<Condition> wf_condition();

    /// The opener's side: opens the dialog for the view and reads the answer. nullopt when cancelled;
    /// an empty condition when the operator cleared it.
    static std::optional<Condition> ask(Window& opener, const QString& viewName);

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void cb_ok_clicked();
    void cb_clear_clicked();
    QString m_view;
    QStringList m_columns;  // column names in the order of the column lists
};

}  // namespace pelmo
