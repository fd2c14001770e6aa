#pragma once

#include <QList>

#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace pelmo {

/// Small layout helpers the list windows share; a window's own layout is built from them where it has
/// their shape.

/// Tab moves through the controls in this order.
void tabChain(const QList<QWidget*>& controls);

/// The controls side by side in `box` (a group box's row of buttons), Tab going through them from left
/// to right.
QHBoxLayout* rowIn(QWidget* box, std::initializer_list<QWidget*> controls);

/// The tree beside the panes that take turns in the place to its right (a list and its form): the tree
/// takes one part of the width, each pane `share` parts.
QHBoxLayout* besideTree(QWidget* tree, std::initializer_list<QWidget*> panes, int share);

/// A dialog's layout: the title centred on top, the box of its fields, then its confirm and cancel
/// buttons at the two ends of a row.
void dialogLayout(QWidget* dialog, QWidget* title, QWidget* box, QWidget* ok, QWidget* cancel);
/// The same with several confirm buttons side by side at the left end of the row.
void dialogLayout(QWidget* dialog, QWidget* title, QWidget* box, std::initializer_list<QWidget*> oks,
                  QWidget* cancel);

}  // namespace pelmo
