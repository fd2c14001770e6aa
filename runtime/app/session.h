#pragma once

#include "runtime/db/transaction.h"
#include "runtime/ui/windowcontext.h"

#include <QHash>
#include <QString>
#include <memory>

namespace pelmo {

class WindowRegistry;

/// Parameter record between a window and the dialog it opens: the opener writes the request, the
/// dialog clears the fields when it opens and writes its answer when confirmed (empty means cancelled).
struct str_data {
    QString wtitle;
    QString dwname;
    QString scode;
    QString sname;
    QString svalue;
    QString sfilter;
    QString stable;
    QString sfind;  // a member card number handed to the payment information window

    void clear() { *this = str_data(); }
    bool isEmpty() const {
        return wtitle.isEmpty() && dwname.isEmpty() && scode.isEmpty() && sname.isEmpty() &&
               svalue.isEmpty() && sfilter.isEmpty() && stable.isEmpty();
    }
};

/// The login record; in memory only.
struct log_data {
    QString ygbh;
    QString ygxm;
    QString yhjb;
    QString yhqx;
    QString bmbh;
    QString bz;
};

/// The globals of the system, shared by the program and both libraries for the whole run. Windows
/// receive the session; tests build a fresh one per test. It is the windows' context: they open each
/// other through its registry, and a failed event rolls back its transactions.
class Session : public WindowContext {
public:
    Session();
    ~Session() override;

    /// The session of the running program (set by the program at start-up, by tests per test).
    static Session* current();
    static void setCurrent(Session* s);

    /// Through the registry (`windows`); -1 when there is none.
    int openWindow(const QString& className, const Value& parm = Value()) override;
    /// `sqlca` and the second connections.
    QList<Transaction*> transactions() override;

    // Transactions: the main one and the second connections, left unconnected at start-up.
    Transaction sqlca{QStringLiteral("sqlca")};
    Transaction gtr_web{QStringLiteral("gtr_web")};
    Transaction gtr_hst{QStringLiteral("gtr_hst")};
    Transaction gtr_sql{QStringLiteral("gtr_sql")};

    // Installation.
    QString gs_infile = QStringLiteral("SETUP.CFG");  // configuration file, in the working directory
    QString gs_title;
    QString gs_gsmc;
    QString gs_dwmc;
    QString gs_database;
    QString gs_workdir;  // the working directory (where SETUP.CFG lies)

    // Business type.
    QString gs_ywbh = QStringLiteral("L");
    QString gs_ywmc = QStringLiteral("美发店");
    QString gs_jglb = QStringLiteral("价格类别");

    // Logged-in user.
    QString gs_pcode;
    QString gs_pname;
    QString gs_pyhjb;
    QString gs_pbmbh;
    QString gs_pyhqx;
    QString gs_pbz;
    log_data gs_log;

    // Parameters of windows opened by menu items.
    str_data gs_find;
    QString gs_xmbh;
    QString gs_xmmc;
    QString gs_lbmc;
    QString gs_ywlb;

    /// The registry that opens windows by class name (not owned; the registry sets itself here).
    WindowRegistry* windows = nullptr;

    /// Further globals by name (integers and strings that a single window or library declares).
    QHash<QString, Value> vars;

    /// The configuration file's full path.
    QString configPath() const;
};

}  // namespace pelmo
