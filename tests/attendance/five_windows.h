#pragma once

#include "runtime/ui/treeview.h"
#include "salon_fixture.h"

#include <iterator>
#include <string>

namespace pelmo::test {

/// A daily window opened from its menu item under the daily report setting it opens with; `form` when its
/// rows are corrected in a row form that judges them again.
struct DailyWindow {
    const char* item;
    const char* cls;
    const char* setting;
    TableSet tables;
    bool form;
};
// The standing window's two settings, (三) and (二) on the yearly tables, then the window on the fixed
// tables: (二)'s corrections come last on the yearly tables, so no later summary asks about them.
inline constexpr DailyWindow kFiveWindows[] = {{"m_mf_k_7", "w_kq_kqrb", "0", TableSet::Yearly, false},
                                               {"m_mf_k_7", "w_kq_kqrb", "1", TableSet::Yearly, false},
                                               {"m_mf_k_o", "w_kq_kqrb3", "0", TableSet::Yearly, false},
                                               {"m_mf_k_n", "w_kq_kqrb2", "0", TableSet::Yearly, true},
                                               {"m_mf_k_r", "w_kq_kqrb1", "0", TableSet::Fixed, true}};
inline constexpr int kFiveWindowCount = int(std::size(kFiveWindows));
inline std::string windowName(const DailyWindow& w) {
    return std::string(w.cls) + " (RS_KQBB " + w.setting + ")";
}

/// The salon's days summarised in each of the five daily windows opened from its menu item, and corrected
/// in the row form of a window that has one.
class FiveWindowsTest : public SalonTest {
protected:
    /// The period "yyyy.mm.dd" summarised in the window opened from its menu item under its setting, Yes
    /// answered to the question about a period summarised before; the window stays open.
    w_kq_kqrb* summariseIn(const DailyWindow& w, const QString& from, const QString& to) {
        setting("RS_KQBB", QString::fromLatin1(w.setting));
        tables = w.tables;
        w_kq_kqrb* window = openFromMenu<w_kq_kqrb>(w.item, w.cls);
        EXPECT_TRUE(window) << w.cls;
        if (!window) return nullptr;
        const QString ksrq = QString(from).remove(u'.'), jsrq = QString(to).remove(u'.');
        const QString table = kqdaily::tableOfDay(ksrq, w.tables);
        const bool earlier =
            session->sqlca.tableExists(table) &&
            session->sqlca
                    .selectValue(
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kqrq >= ? AND kqrq <= ?").arg(table),
                        {ksrq, jsrq})
                    .value_or(Value(0))
                    .toInt() > 0;
        summariseFrom(window, from, to, earlier);
        // The fixed window's closing message may name, after it, the staff without a roster of the month.
        EXPECT_TRUE(!messages->texts().isEmpty() &&
                    messages->texts().last().startsWith(QStringLiteral("本期考勤数据已经汇总完毕!!!")))
            << windowName(w) << ": " << messages->texts().join(u'\n').toStdString();
        return window;
    }
    /// The period's rows listed in the window, as its tree's root or its query lists them.
    static void listPeriod(w_kq_kqrb* w, const DailyWindow& k, const QString& from, const QString& to) {
        period(w, from, to);
        if (k.tables == TableSet::Fixed) {
            w->wf_dw_find();
        } else {
            w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
            w->tv_bm_doubleclicked();
        }
    }
};

}  // namespace pelmo::test
