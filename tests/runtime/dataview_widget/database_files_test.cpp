#include "fixture.h"
#include "support/workers.h"

#include "runtime/app/files.h"
#include "runtime/core/gbk.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/printers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QThread>
#include <QTimer>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace pelmo;
using namespace pelmo::test;

namespace {

/// True when process `pid` holds a POSIX lock on `file`, as the kernel lists it: what another program
/// that opens the file sees.
bool holdsLock(qint64 pid, const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 1 && f[1] == "->") f.removeAt(1);  // a waiter
        if (f.size() < 6 || f[1] != "POSIX" || f[4].toLongLong() != pid) continue;
        const QList<QByteArray> id = f[5].split(':');
        if (id.size() == 3 && id[0].toUInt(nullptr, 16) == major(st.st_dev) &&
            id[1].toUInt(nullptr, 16) == minor(st.st_dev) && id[2].toULongLong() == st.st_ino)
            return true;
    }
    return false;
}

void createTables(Transaction& tr) {
    for (const char* sql :
         {"CREATE TABLE t_note (n integer PRIMARY KEY, note varchar(20))",
          "CREATE TABLE dvw_sale (ny varchar(6), bmbh varchar(10), bmmc varchar(40), ygbh varchar(10), "
          "ygxm varchar(20), je numeric(12,2))",
          "CREATE TABLE dvw_line (ygbh varchar(10), xm varchar(20), je numeric(12,2))",
          "CREATE TABLE dvw_day (ygbh varchar(10), rq varchar(8), cs integer)",
          "INSERT INTO dvw_sale VALUES ('202405', '01', '前台', 'A001', '张三', 100)",
          "INSERT INTO dvw_line VALUES ('A001', '洗发', 60)",
          "INSERT INTO dvw_day VALUES ('A001', '20240501', 3)"})
        ASSERT_EQ(tr.execute(QString::fromUtf8(sql)), 0) << sql << tr.sqlerrtext.toStdString();
    ASSERT_EQ(tr.commit(), 0);
}

/// Commits the notes `from`..`to`, one change each.
void commitNotes(Transaction& tr, int from, int to) {
    for (int n = from; n <= to; ++n) {
        ASSERT_EQ(tr.execute(QStringLiteral("INSERT INTO t_note (n, note) VALUES (?, ?)"),
                             {n, QStringLiteral("第%1条").arg(n)}),
                  0)
            << tr.sqlerrtext.toStdString();
        ASSERT_EQ(tr.commit(), 0);
    }
}

/// Runs `script` on the file dialog about to open once it has listed `folder` and everything a view of it
/// asks for (icons, types, sizes) is known.
void whenListed(const QString& folder, std::function<void(QFileDialog*)> script) {
    auto* poll = new QTimer(qApp);
    auto seen = std::make_shared<QElapsedTimer>();
    auto loaded = std::make_shared<QElapsedTimer>();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (!seen->isValid()) {
            seen->start();
            if (model)
                QObject::connect(model, &QFileSystemModel::directoryLoaded, poll, [loaded] {
                    if (!loaded->isValid()) loaded->start();
                });
        }
        if (model) {
            const QModelIndex root = model->index(folder);
            for (int r = 0; r < model->rowCount(root); ++r)
                for (int c = 0; c < model->columnCount(root); ++c) {
                    model->data(model->index(r, c, root), Qt::DisplayRole);
                    model->data(model->index(r, c, root), Qt::DecorationRole);
                }
        }
        // Listing a folder of a few files takes milliseconds; the load may also have ended unseen.
        if (!(loaded->isValid() && loaded->elapsed() > 300) && seen->elapsed() < 2000) return;
        poll->stop();
        poll->deleteLater();
        script(dialog);
    });
    poll->start(20);
}

/// Types `name` into the dialog's name box, as a user does (the box has the focus), and presses OK.
void typeAndAccept(QFileDialog* dialog, const QString& name) {
    auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(typed);
    typed->setText(name);
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
}

/// Answers the file dialog about to open once it has listed `folder`: with `name` chosen in the folder, or
/// cancelled when `name` is empty.
void answerWhenListed(const QString& folder, const QString& name) {
    whenListed(folder, [=](QFileDialog* dialog) {
        if (name.isEmpty())
            dialog->reject();
        else
            typeAndAccept(dialog, QDir(folder).filePath(name));
    });
}

}  // namespace

// The embedded database keeps its locks, whatever the program's dialogs show and its reports write in
// the database's folder: a second program that opens the file meanwhile finds it in use and leaves its
// log alone, so what was committed before and after survives a kill.
TEST(DatabaseFilesTest, CommittedRowsSurviveDialogsReportsASecondProgramAndAKill) {
    if (backend() != Backend::SQLite) GTEST_SKIP() << "the locks of the embedded database file";
    FreshDatabase db;
    const QString file = db.params().database;
    {
        Transaction setup(QStringLiteral("setup"));
        ASSERT_EQ(setup.connect(db.params()), 0);
        createTables(setup);
    }

    Worker first(db.params(), "DatabaseFilesWorker.CommitsAroundDialogsAndReports");
    ASSERT_TRUE(first.reached(QStringLiteral("shown"))) << first.output().toStdString();
    EXPECT_TRUE(QFileInfo::exists(db.dir() + QStringLiteral("/业绩.pdf")));
    EXPECT_TRUE(QFileInfo::exists(db.dir() + QStringLiteral("/业绩.xlsx")));
    EXPECT_TRUE(holdsLock(first.pid(), file)) << "the database file's lock went";
    EXPECT_TRUE(holdsLock(first.pid(), file + QStringLiteral("-shm"))) << "the shared memory's lock went";

    {  // another program opens the database and goes
        Transaction second(QStringLiteral("second"));
        ASSERT_EQ(second.connect(db.params()), 0);
        EXPECT_EQ(second.selectValue(QStringLiteral("SELECT count(*) FROM t_note")), Value(10));
    }
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")))
        << "the log of a database in use was removed";

    first.tell(QStringLiteral("go"));
    ASSERT_TRUE(first.reached(QStringLiteral("committed"))) << first.output().toStdString();
    first.kill();

    Transaction after(QStringLiteral("after"));
    ASSERT_EQ(after.connect(db.params()), 0);
    QStringList notes;
    for (const Values& row : after.selectAll(QStringLiteral("SELECT n, note FROM t_note ORDER BY n")))
        notes << row[0].toString() + u' ' + row[1].toString();
    QStringList expected;
    for (int n = 1; n <= 20; ++n) expected << QStringLiteral("%1 第%1条").arg(n);
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(after.selectValue(QStringLiteral("PRAGMA integrity_check")), Value(QStringLiteral("ok")));
}

// The first program of the test above: commits, shows the folder in each kind of dialog and writes a
// report there as PDF and as a workbook, commits between, then waits to go on and to be killed.
TEST(DatabaseFilesWorker, CommitsAroundDialogsAndReports) {
    const std::optional<ConnectParams> params = workerParams();
    if (!params) GTEST_SKIP() << "run by the database files test only";
    Transaction tr(QStringLiteral("sqlca"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    // The program's working folder is the database's.
    const QString folder = QFileInfo(params->database).absolutePath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    QStringList errors;
    ViewRegistry::instance().loadFolder(QStringLiteral(PELMO_FIXTURES "/views"), &errors);
    ViewRegistry::instance().parseAll(&errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    QWidget host;
    auto* dv = new DataView(QStringLiteral("r_dvw_sales"), &host);
    dv->setTransObject(&tr);
    host.show();
    ASSERT_EQ(dv->retrieve({QStringLiteral("202405")}), 1);

    commitNotes(tr, 1, 4);
    answerWhenListed(folder, QString());
    EXPECT_EQ(getFileOpenName(QStringLiteral("选择考勤文本文件"), folder,
                              QStringLiteral("考勤文本文件 (*.TXT *.txt);;所有文件 (*.*)")),
              std::nullopt);
    commitNotes(tr, 5, 7);
    answerWhenListed(folder, QStringLiteral("业绩.pdf"));
    const auto pdf =
        getFileSaveName(QStringLiteral("保存为PDF文件"), QString(), QStringLiteral("PDF文件 (*.pdf)"));
    ASSERT_TRUE(pdf);
    ASSERT_EQ(dv->saveAsPdf(*pdf), 1) << dv->lastError().toStdString();
    commitNotes(tr, 8, 10);
    answerWhenListed(folder, QStringLiteral("业绩.xlsx"));
    const auto xlsx = getFileSaveName(QStringLiteral("选择"), folder, QStringLiteral("Excel文件 (*.xlsx)"));
    ASSERT_TRUE(xlsx);
    ASSERT_EQ(dv->saveAs(*xlsx, DataStore::SaveAsType::Excel), 1) << dv->lastError().toStdString();

    step(QStringLiteral("shown"));
    ASSERT_EQ(awaitWord(), QStringLiteral("go"));
    commitNotes(tr, 11, 20);
    step(QStringLiteral("committed"));
    QThread::sleep(60);  // killed here
}

namespace {

/// The database's files while the session is connected to it: nothing but the engine opens them.
class HeldFilesTest : public DataViewTest {
protected:
    void SetUp() override {
        if (backend() != Backend::SQLite) GTEST_SKIP() << "the locks of the embedded database file";
        DataViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        file = db->params().database;
        createReportTables();
        exec("INSERT INTO dvw_sale VALUES ('202405', '01', '前台', 'A001', '张三', 100)");
        ASSERT_TRUE(QFileInfo::exists(file + "-wal") && QFileInfo::exists(file + "-shm"));
        ASSERT_TRUE(locksHeld());
    }

    bool locksHeld() const {
        return holdsLock(::getpid(), file) && holdsLock(::getpid(), file + QStringLiteral("-shm"));
    }

    QString file;
};

/// Size and time of last change of a file, to the nanosecond; empty when it does not exist.
QString stamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
    return QStringLiteral("%1 %2.%3").arg(st.st_size).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
}

}  // namespace

// Every way the program reads, writes or copies a file it is given turns the database's own files down
// untouched, by any of their names, and the engine keeps its locks.
TEST_F(HeldFilesTest, TheDatabasesFilesAreNeitherReadNorWrittenNorChosen) {
    DataView* dv = makeView("r_dvw_sales");
    ASSERT_EQ(dv->retrieve({"202405"}), 1);
    const QString other = db->dir() + QStringLiteral("/其它.txt");
    ASSERT_TRUE(writeTextFile(other, QStringLiteral("a\tb\n")));
    ASSERT_TRUE(QDir(db->dir()).mkdir(QStringLiteral("link")));
    const QString link = db->dir() + QStringLiteral("/link/备份.db");
    ASSERT_TRUE(QFile::link(file, link));
    const QString out = db->dir() + QStringLiteral("/out.xlsx");

    const struct {
        const char* what;
        std::function<bool(const QString&)> done;  // true when the operation went through
    } operations[] = {
        {"read as text",
         [](const QString& p) {
             QString t;
             return readTextFile(p, t);
         }},
        {"written as text", [](const QString& p) { return writeTextFile(p, QStringLiteral("x")); }},
        {"imported", [&](const QString& p) { return dv->importFile(p) >= 0; }},
        {"saved as workbook",
         [&](const QString& p) { return dv->saveAs(p, DataStore::SaveAsType::Excel) == 1; }},
        {"saved as CSV", [&](const QString& p) { return dv->saveAs(p, DataStore::SaveAsType::CSV) == 1; }},
        {"saved as PDF", [&](const QString& p) { return dv->saveAsPdf(p) == 1; }},
        {"filled in as a template",
         [&](const QString& p) { return dv->saveAsTemplate(p, out, "", "A1") == 1; }},
        {"copied", [&](const QString& p) { return files::copyFile(p, db->dir() + QStringLiteral("/copy")); }},
        {"copied over", [&](const QString& p) { return files::copyFile(other, p); }},
        {"chosen to open",
         [&](const QString& p) {
             files->answer(p);
             return getFileOpenName(QStringLiteral("选择考勤文本文件"), db->dir(),
                                    QStringLiteral("考勤文本文件 (*.TXT *.txt);;所有文件 (*.*)"))
                 .has_value();
         }},
        {"chosen to save",
         [&](const QString& p) {
             files->answer(p, QStringLiteral("所有文件 (*.*)"));
             return getFileSaveName(QStringLiteral("另存为"), db->dir(),
                                    QStringLiteral("Excel文件 (*.xlsx);;所有文件 (*.*)"))
                 .has_value();
         }},
    };
    const QString names[] = {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm"),
                             file + QStringLiteral("-journal"), link};
    for (const QString& name : names) {
        for (const auto& op : operations) {
            const QString before = stamp(name);
            const qsizetype shown = messages->shown().size();
            EXPECT_FALSE(op.done(name)) << QFileInfo(name).fileName().toStdString() << " " << op.what;
            EXPECT_EQ(stamp(name), before) << QFileInfo(name).fileName().toStdString() << " " << op.what;
            EXPECT_TRUE(locksHeld()) << QFileInfo(name).fileName().toStdString() << " " << op.what;
            if (QByteArray(op.what).startsWith("chosen")) {
                ASSERT_EQ(messages->shown().size(), shown + 1) << op.what;
                EXPECT_EQ(messages->shown().last().text,
                          QStringLiteral("%1 是本系统正在使用的数据库文件，不能选用!").arg(name));
            }
        }
    }
    // Other files of the folder are used as ever.
    QString text;
    EXPECT_TRUE(readTextFile(other, text));
    EXPECT_EQ(dv->saveAs(db->dir() + QStringLiteral("/pelmo.xlsx"), DataStore::SaveAsType::Excel), 1);
    EXPECT_TRUE(files::copyFile(other, db->dir() + QStringLiteral("/pelmo.db.txt")));
    EXPECT_EQ(session->sqlca.selectValue(QStringLiteral("PRAGMA integrity_check")),
              Value(QStringLiteral("ok")));
}

// The program's own dialog turns down a database file typed into it and stays open for another choice.
TEST_F(HeldFilesTest, TheDialogStaysOpenWhenTheDatabaseIsChosen) {
    const QString kq = db->dir() + QStringLiteral("/kq.txt");
    ASSERT_TRUE(writeTextFile(kq, QStringLiteral("1\n")));
    FileDialogService* scripted = FileDialogService::install(nullptr);  // the real dialog
    QStringList steps;
    whenListed(db->dir(), [&](QFileDialog* dialog) {
        for (const QString& name : {QStringLiteral("pelmo.db-shm"), QStringLiteral("kq.txt")}) {
            typeAndAccept(dialog, name);
            steps << name + (dialog->isVisible() ? QStringLiteral(" stays") : QStringLiteral(" taken"));
        }
        if (dialog->isVisible()) dialog->reject();
    });
    const auto chosen = getFileOpenName(QStringLiteral("选择考勤文本文件"), db->dir(),
                                        QStringLiteral("考勤文本文件 (*.TXT *.txt);;所有文件 (*.*)"));
    FileDialogService::install(scripted);
    EXPECT_EQ(steps, (QStringList{"pelmo.db-shm stays", "kq.txt taken"}));
    EXPECT_EQ(chosen, QFileInfo(kq).absoluteFilePath());
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("%1 是本系统正在使用的数据库文件，不能选用!").arg(file + "-shm")});
    EXPECT_TRUE(locksHeld());
}

// Printing from the preview without a printer asks for the PDF file through the program's dialog.
TEST_F(HeldFilesTest, ThePreviewAsksForItsPdfThroughTheProgramsDialog) {
    DataView* dv = makeView("r_dvw_sales");
    ASSERT_EQ(dv->retrieve({"202405"}), 1);
    Printers::setFixed(Printers::Fixed{{}, {}, {}});
    const QString pdf = db->dir() + QStringLiteral("/预览.pdf");
    files->answer(pdf);
    PreviewService* scripted = PreviewService::install(nullptr);  // the real dialog
    bool triggered = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        for (QAction* a : preview->findChildren<QAction*>())
            if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                triggered = true;
                a->trigger();
                break;
            }
        if (preview->isVisible()) preview->reject();
    });
    // Qt's own dialogs, were they asked, are closed unanswered.
    QTimer closeOthers;
    QObject::connect(&closeOthers, &QTimer::timeout, [] {
        auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (other && !qobject_cast<QPrintPreviewDialog*>(other)) other->reject();
    });
    closeOthers.start(500);
    EXPECT_EQ(dv->printPreview(), 1);
    PreviewService::install(scripted);
    Printers::setFixed(std::nullopt);
    EXPECT_TRUE(triggered);
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests()[0].title, QStringLiteral("保存为PDF文件"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}
