#pragma once

#include "runtime/core/value.h"

#include <QList>
#include <QString>

namespace pelmo {

class Transaction;

/// What the widget layer needs of the application around its windows, so that it never reaches up into
/// the application layer: opening a window by class name (the application's registry, with its rights
/// check), and the connections whose pending work an event that fails rolls back. The application's
/// session is the one implementation; tests may give their own.
class WindowContext {
public:
    WindowContext();
    virtual ~WindowContext();
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    /// Opens a window of the class as the menu does; 1 when opened (or brought to the front), -1 when not.
    virtual int openWindow(const QString& className, const Value& parm) = 0;
    /// The connections an event's failure rolls back (connected or not; the guard skips idle ones).
    virtual QList<Transaction*> transactions() = 0;

    /// The context of the running program (the first one made, or the one set); nullptr when none. Events
    /// of controls outside any window report through it.
    static WindowContext* current();
    static void setCurrent(WindowContext* context);
};

}  // namespace pelmo
