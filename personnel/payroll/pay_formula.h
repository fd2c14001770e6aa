#pragma once

#include <QList>
#include <QString>

namespace pelmo {

class Dialect;

namespace venka {

/// A formula row of the same pay category, as a bracketed name is looked up: its item code and name.
struct FormulaItem {
    QString xmbh;
    QString xmmc;
};

/// The pay-sheet column of a pay item code: "g" and the code's third and fourth characters when they are
/// "01" to "99" ("0007" keeps its amount in g07); "" for a code that has no column.
QString itemColumn(const QString& code);

/// A formula translated into SQL over the pay-sheet columns of one row.
struct FormulaSql {
    bool ok = false;
    QString why;          ///< why the formula is refused ("" when ok), as a message names it
    QString error;        ///< the same as a message of its own, ending "!!!"
    QString value;        ///< the value, rounded to 2 places, of the row's columns
    QString zeroDivisor;  ///< a condition true where a divisor is zero; "" when the formula divides by none
};

/// Translates the formula text `jsgs` of a pay item. Bracketed items are replaced first, the text between
/// the brackets taken as written: a number names the column of that code, other text the column of the
/// first row of `rows` whose code or name equals it; an item that no row names, or whose code has no pay
/// column, is refused. A "[" without a later "]" is dropped. What remains may hold only numbers, the
/// columns g01 to g99, + - * /, parentheses and blanks; anything else, or an expression that does not
/// parse, is refused, and so is a number that no pay amount (numeric(10,2)) can hold, a formula of numbers
/// alone whose result no pay amount can hold, and a division by a zero of numbers alone. Arithmetic is
/// exact decimal on every backend.
FormulaSql translateFormula(const QString& jsgs, const QList<FormulaItem>& rows, const Dialect& dialect);

/// Whether the formula is the row's own item in brackets ("[0005]" or "[应发]"), which leaves the amount
/// as the earlier steps of the computation set it.
bool isOwnItemFormula(const QString& jsgs, const QString& xmbh, const QString& xmmc);

/// The SET term of `column` (a checked pay-sheet column): the formula's value, except in rows where a
/// divisor is zero, which keep the column as it was.
QString formulaAssignment(const QString& column, const FormulaSql& f);

}  // namespace venka
}  // namespace pelmo
