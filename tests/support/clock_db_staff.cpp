/*
 * Provides a second database that plays the outside system in staff exchange tests. Test code
 * reaches it through the direct connection to create tables and read rows, while the code under
 * test reaches the same database over ODBC, by connect or by settings that configure writes to an
 * ini file. The create functions build the table layouts of the different outside systems.
 * StaffExchangeDbTest prepares its own database with the shipped schema first and then opens this
 * one beside it.
 */
#include "support/clock_db_staff.h"

#include "base/clockdb/staff_import.h"
#include "base/schema/shipped_schema.h"
#include "runtime/core/inifile.h"
#include "runtime/db/routes.h"
#include "runtime/db/schema.h"

#include <QStringList>

namespace pelmo::test {

namespace {

// The row number a clock database gives each new row itself.
QString serialKey() {
    return backend() == Backend::PostgreSQL ? QStringLiteral("serial PRIMARY KEY")
                                            : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString dateTime() {
    return backend() == Backend::PostgreSQL ? QStringLiteral("timestamp") : QStringLiteral("datetime");
}

// Turns a list of names into column definitions of one type: "bmbh bmmc" with varchar(60) gives
// "bmbh varchar(60), bmmc varchar(60)". Names must be separated by exactly one space, so a list
// split over several literals needs the space at the end of each piece.
QString columns(const char* names, const QString& type) {
    QStringList defs;
    for (const QString& c : QString::fromLatin1(names).split(u' ')) defs << c + u' ' + type;
    return defs.join(QStringLiteral(", "));
}

}  // namespace

// A constructor cannot use ASSERT, so trouble is kept as text in m_problem and the fixture's SetUp
// decides what to do with it. Without a reason from the database a fixed text is stored, so the
// problem is never empty in that case.
StaffExchangeDb::StaffExchangeDb() : m_db(std::make_unique<FreshDatabase>()) {
    if (m_db->skipped() || !m_db->available()) {
        m_problem = m_db->reason().isEmpty() ? QStringLiteral("no database") : m_db->reason();
        return;
    }
    if (direct.connect(m_db->params()) != 0) m_problem = direct.sqlerrtext;
}

// The body of a destructor runs before the members are destroyed, so the connection is closed
// while m_db still exists.
StaffExchangeDb::~StaffExchangeDb() { direct.disconnect(); }

// Commits after each statement, so that the ODBC connection, which is separate from this one, can
// see the change.
void StaffExchangeDb::exec(const QString& sql, const Values& args) {
    ASSERT_EQ(direct.execute(sql, args), 0) << sql.toStdString() << ": " << direct.sqlerrtext.toStdString();
    ASSERT_EQ(direct.commit(), 0) << direct.sqlerrtext.toStdString();
}

QList<Values> StaffExchangeDb::rows(const QString& sql, const Values& args) {
    const QList<Values> r = direct.selectAll(sql, args);
    // An empty list can mean no rows or a failed statement; the sign of sqlcode tells them apart,
    // and only a negative one fails the test.
    EXPECT_GE(direct.sqlcode, 0) << sql.toStdString() << ": " << direct.sqlerrtext.toStdString();
    return r;
}

void StaffExchangeDb::createFirstKind(const QString& top) {
    exec(QStringLiteral("CREATE TABLE DEPARTMENTS (DEPTID %1, DEPTNAME varchar(100), SUPDEPTID integer, %2)")
             .arg(serialKey(),
                  columns("InheritParentSch InheritDeptSch InheritDeptSchClass AutoSchPlan InLate OutEarly "
                          "InheritDeptRule MinAutoSchInterval RegisterOT DefaultSchId ATT Holiday OverTime",
                          QStringLiteral("integer"))));
    // No DEPTID is given: the new table numbers its rows itself, so the top department gets 1. Its
    // SUPDEPTID of 0 matches no department and marks it as the root.
    exec(QStringLiteral("INSERT INTO DEPARTMENTS (DEPTNAME, SUPDEPTID) VALUES (?, 0)"), {top});
    // %3 appears twice, so BIRTHDAY and HIREDDAY both get the backend's date-time type from a
    // single argument.
    exec(
        QStringLiteral(
            "CREATE TABLE USERINFO (USERID %1, Badgenumber varchar(24), %2, BIRTHDAY %3, HIREDDAY %3, "
            "DEFAULTDEPTID integer, %4)")
            .arg(
                serialKey(),
                columns(
                    "SSN Name Gender TITLE PAGER street CITY STATE ZIP OPHONE FPHONE MINZU CardNo PASSWORD "
                    "mverifypass",
                    QStringLiteral("varchar(60)")),
                dateTime(),
                columns(
                    "VERIFICATIONMETHOD SECURITYFLAGS ATT INLATE OUTEARLY OVERTIME SEP HOLIDAY LUNCHDURATION "
                    "PRIVILEGE INHERITDEPTSCH InheritDeptSchClass AutoSchPlan MinAutoSchInterval RegisterOT "
                    "InheritDeptRule EMPRIVILEGE",
                    QStringLiteral("integer"))));
}

void StaffExchangeDb::createSecondKind(const QString& top) {
    exec(QStringLiteral(
             "CREATE TABLE Departs (depart_id varchar(20) NOT NULL PRIMARY KEY, %1, plan_num integer)")
             .arg(columns("inside_id depart_name manager1 job_id1 manager2 job_id2 emp_prefix linktel remark",
                          QStringLiteral("varchar(60)"))));
    // Departments have text keys here and the database does not number them, so the root row gets
    // its id '0' explicitly. Employee below does number its rows, in join_id.
    exec(QStringLiteral("INSERT INTO Departs (depart_id, inside_id, depart_name) VALUES ('0', '0', ?)"),
         {top});
    exec(QStringLiteral("CREATE TABLE Employee (join_id %1, %2, kind integer)")
             .arg(serialKey(),
                  columns("emp_id card_id emp_fname depart_id sex issued", QStringLiteral("varchar(60)"))));
}

void StaffExchangeDb::createPersonnel() {
    exec(QStringLiteral("CREATE TABLE p_bmbh (bmbh varchar(10), bmmc varchar(60))"));
    exec(QStringLiteral("CREATE TABLE p_bmzg (%1)")
             .arg(columns("bmbh bmmc zgbh zgxm xb kh", QStringLiteral("varchar(60)"))));
}

void StaffExchangeDb::createCentralStaff() {
    // These three lists choose the numeric columns. A name in none of them becomes varchar(60), so
    // a numeric column added to centralStaffColumns must be listed here too or it is silently
    // created as text.
    static const QStringList cents{"nl",      "sg",     "sl",   "gl",   "bdwgl", "yjfnx",
                                   "bdwjfnx", "sjjfnx", "jbgz", "ljje", "xfje",  "ksye"};
    static const QStringList tenths{"byjq", "ljjq"};
    static const QStringList whole{"dkcs", "xccs", "jccs", "ljcs"};
    const QStringList& all = clockdb::centralStaffColumns();
    QStringList defs;
    for (const QString& c : all) {
        // Counts are held as decimals there: the system cuts them to whole numbers.
        const QString type = cents.contains(c)    ? QStringLiteral(" decimal(12,2)")
                             : tenths.contains(c) ? QStringLiteral(" decimal(12,1)")
                             : whole.contains(c)  ? QStringLiteral(" decimal(12,1)")
                                                  : QStringLiteral(" varchar(60)");
        // For example "nl" gives "nl decimal(12,2)", "byjq" gives "byjq decimal(12,1)", and
        // "rylsh" gives "rylsh varchar(60) NOT NULL PRIMARY KEY".
        defs << c + type + (c == u"rylsh" ? QStringLiteral(" NOT NULL PRIMARY KEY") : QString());
    }
    exec(QStringLiteral("CREATE TABLE rs_ygzl (%1)").arg(defs.join(QStringLiteral(", "))));
}

ConnectParams StaffExchangeDb::odbc() const { return odbcParams(*m_db); }

::testing::AssertionResult StaffExchangeDb::connect(Transaction& tr) const {
    return connectBy(Route::Odbc, *m_db, tr);
}

void StaffExchangeDb::configure(const QString& path, const QString& section) const {
    // The connection serves only its side effect and is closed again. It has to come before the
    // settings are used, because they name an ODBC driver that must be registered by then.
    Transaction probe;  // registers the ODBC drivers for the process
    EXPECT_TRUE(connect(probe));
    probe.disconnect();
    const ConnectParams p = odbc();
    IniFile ini(path);
    // dbms and DBParm describe the ODBC route, while the database name and login come from the
    // direct parameters. LogId and UserId get the same login.
    ini.setProfileString(section, QStringLiteral("dbms"), p.dbms);
    ini.setProfileString(section, QStringLiteral("DBParm"), p.dbParm);
    ini.setProfileString(section, QStringLiteral("DataBase"), m_db->params().database);
    ini.setProfileString(section, QStringLiteral("LogId"), m_db->params().logId);
    ini.setProfileString(section, QStringLiteral("UserId"), m_db->params().logId);
}

void StaffExchangeDbTest::SetUp() {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    QString err;
    ASSERT_TRUE(shippedSchema().ensure(sqlca, nullptr, &err)) << err.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    outside = std::make_unique<StaffExchangeDb>();
    // The skip must be tested before the problem text, because a skipped database leaves a problem
    // text as well and would otherwise be reported as a failure.
    if (outside->skipped()) GTEST_SKIP() << outside->problem().toStdString();
    ASSERT_TRUE(outside->problem().isEmpty()) << outside->problem().toStdString();
}

void StaffExchangeDbTest::TearDown() {
    // Closes the outside connection and drops its database before the base class takes down its
    // own.
    outside.reset();
    DbTest::TearDown();
}

}  // namespace pelmo::test
