#pragma once

#include "frontdesk/stats/commission.h"

/// The staff reports of the second report set, on the same day-table frame as the first set
/// (month_report.h) with their own classes and their own commission: the assistant's and the
/// technician's month by item kind (wash, hair lotion, perm, dye, hair care, packages A to C, goods,
/// other) and the hair stylist's month by new and regular customers (wash-cut-blow-dry, perm-dye-
/// straightening, hair care, goods, other).
namespace pelmo::stats {

/// The second set's commission of a group, the same for the three roles: the scheme, then a rate
/// written on the line (it replaces the scheme), then, on a goods line of an item whose basis is "02",
/// the staff member's own rate chosen by the mode (requested: the service rate, otherwise the goods
/// rate), replacing whatever came before, a rate of 0 included. Lines of other categories keep the
/// scheme or the line rate. Unlike the first set, the own rate is not tested to lie below 1.
Decimal secondSetCommission(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                            const QString& goodsCategory);

/// Assistant and technician: the item kind (first that holds: packages A, B, C or other in a package
/// category; goods; wash; hair lotion; perm; dye; hair care; other), the requested count, the day's
/// totals and the commission.
DayCells kindLine(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                  const QString& goodsCategory);

/// Hair stylist, amounts: the class amount (goods; wash-cut-blow-dry, perm-dye-straightening, hair care,
/// each for new or regular customers; other), the 内创 amount, the day's amount and the commission.
DayCells stylistAmounts2(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                         const QString& goodsCategory);
/// Hair stylist, counts: the group's number of bill lines by the same classes, one 内创 per group, and
/// the day's count.
DayCells stylistCounts2(const BillLine& line);

}  // namespace pelmo::stats
