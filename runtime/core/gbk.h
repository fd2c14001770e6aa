#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string_view>

/// Code page 936 at the edges of the system. Inside, text is QString; where the system counts or cuts
/// text in bytes, it counts the bytes of its GBK form and never splits a character.
namespace pelmo::gbk {

/// GBK bytes of the text; a character GBK cannot hold becomes "?".
QByteArray encode(const QString& text);
/// Text of GBK bytes; an invalid sequence becomes U+FFFD.
QString decode(const QByteArray& bytes);
/// Whether the bytes are valid UTF-8.
bool isUtf8(const QByteArray& bytes);
/// UTF-8 when the bytes are valid UTF-8, else GBK (a UTF-8 byte-order mark is dropped).
QString decodeAuto(const QByteArray& bytes);

/// Length of the text in GBK bytes (an ASCII character 1, a Chinese character 2).
int byteLength(const QString& text);
/// The leading characters of the text that fit into `bytes` GBK bytes; a character that would be
/// split is left out.
QString left(const QString& text, int bytes);
/// The trailing characters that fit into `bytes` GBK bytes.
QString right(const QString& text, int bytes);
/// Bytes from 1-based byte position `start`, `length` bytes (negative: to the end). A character whose
/// first byte lies before `start` is skipped, one that would be split at the end is left out.
QString mid(const QString& text, int start, int length = -1);

/// Order of the texts' GBK bytes (negative, 0, positive): how the system's users read names, Latin
/// before Chinese and Chinese characters in GBK order (李 before 王 before 张). A character GBK lacks
/// counts as "?", as encode() writes it. Every sort of texts (data stores, the databases' ORDER BY)
/// uses this one order.
int compare(QStringView a, QStringView b);
/// The same order over UTF-8 bytes (text as a database engine hands it over); invalid UTF-8 counts
/// as "?".
int compareUtf8(std::string_view a, std::string_view b);

}  // namespace pelmo::gbk

namespace pelmo {

/// Text file contents: UTF-8 when valid, else GBK. Empty and false when the file cannot be read.
bool readTextFile(const QString& path, QString& text);
enum class TextEncoding { Utf8, Gbk };
/// Writes the text as the whole file (saveFile()); GBK where an outside program reads the file. False
/// with the system's reason in `reason`.
bool writeTextFile(const QString& path, const QString& text, TextEncoding encoding = TextEncoding::Utf8,
                   QString* reason = nullptr);

}  // namespace pelmo
