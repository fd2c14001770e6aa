/*
 * Builds the two codes of a name in two passes. The first collects the distinct non-ASCII
 * characters and reads their rows in one query; the second walks the name in order and adds to
 * each code. gb2312Initial() steps in only for a reading letter the table does not give, so the
 * two codes can differ in length.
 */
#include "base/functions/f_sr_pywb.h"

#include "runtime/core/gbk.h"
#include "runtime/db/transaction.h"

#include <QHash>

namespace pelmo {

QChar gb2312Initial(QChar c) {
    const QByteArray b = gbk::encode(QString(c));
    // Only a two-byte encoding can be compared with the codes below; the high byte comes first, so
    // B0 A1 makes 0xB0A1.
    if (b.size() != 2) return QChar();
    const int code = (static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]);
    // Level-1 characters of GB2312 are ordered by reading; each entry is the first code of a letter.
    struct Start {
        int code;
        char letter;
    };
    static constexpr Start starts[] = {
        {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
        {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
        {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
        {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
    };
    constexpr int levelOneEnd = 0xD7F9;
    if (code < starts[0].code || code > levelOneEnd) return QChar();
    char letter = 'A';
    // The last start not above the code wins: 0xB0C4 is below the start of B and gives A, 0xB0C5
    // gives B.
    for (const Start& s : starts) {
        if (code < s.code) break;
        letter = s.letter;
    }
    return QLatin1Char(letter);
}

QString f_sr_pywb(Transaction& tr, const QString& name) {
    // The codes of the name's own characters, read in one statement.
    QStringList wanted;
    for (QChar c : name)
        if (c.unicode() > 0x7F && !wanted.contains(QString(c))) wanted << QString(c);
    QHash<QString, QPair<QString, QString>> table;
    // A name of ASCII characters alone asks nothing, since an empty IN () is no valid SQL in
    // general.
    if (!wanted.isEmpty()) {
        QStringList marks;
        Values args;
        for (const QString& w : wanted) {
            marks << QStringLiteral("?");
            args << w;
        }
        const auto rows = tr.selectAll(
            QStringLiteral("SELECT hz, py, wb FROM xt_pywb WHERE hz IN (%1)").arg(marks.join(u',')), args);
        for (const Values& r : rows) {
            const QString hz = r.value(0).toString();
            // A character with several rows keeps the first one read.
            if (!table.contains(hz))
                table.insert(hz, {r.value(1).toString().trimmed(), r.value(2).toString().trimmed()});
        }
    }

    QString py;
    QString wb;
    for (QChar c : name) {
        if (c.unicode() < 0x80) {
            if (c.isLetterOrNumber()) {
                py += c.toUpper();
                wb += c.toUpper();
            }
            continue;
        }
        const auto it = table.constFind(QString(c));
        QChar p;
        if (it != table.constEnd() && !it->first.isEmpty()) p = it->first.at(0).toUpper();
        if (p.isNull()) p = gb2312Initial(c);
        if (!p.isNull()) py += p;
        if (it != table.constEnd() && !it->second.isEmpty()) wb += it->second.at(0).toUpper();
    }
    // Each code is cut before joining, and the comma is there even when both are empty, so
    // f_mid_string() finds both parts.
    return py.left(kSpellingCodeLength) + u',' + wb.left(kSpellingCodeLength);
}

}  // namespace pelmo
