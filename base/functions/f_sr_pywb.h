#pragma once

#include <QString>

namespace pelmo {

class Transaction;

/// Greatest length of each spelling code (the width of the columns that keep them).
constexpr int kSpellingCodeLength = 20;

/// The spelling result of a name: its reading code and its shape code, separated by a comma, for
/// f_mid_string() parts 1 and 2. Each Chinese character gives the first letter of its reading and the
/// first key of its shape code from the spelling-code table `xt_pywb`; a character the table lacks
/// takes its reading letter from its place in the GB2312 order and gives no shape key. Letters and
/// digits stand for themselves (upper case) in both codes; every other character is left out. Each
/// code is cut to kSpellingCodeLength characters. The table is read with bound values only.
QString f_sr_pywb(Transaction& tr, const QString& name);

/// The first letter of the reading of a GB2312 level-1 character (upper case), or a null QChar when
/// the character is none.
QChar gb2312Initial(QChar c);

}  // namespace pelmo
