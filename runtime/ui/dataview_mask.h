#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pelmo {

/// An edit mask of a column: "yyyy.mm.dd", "yyyy.mm", "mm.dd", "hh:mm:ss", "hh:mm", "##:##",
/// "####.##.##". '#' takes a digit, 'a' a letter or digit, 'x' any character, '!' any character made
/// upper case; yyyy, yy, mm, dd, hh, ss are the digits of a date or time; every other character is
/// written as it stands.
///
/// What is stored is what the mask defines: a date mask stores its digits without separators
/// ("yyyy.mm.dd" stores "yyyymmdd", the system's date text), a time mask stores "hh:mm:ss" or
/// "hh:mm" (the system's time text). A mask of placeholders stores the typed characters without the
/// mask's own characters when the column holds exactly that many characters ("####.##.##" on a
/// char(8) column stores "20240105"), and with them otherwise ("##:##" on a char(5) column stores
/// "08:30").
class ColumnMask {
public:
    enum Kind { Date, Time, Plain };

    explicit ColumnMask(const QString& mask, int columnLength = 0);

    Kind kind() const { return m_kind; }
    const QString& mask() const { return m_mask; }
    /// Number of character places the mask holds (digits and placeholders).
    int places() const { return m_places; }
    /// The QLineEdit input mask (blank character '_').
    QString inputMask() const;
    /// How a stored value reads through the mask; "" for an empty value; a value that does not fit the
    /// mask reads as it is stored.
    QString display(const QString& stored) const;
    /// The stored text for what the edit shows (mask characters and '_' for places not typed).
    /// Every place empty gives "" (the field was cleared); nullopt when some places are empty, a
    /// character does not fit its place, or a date or time is no real one. A mask of digit places
    /// alone ("####", "######") admits up to that many digits: the digits typed are taken.
    std::optional<QString> parse(const QString& shown) const;

private:
    struct Place {
        QChar kind;  // '#', 'a', 'x', '!', or 'y', 'M', 'd', 'h', 'm', 's' for date and time parts
        QChar literal;
        bool isLiteral = false;
    };
    QString m_mask;
    Kind m_kind = Plain;
    int m_places = 0;
    bool m_keepLiterals = true;
    // A mask of digit places alone ("####") bounds how many digits are typed: fewer are taken too.
    bool m_digitCount = false;
    QList<Place> m_parts;
};

}  // namespace pelmo
