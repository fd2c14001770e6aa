#pragma once

#include <QString>

/// The words the daily rules write into a row's verdicts and kinds, and read in shift names and modes.
namespace pelmo::kqdaily::words {

inline const QString normalOn = QStringLiteral("正常上班");
inline const QString normalOff = QStringLiteral("正常下班");
inline const QString late = QStringLiteral("迟到");
inline const QString early = QStringLiteral("早退");
inline const QString rest = QStringLiteral("休息");
inline const QString trip = QStringLiteral("出差");
inline const QString stoppage = QStringLiteral("停工");
inline const QString absence = QStringLiteral("旷工");
inline const QString rotating = QStringLiteral("倒班");
inline const QString holidayOvertime = QStringLiteral("节假日加班");
inline const QString weekendOvertime = QStringLiteral("周六日加班");
inline const QString weekdayOvertime = QStringLiteral("平日加班");
inline const QString noPunchMode = QStringLiteral("不刷卡");

}  // namespace pelmo::kqdaily::words
