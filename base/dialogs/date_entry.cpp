/*
 * Turns typed dates into plain digit strings, in layers that each add one reaction to bad input.
 * The innermost parses silently, the next shows a message, the field versions also return the
 * focus, and the take functions put the last accepted value back in the field.
 */
#include "base/dialogs/date_entry.h"

#include "runtime/ui/editmask.h"
#include "runtime/ui/messagebox.h"

#include <QDate>
#include <functional>

namespace pelmo::dateentry {

namespace {

/// The digits of a text written with the masks' dots; empty when anything else stands in it.
QString digits(const QString& text, int count) {
    // Dots are skipped wherever they stand, and only the digit count is checked: "2024.03.05"
    // gives "20240305", but "2024.3.5" has six digits and is no day.
    QString out;
    for (const QChar c : text.trimmed()) {
        if (c == u'.') continue;
        if (c < u'0' || c > u'9') return QString();
        out += c;
    }
    return out.size() == count ? out : QString();
}

bool realDay(int year, int month, int dayOfMonth) {
    // The lower bound refuses years with a leading zero; QDate refuses days such as 30 February.
    return year >= 1000 && year <= 9999 && QDate(year, month, dayOfMonth).isValid();
}

// The result is always nullopt, so a caller can show the message and return in one statement.
std::optional<QString> refuse(const QString& field, const QString& text, const char* what) {
    const QString shown = text.trimmed();
    // The three texts go in through one arg() call, so a percent sign in the typed text is not
    // taken as a place marker.
    messageBox(QStringLiteral("系统信息"), shown.isEmpty()
                                               ? QStringLiteral("请输入%1!!!").arg(field)
                                               : QStringLiteral("%1\"%2\"不是有效的%3，请重新输入!!!")
                                                     .arg(field, shown, QString::fromUtf8(what)));
    return std::nullopt;
}

}  // namespace

std::optional<QString> day(const QString& text) {
    const QString d = digits(text, 8);
    if (d.isEmpty() || !realDay(d.left(4).toInt(), d.mid(4, 2).toInt(), d.mid(6, 2).toInt()))
        return std::nullopt;
    return d;
}

std::optional<QString> month(const QString& text) {
    const QString d = digits(text, 6);
    // Day 1 exists in every month, so this tests only year and month.
    if (d.isEmpty() || !realDay(d.left(4).toInt(), d.mid(4, 2).toInt(), 1)) return std::nullopt;
    return d;
}

std::optional<QString> checkDay(const QString& text, const QString& field) {
    if (const auto d = day(text)) return d;
    return refuse(field, text, "日期");
}

std::optional<QString> checkMonth(const QString& text, const QString& field) {
    if (const auto m = month(text)) return m;
    return refuse(field, text, "年月");
}

std::optional<QString> checkDay(EditMask& edit, const QString& field) {
    const auto d = checkDay(edit.text(), field);
    if (!d) edit.setFocus();
    return d;
}

std::optional<QString> checkMonth(EditMask& edit, const QString& field) {
    const auto m = checkMonth(edit.text(), field);
    if (!m) edit.setFocus();
    return m;
}

namespace {

bool take(EditMask& edit, QString& value, const std::function<std::optional<QString>(EditMask&)>& check) {
    // An empty field is no error: no message appears, and both value and field stay as they are.
    if (edit.text().trimmed().isEmpty()) return false;
    if (const auto taken = check(edit)) {
        value = *taken;
        return true;
    }
    // `value` still holds what the caller had before, so field and variable agree again after a
    // refusal.
    edit.setText(value);
    return false;
}

}  // namespace

bool takeDay(EditMask& edit, const QString& field, QString& value) {
    return take(edit, value, [&](EditMask& e) { return checkDay(e, field); });
}

bool takeMonth(EditMask& edit, const QString& field, QString& value) {
    return take(edit, value, [&](EditMask& e) { return checkMonth(e, field); });
}

}  // namespace pelmo::dateentry
