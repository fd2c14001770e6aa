/*
 * Puts database failures into words and keeps a loss already told from bringing up another box.
 * The text functions end in compose(), which also fills the details; the box functions ask the
 * transaction whether a failure may still be told before they show it, so that state lives there
 * and not here. Apart from this, showWait() is the listener for lock waits and keeps one notice
 * and one wait cursor between its calls.
 */
#include "runtime/ui/dbmessage.h"

#include "runtime/db/transaction.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

namespace pelmo {

bool dbFailed(const Transaction& tr) { return tr.failure().ofDatabase(); }

namespace {

QString compose(const Transaction& tr, FailureKind kind, const QString& lead, const QString& error,
                QString* details, bool afterSave = false) {
    // An empty answer means the kind has no words of its own: the error itself is then shown and
    // the details stay empty. dbFailureBox() takes filled details as the sign of a failure of the
    // database as a whole.
    const QString plain = failureMessage(kind, tr.label(), afterSave);
    if (details) *details = plain.isEmpty() ? QString() : error;
    const QString said = plain.isEmpty() ? error : plain;
    if (lead.isEmpty()) return said;
    return said.isEmpty() ? lead : lead + u'\n' + said;
}

}  // namespace

QString dbFailureText(const Transaction& tr, const QString& lead, const QString& error, QString* details) {
    const DbFailure& f = tr.failure();
    if (f.ofDatabase() && (error.isEmpty() || error.contains(f.text)))
        return compose(tr, f.kind, lead, error.isEmpty() ? f.text : error, details);
    // An error that does not carry the failure's text has another cause, so the kind the
    // transaction remembers is not used for it.
    return compose(tr, FailureKind::Statement, lead, error, details);
}

QString dbFailureText(const Transaction& tr, const DbFailure& failure, const QString& lead,
                      QString* details) {
    return compose(tr, failure.kind, lead, failure.text, details);
}

namespace {

// A lost connection is told once an action, however many windows and reads meet it.
bool toldBefore(const Transaction& tr, FailureKind kind) {
    // The order of the conditions matters: tellLoss() is asked for these two kinds only.
    return (kind == FailureKind::ConnectionLost || kind == FailureKind::Unreachable) && !tr.tellLoss();
}

void show(const QString& text, const QString& details, Icon icon) {
    messageBox(QStringLiteral("系统信息"), text, details, icon);
}

}  // namespace

void dbFailureBox(const Transaction& tr, const QString& lead, const QString& error, Icon icon) {
    QString details;
    const QString text = dbFailureText(tr, lead, error, &details);
    // A failure of the database as a whole is told once an action, by whichever window or view meets it
    // first.
    if (!details.isEmpty() && !tr.tellFailure()) return;
    show(text, details, icon);
}

void dbFailureBox(const Transaction& tr, const DbFailure& failure, const QString& lead, Icon icon) {
    QString details;
    const QString text = dbFailureText(tr, failure, lead, &details);
    if (!details.isEmpty() && toldBefore(tr, failure.kind)) return;
    show(text, details, icon);
}

bool tellReadFailure(const Transaction& tr, const QString& lead) {
    const DbFailure& f = tr.failure();
    if (!f.ofDatabase()) return false;
    // Told already, yet the answer is true, so that the caller takes the failure as dealt with.
    if (!tr.tellFailure()) return true;
    QString details;
    const QString text = compose(tr, f.kind, lead, f.text, &details, tr.committedInAction());
    show(text, details, Icon::StopSign);
    return true;
}

bool tellSaveFailure(const Transaction& tr, const QString& lead) {
    if (!dbFailed(tr)) return false;
    // The empty error makes dbFailureText() take the kind and text of the transaction's last
    // failure.
    dbFailureBox(tr, lead, QString());
    return true;
}

void saveFailureBox(const Transaction& tr, const QString& refused, const QString& lead) {
    if (!tellSaveFailure(tr, lead)) messageBox(QStringLiteral("系统信息"), refused);
}

namespace {

// The window the notice goes over: the active one, else the first top-level window shown.
QWidget* noticeHost() {
    if (QWidget* w = QApplication::activeWindow()) return w;
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (qobject_cast<QMainWindow*>(w)) return w;
        if (!shown) shown = w;
    }
    return shown;
}

void showWait(const Transaction& tr, int waitedMs, bool over) {
    // Both outlive the call, as one wait can bring several. QPointer turns null when the host
    // window is destroyed and takes the label with it; the flag keeps setting and restoring the
    // cursor in pairs, since Qt stacks override cursors.
    static QPointer<QLabel> notice;
    static bool cursor = false;
    if (over) {
        if (notice) notice->deleteLater();
        // deleteLater() leaves the label alive for now. Were the pointer kept, a wait starting
        // before the deletion would pick up the dying label.
        notice = nullptr;
        if (cursor) QApplication::restoreOverrideCursor();
        cursor = false;
        return;
    }
    if (!cursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursor = true;
    }
    QWidget* host = noticeHost();
    // Without a visible window the cursor alone tells of the wait.
    if (!host) return;
    if (!notice || notice->parentWidget() != host) {
        delete notice;
        notice = new QLabel(host);
        notice->setObjectName(QString::fromLatin1(kDbWaitNotice));
        notice->setFrameShape(QFrame::Box);
        notice->setAutoFillBackground(true);
        notice->setMargin(12);
    }
    notice->setText(
        QStringLiteral("%1 正被其他工作站或程序使用，正在等待… %2 秒").arg(tr.label()).arg(waitedMs / 1000));
    notice->adjustSize();
    notice->move((host->width() - notice->width()) / 2, (host->height() - notice->height()) / 2);
    notice->show();
    notice->raise();
    // Painted at once: the window thread is inside the statement and handles no event until it ends.
    notice->repaint();
}

}  // namespace

void installDbWaitIndicator(bool on) {
    Transaction::setWaitListener(on ? showWait : Transaction::WaitListener());
}

}  // namespace pelmo
