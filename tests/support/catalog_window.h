#pragma once

#include "base/codes/code_list_window.h"
#include "runtime/core/inifile.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "support/program.h"

#include <QDir>

namespace pelmo::test {

/// The program on a fresh database, logged in as the built-in administrator, the working folder's
/// SETUP.CFG naming venue 01; the catalogue and staff windows open from the main frame's menu.
class CatalogWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn(QStringLiteral("sa"));
        if (HasFatalFailure()) return;
        session->gs_pname = QStringLiteral("王五");
        setVenue(QStringLiteral("01"));
    }

    void setVenue(const QString& ctbm) {
        IniFile(QDir(db->dir()).filePath(QStringLiteral("SETUP.CFG")))
            .setProfileString(QStringLiteral("CTSY"), QStringLiteral("CTBM"), ctbm);
    }
    void setting(const QString& dmbh, const QString& dmz) {
        clearSetting(dmbh);
        exec("INSERT INTO xt_jbcs (dmlb, dmbh, dmz) VALUES (?, ?, ?)", {QStringLiteral("系统"), dmbh, dmz});
    }
    void clearSetting(const QString& dmbh) {
        ASSERT_GE(session->sqlca.execute(QStringLiteral("DELETE FROM xt_jbcs WHERE dmbh = ?"), {dmbh}), 0);
        ASSERT_EQ(session->sqlca.commit(), 0);
    }
    QString text(const QString& sql, const Values& args = {}) { return committedValue(sql, args).toString(); }
    long long count(const QString& sql, const Values& args = {}) { return committedValue(sql, args).toInt(); }

    /// Types into a field of a data view and commits it, as the user does.
    static void type(DataView* dw, long row, const QString& column, const QString& text) {
        dw->setRow(row);
        dw->setColumn(column);
        dw->setText(text);
        dw->acceptText();
    }
    /// Adds one row to a code list window: each column typed as the user does, then confirmed.
    void addRow(CodeListWindow* w, const QList<std::pair<QString, QString>>& values) {
        w->cb_add->triggerClicked();
        ASSERT_EQ(w->ii_action, 1);
        const long row = w->dw_1->getRow();
        for (const auto& [column, text] : values) type(w->dw_1, row, column, text);
        w->cb_ok->triggerClicked();
    }
};

}  // namespace pelmo::test
