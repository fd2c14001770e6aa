#pragma once

#include "sygl_db_fixture.h"
#include "frontdesk/cashier/tile_view.h"
#include "frontdesk/cashier/w_mf_sygl.h"
#include "support/catalog_window.h"
#include "runtime/core/inifile.h"

#include <QHash>
#include <QTimer>
#include <deque>

namespace pelmo::test {

/// The program logged in on a fresh database with the cashier's workstation (venue 01, terminal 02),
/// rooms A1..A3 of venue 01, and the dialogs the cashier opens answered by queued scripts: a dialog that
/// opens with no script queued fails the test, and so do scripts left over.
class SyglWindowTest : public CatalogWindowTest {
protected:
    void SetUp() override {
        CatalogWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        IniFile(QDir(db->dir()).filePath(QStringLiteral("SETUP.CFG")))
            .setProfileString(QStringLiteral("CTSY"), QStringLiteral("SKJH"), QStringLiteral("02"));
        // Dialogs built elsewhere stand in as empty response windows until they are there.
        for (const char* cls : {"w_mf_lbxf", "w_cy_sqmm"})
            if (!registry->isRegistered(QString::fromLatin1(cls)))
                registry->registerWindow(QString::fromLatin1(cls), [](Session& s) -> Window* {
                    return new Window(s, WindowKind::Response);
                });
        QObject::connect(registry.get(), &WindowRegistry::windowOpened, registry.get(),
                         [this](const QString& cls) {
                             if (!m_watched.contains(cls)) return;
                             QTimer::singleShot(0, registry.get(), [this, cls] { runScript(cls); });
                         });
        for (const char* th : {"A1", "A2", "A3"}) room(QString::fromLatin1(th));
        exec("UPDATE cy_bfmc SET mc = '一号' WHERE th = 'A1'");
    }
    void TearDown() override {
        for (auto it = m_scripts.cbegin(); it != m_scripts.cend(); ++it)
            EXPECT_TRUE(it->empty()) << it.key().toStdString() << ": " << it->size()
                                     << " dialog script(s) unused";
        CatalogWindowTest::TearDown();
    }

    /// The next opening of the dialog runs the script (inside its modal loop); it must close it.
    void onDialog(const QString& cls, std::function<void(Window&)> script) {
        m_watched.insert(cls);
        m_scripts[cls].push_back(std::move(script));
    }
    /// The next opening of the dialog answers `scode` and closes.
    void answer(const QString& cls, const QString& scode) {
        onDialog(cls, [this, scode](Window& w) {
            session->gs_find.scode = scode;
            w.close();
        });
    }
    /// The next item-entry dialog records its request and closes with the answer in `dwname`.
    void itemDialog(str_data* request = nullptr, const QString& dwname = QString()) {
        onDialog(QStringLiteral("w_mf_lbxf"), [this, request, dwname](Window& w) {
            if (request) *request = session->gs_find;
            if (!dwname.isNull()) session->gs_find.dwname = dwname;
            w.close();
        });
    }

    /// Dialogs the test expects not to open: one that opens all the same is noted in `opened` and closed
    /// unanswered.
    void notOpened(const QStringList& classes) {
        QObject::connect(registry.get(), &WindowRegistry::windowOpened, registry.get(),
                         [this, classes](const QString& cls) {
                             if (!classes.contains(cls)) return;
                             opened << cls;
                             QTimer::singleShot(0, registry.get(), [this, cls] {
                                 if (Window* w = registry->window(cls)) w->close();
                             });
                         });
    }
    QStringList opened;  // see notOpened()

    w_mf_sygl* openCashier() { return openFromMenu<w_mf_sygl>("m_mf_b_1", "w_mf_sygl"); }

    /// Clicks the tile of the position as the cashier does and lets the selection run.
    void clickTile(w_mf_sygl* w, const QString& th) {
        DataStore* tiles = w->dw_7->dataStore();
        for (long r = 1; r <= tiles->rowCount(); ++r)
            for (int c = 1; c <= 10; ++c)
                if (tiles->getItemString(r, QStringLiteral("f%1").arg(c, 2, 10, QLatin1Char('0'))) == th) {
                    click(w->dw_7->viewport(), w->dw_7->cellRect(r, c).center());
                    processEvents();
                    return;
                }
        ADD_FAILURE() << "no tile " << th.toStdString();
    }

    void room(const QString& th, const QString& ctbm = QStringLiteral("01")) {
        exec("INSERT INTO cy_bfmc (ctbm, th, mc, zt00) VALUES (?, ?, ?, 'VC')",
             {ctbm, th, QStringLiteral("房") + th});
    }

private:
    void runScript(const QString& cls) {
        QPointer<Window> w = registry->window(cls);
        if (!w) return;
        auto& queue = m_scripts[cls];
        if (queue.empty()) {
            ADD_FAILURE() << cls.toStdString() << " opened with no script";
            w->close();
            return;
        }
        auto script = std::move(queue.front());
        queue.pop_front();
        script(*w);
        if (w && !w->isClosed()) {
            ADD_FAILURE() << cls.toStdString() << " was left open by its script";
            w->close();
        }
    }

    QSet<QString> m_watched;
    QHash<QString, std::deque<std::function<void(Window&)>>> m_scripts;
};

}  // namespace pelmo::test
