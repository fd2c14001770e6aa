#include "runtime/app/windowregistry.h"
#include "runtime/dataview/viewdef.h"
#include "samplewindows.h"
#include "support/uitest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

using RegistryTest = pelmo::test::WindowTest;

TEST_F(RegistryTest, LoadsTheWindowLibrariesBesideTheProgramAndGoesOnWithoutAMissingOne) {
    QStringList errors;
    const int loaded = registry->loadLibraries({"tardo", "venka", "nosuch"},
                                               QCoreApplication::applicationDirPath(), &errors);
    EXPECT_EQ(loaded, 2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("nosuch: ")) << errors[0].toStdString();
    const QStringList files = registry->loadedLibraries();
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].endsWith("libtardo.so")) << files[0].toStdString();
    EXPECT_TRUE(files[1].endsWith("libvenka.so")) << files[1].toStdString();

    // Their registration entries ran: the shared lookup views they use are known now.
    EXPECT_TRUE(ViewRegistry::instance().find("d_cy_ctmc"));

    // A window of the missing module gives the message, and the program goes on.
    EXPECT_EQ(registry->openWindow("w_rs_nosuch"), -1);
    EXPECT_EQ(messages->last()->text, "窗口 w_rs_nosuch 不存在或模块未安装!");
}

TEST_F(RegistryTest, ALibraryWithoutTheRegistrationEntryIsNotLoaded) {
    QString error;
    EXPECT_FALSE(registry->loadLibrary(QCoreApplication::applicationDirPath() + "/pelmobase", &error));
    EXPECT_TRUE(error.contains("no registration entry")) << error.toStdString();
    EXPECT_TRUE(registry->loadedLibraries().isEmpty());
}

TEST_F(RegistryTest, ViewsOfADeliverableAreRegisteredFromItsFolder) {
    QDir folder(db->dir());
    ASSERT_TRUE(folder.mkpath("views"));
    QFile f(folder.filePath("views/d_ui_test.yaml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("name: d_ui_test\nselect: SELECT ctbm FROM cy_ctmc\ncolumns:\n  - ctbm char(10) 编码\n");
    f.close();
    EXPECT_EQ(registry->registerViews(folder.filePath("views")), 1);
    EXPECT_TRUE(ViewRegistry::instance().find("d_ui_test"));
    ViewRegistry::instance().remove("d_ui_test");
    EXPECT_EQ(registry->registerViews(":/views/nosuch"), 0);
}

TEST_F(RegistryTest, TheFirstRegistrationOfAClassWins) {
    EXPECT_TRUE(registry->registerWindow<sample::w_sample>("w_x"));
    EXPECT_FALSE(registry->registerWindow<sample::w_resp>("w_x"));
    EXPECT_FALSE(registry->registerWindow("", [](Session& s) -> Window* { return new sample::w_sample(s); }));
    EXPECT_TRUE(registry->isRegistered("w_x"));
    EXPECT_EQ(registry->classNames(), QStringList{"w_x"});
    exec("CREATE TABLE t_sample (code varchar(10) NOT NULL PRIMARY KEY, name varchar(20))");
    ASSERT_EQ(registry->openWindow("w_x"), 1);
    EXPECT_NE(dynamic_cast<sample::w_sample*>(registry->window("w_x")), nullptr);
}

// Libraries named while the start-up goes on load when a class none of the loaded ones provides is first
// asked for; the program's own classes ask for nothing.
TEST_F(RegistryTest, LibrariesNamedForLaterLoadWhenAClassOfTheirsIsFirstAskedFor) {
    // Where a test before loaded tardo into this process, its views tell nothing of this registry.
    const bool fresh = !ViewRegistry::instance().names().contains("d_kq_bcsj");
    registry->loadLibrariesWhenNeeded({"tardo", "nosuch"}, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(registry->registerWindow<sample::w_sample>("w_kq_bcsj"));
    EXPECT_TRUE(registry->isRegistered("w_kq_bcsj"));
    if (fresh) {
        EXPECT_FALSE(ViewRegistry::instance().names().contains("d_kq_bcsj")) << "tardo loaded too early";
    }
    EXPECT_TRUE(registry->isRegistered("w_kq_jjrq"));
    EXPECT_TRUE(ViewRegistry::instance().names().contains("d_kq_bcsj"));
    ASSERT_EQ(registry->loadedLibraries().size(), 1);
    EXPECT_TRUE(registry->loadedLibraries()[0].endsWith("libtardo.so"));
    // The program's registration of a name still wins over the library's.
    EXPECT_NE(dynamic_cast<sample::w_sample*>(registry->build("w_kq_bcsj").get()), nullptr);
    EXPECT_FALSE(registry->isRegistered("w_rs_nosuch"));
}

// A window built ahead is the one its class's next opening shows; the one after is built afresh.
TEST_F(RegistryTest, AWindowBuiltAheadIsTheOneThatOpensNext) {
    exec("CREATE TABLE t_sample (code varchar(10) NOT NULL PRIMARY KEY, name varchar(20))");
    int built = 0;
    registry->registerWindow("w_x", [&built](Session& s) -> Window* {
        ++built;
        return new sample::w_sample(s);
    });
    registry->prepare("w_x");
    registry->prepare("w_x");
    registry->prepare("w_none");
    EXPECT_EQ(built, 1);
    ASSERT_EQ(registry->openWindow("w_x", Value("参数")), 1);
    EXPECT_EQ(built, 1);
    Window* w = registry->window("w_x");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->className(), "w_x");
    EXPECT_EQ(w->parm().toString(), "参数");
    ASSERT_EQ(registry->closeWindow("w_x"), 1);
    ASSERT_EQ(registry->openWindow("w_x"), 1);
    EXPECT_EQ(built, 2);
}

TEST_F(RegistryTest, TheRegistryIsTheSessionsAndWindowsOpenThroughIt) {
    EXPECT_EQ(session->windows, registry.get());
    sample::registerSampleWindows(*registry);
    exec("CREATE TABLE t_sample (code varchar(10) NOT NULL PRIMARY KEY, name varchar(20))");
    ASSERT_EQ(registry->openWindow("w_sample", Value("参数")), 1);
    Window* w = registry->window("w_sample");
    ASSERT_TRUE(w);
    EXPECT_EQ(&w->session(), session.get());
    EXPECT_EQ(w->parm().toString(), "参数");
    EXPECT_EQ(w->openWindow("w_writer"), 1);
    EXPECT_EQ(committedValue("SELECT count(*) FROM t_sample").toInt(), 1);
}

}  // namespace
