/*
 * Keeps the holiday list to real days of the year, held as "mmdd" without a year. A date is
 * checked as it is typed, after the column's mask has turned it into its stored form, and again by
 * checkRow() on the row. Both use isMonthDay(); the list has no button of its own.
 */
#include "attendance/setup/w_kq_jjrq.h"

#include "runtime/dataview/datastore.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_mask.h"
#include "runtime/ui/messagebox.h"

#include <QDate>
#include <QRegularExpression>

namespace pelmo {

namespace {

const QString kDate = QStringLiteral("rq");
const QString kWrongDate = QStringLiteral("日期必须是有效的月和日(月.日, 如 10.01)!!!");

/// "mmdd" of a day that some year has (a leap year's 29 February too).
bool isMonthDay(const QString& mmdd) {
    static const QRegularExpression digits(QStringLiteral("^\\d{4}$"));
    // 2000 is a leap year, so "0229" passes, while "0230" and "1301" fail. The digit test comes
    // first and refuses text such as "10.1", which also has four characters.
    return digits.match(mmdd).hasMatch() && QDate(2000, mmdd.left(2).toInt(), mmdd.mid(2).toInt()).isValid();
}

}  // namespace

w_kq_jjrq::w_kq_jjrq(Session& session, QWidget* parent)
    : KqCodeListWindow(session,
                       {.title = QStringLiteral("节假日期"),
                        .view = QStringLiteral("d_kq_jjrq"),
                        .code = kDate,
                        .codeName = QStringLiteral("日期"),
                        .repeatMessage = QStringLiteral("日期不能重复!!!")},
                       QString(), parent) {
    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_1_itemchanged(row, column, data);
    });
}

int w_kq_jjrq::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    if (row >= 1 && column == kDate) {
        QString typed = data;
        // The user types "10.01" but "1001" is stored; unparsed, the point would fail the digit
        // test. Without a mask, or when it cannot parse the text, the typing is judged as it is.
        if (const auto mask = dw_1->display()->mask(column))
            if (const auto stored = mask->parse(data)) typed = *stored;
        typed = typed.trimmed();
        // An empty date is not refused here but passed on to the base class.
        if (!typed.isEmpty() && !isMonthDay(typed)) {
            messageBox(QStringLiteral("系统信息"), kWrongDate, Icon::Exclamation);
            return 1;  // the typing stays, the cursor in it
        }
    }
    return CodeListWindow::dw_1_itemchanged(row, column, data);
}

QString w_kq_jjrq::checkRow(long row) {
    const DataStore& ds = *dw_1->dataStore();
    // Compared trimmed on both sides, so that padding alone does not make an old date count as
    // changed.
    const QString date = ds.getItemString(row, kDate).trimmed();
    // A stored date left as it was keeps whatever it holds.
    if (date.isEmpty() || date == ds.getItem(row, kDate, Buffer::Primary, true).toString().trimmed())
        return QString();
    return isMonthDay(date) ? QString() : kWrongDate;
}

}  // namespace pelmo
