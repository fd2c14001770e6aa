#pragma once

#include <QString>
#include <optional>

namespace pelmo {

class EditMask;

/// The one check of the dates and months that dialogs and edits take: a real day (or month) of the years
/// 1000 to 9999, or a refusal that names the field, before anything runs on it.
namespace dateentry {

/// "yyyymmdd" of a day written as the date masks show it ("yyyy.mm.dd") or as its eight digits; nullopt
/// when it is no real day ("2026.02.30", "2026.02.", "").
std::optional<QString> day(const QString& text);
/// "yyyymm" of a month written "yyyy.mm" or "yyyymm"; nullopt when it is no real month ("2026.13").
std::optional<QString> month(const QString& text);

/// The day of a field, or nullopt after the message (title "系统信息") that names the field and what it
/// holds.
std::optional<QString> checkDay(const QString& text, const QString& field);
std::optional<QString> checkMonth(const QString& text, const QString& field);
/// The same for an edit, which gets the focus when it is refused.
std::optional<QString> checkDay(EditMask& edit, const QString& field);
std::optional<QString> checkMonth(EditMask& edit, const QString& field);

/// A list window's period edit, on its modified event: an empty edit changes nothing; a real day (month)
/// becomes `value` ("yyyymmdd", "yyyymm") and true; anything else is refused naming the field, and the edit
/// shows `value` again. False when `value` kept what it held.
bool takeDay(EditMask& edit, const QString& field, QString& value);
bool takeMonth(EditMask& edit, const QString& field, QString& value);

}  // namespace dateentry
}  // namespace pelmo
