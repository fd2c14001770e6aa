#pragma once

#include "attendance/attendance_fixture.h"
#include "attendance/daily/w_r_kq_rbb.h"
#include "attendance/report_seed.h"
#include "base/schema/yearly_tables.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"
#include "support/frame_shots.h"

#include <QDir>

namespace pelmo::test {

/// The daily report window on the report seed's weeks over New Year, on the yearly tables (w_r_kq_rbb) or
/// the fixed ones (w_r_kq_rbb1, the figures in minutes), on a workstation without a printer, so that
/// printing writes a PDF.
class DailyReportWindowFixture : public AttendanceWindowTest {
protected:
    explicit DailyReportWindowFixture(TableSet tables) : m_tables(tables) {}

    void SetUp() override {
        AttendanceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Printers::setFixed(Printers::Fixed{{}, {}});
        ReportSeed seed(
            session->sqlca,
            [this](const QString& base, int year) { return yearly::ensure(session->sqlca, base, year); },
            m_tables);
        seed.period();
        if (m_tables == TableSet::Fixed) seed.fixedInMinutes();
    }
    void TearDown() override {
        Printers::setFixed(std::nullopt);
        AttendanceWindowTest::TearDown();
    }

    const char* reportClass() const { return m_tables == TableSet::Fixed ? "w_r_kq_rbb1" : "w_r_kq_rbb"; }
    w_r_kq_rbb* openReport() {
        return openFromMenu<w_r_kq_rbb>(m_tables == TableSet::Fixed ? "m_mf_k_q" : "m_mf_k_c", reportClass());
    }
    static void period(w_r_kq_rbb* w, const char* from, const char* to) {
        w->em_ksrq->setText(from);
        w->em_ksrq_modified();
        w->em_jsrq->setText(to);
        w->em_jsrq_modified();
    }
    static void show(w_r_kq_rbb* w, const char* kind) {
        w->ddlb_bb->setText(QString::fromUtf8(kind));
        w->wf_dw_find();
    }
    /// The window at 1366x768 with the detail sheet and with the data sheet; Esc asks before it closes.
    void fitsTheFrameAndClosesOnEsc() {
        w_mf_main* frame = showFrameAt1366x768(*registry);
        ASSERT_TRUE(frame);
        w_r_kq_rbb* w = openReport();
        ASSERT_TRUE(w);
        period(w, "2023.12.30", "2024.01.02");
        const QString shot = QString::fromLatin1(reportClass());
        for (const char* kind : {"日报表", "数据表"}) {
            show(w, kind);
            processEvents();
            EXPECT_TRUE(fitsWorkArea(*frame, *w)) << kind;
            EXPECT_TRUE(
                keepShot(*frame->mainWindow(), kind == QStringLiteral("数据表") ? shot + "-data" : shot));
        }
        messages->answer(2, "确实需要退出吗？");
        pressKey(vk::Escape, 0, w->dw_7);
        EXPECT_TRUE(registry->window(reportClass()));
        EXPECT_TRUE(w->cb_esc->hasFocus());
        messages->answer(1, "确实需要退出吗？");
        pressKey(vk::Escape, 0, w);
        processEvents();
        EXPECT_FALSE(registry->window(reportClass()));
    }
    QString file(const char* name) const { return QDir(db->dir()).filePath(QString::fromUtf8(name)); }

private:
    TableSet m_tables;
};

}  // namespace pelmo::test
