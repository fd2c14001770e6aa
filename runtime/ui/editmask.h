#pragma once

#include "runtime/ui/singlelineedit.h"

#include <QDate>
#include <QTime>

namespace pelmo {

/// A one-line edit with a mask. Date and time masks use y, m, d, h, m (after h), s for digits:
/// "yyyy.mm.dd", "yyyy.mm", "yy.mm.dd", "hh:mm:ss", "hh:mm", "yyyy.mm.dd hh:mm". String masks use
/// "#" (digit), "a" (letter or digit), "x" (any character), "!" (upper case), "^" (lower case):
/// "##:##", "####.##.##". Every other character is a literal that stands in the text.
///
/// text() is what the mask shows: the literals with the typed characters in their places and blanks
/// where none was typed ("2024.01.05", "08:30"); the empty text when nothing is typed at all.
class EditMask : public SingleLineEdit {
    Q_OBJECT
public:
    enum class Type { Date, Time, DateTime, String };

    explicit EditMask(const QString& mask, QWidget* parent = nullptr);

    const QString& mask() const { return m_mask; }
    Type type() const { return m_type; }
    void setMask(const QString& mask);

    /// What the mask shows ("" when nothing is typed).
    QString text() const;
    /// Sets the value: the text as the mask shows it ("2024.01.05"), or its characters without the
    /// literals ("20240105"); "" empties the edit. Not a change the user made (no modified event).
    void setText(const QString& text);
    /// The typed characters without the literals, blanks where none was typed ("" when empty).
    QString data() const;
    bool isEmpty() const { return text().isEmpty(); }

    /// Date and date-time masks: the date shown; invalid when incomplete or no date. A "yyyy.mm" mask
    /// gives the first of the month; two-digit years are 2000-2049 for 00-49 and 1950-1999 else.
    QDate date() const;
    void setDate(const QDate& date);
    /// Time and date-time masks: the time shown; invalid when incomplete or no time.
    QTime time() const;
    void setTime(const QTime& time);
    /// True when the edit is empty or holds a complete value (a real date or time for those masks).
    bool isValid() const;

private:
    struct Slot {
        bool input = false;
        QChar literal;  // literal slots
        QChar kind;     // input slots: 'y','M','d','h','m','s' (date and time) or '#','a','x','!','^'
    };
    QString build(const QString& typed) const;
    int field(QChar kind, int* digits) const;

    QString m_mask;
    Type m_type = Type::String;
    QList<Slot> m_slots;
};

}  // namespace pelmo
