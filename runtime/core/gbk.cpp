#include "runtime/core/gbk.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace pelmo::gbk {

namespace {

// One iconv conversion of the whole buffer; `substitute` replaces what cannot be converted.
QByteArray convert(const char* to, const char* from, const QByteArray& in, const QByteArray& substitute,
                   int unitBytes) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return QByteArray();
    QByteArray out;
    out.reserve(in.size() * 2 + 8);
    char* inp = const_cast<char*>(in.constData());
    size_t inleft = static_cast<size_t>(in.size());
    char buf[4096];
    while (inleft > 0) {
        char* outp = buf;
        size_t outleft = sizeof buf;
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        out.append(buf, static_cast<qsizetype>(sizeof buf - outleft));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: skip one unit of input and put the substitute in its place.
            out.append(substitute);
            size_t skip = std::min<size_t>(static_cast<size_t>(unitBytes), inleft);
            inp += skip;
            inleft -= skip;
        }
    }
    char* outp = buf;
    size_t outleft = sizeof buf;
    iconv(cd, nullptr, nullptr, &outp, &outleft);
    out.append(buf, static_cast<qsizetype>(sizeof buf - outleft));
    iconv_close(cd);
    return out;
}

// A surrogate pair counts once, on its high half, so it is never split.
int charBytes(QChar c) { return c.isLowSurrogate() ? 0 : (c.unicode() < 0x80 ? 1 : 2); }

}  // namespace

QByteArray encode(const QString& text) {
    // UTF-16 in, so an unconvertible character is skipped as one unit (a surrogate pair as two "?").
    QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return convert("GBK", "UTF-16LE", utf16, QByteArrayLiteral("?"), 2);
}

QString decode(const QByteArray& bytes) {
    QByteArray utf8 = convert("UTF-8", "GBK", bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1);
    return QString::fromUtf8(utf8);
}

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = dec.decode(bytes);
    return !dec.hasError();
}

QString decodeAuto(const QByteArray& bytes) {
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    return isUtf8(b) ? QString::fromUtf8(b) : decode(b);
}

int byteLength(const QString& text) {
    // GBK holds every BMP character of use in two bytes and ASCII in one; a character GBK lacks is
    // written as "?" (one byte) by encode(), but counted as two here as the screen shows it wide.
    int n = 0;
    for (QChar c : text) n += charBytes(c);
    return n;
}

QString left(const QString& text, int bytes) { return mid(text, 1, bytes); }

QString right(const QString& text, int bytes) {
    if (bytes <= 0) return QString();
    int n = 0;
    qsizetype i = text.size();
    while (i > 0) {
        qsizetype j = i - 1;
        if (text[j].isLowSurrogate() && j > 0) --j;
        int w = charBytes(text[j]);
        if (n + w > bytes) break;
        n += w;
        i = j;
    }
    return text.mid(i);
}

QString mid(const QString& text, int start, int length) {
    if (start < 1 || length == 0) return QString();
    QString out;
    int pos = 1;  // byte position of the current character
    int taken = 0;
    for (QChar c : text) {
        int w = charBytes(c);
        if (w == 0) {  // low half of a pair follows its high half
            if (!out.isEmpty() && out.back().isHighSurrogate()) out.append(c);
            continue;
        }
        if (pos >= start) {
            if (length >= 0 && taken + w > length) break;
            out.append(c);
            taken += w;
        }
        pos += w;
    }
    return out;
}

}  // namespace pelmo::gbk

namespace pelmo {

bool readTextFile(const QString& path, QString& text) {
    text.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    text = gbk::decodeAuto(f.readAll());
    return true;
}

bool writeTextFile(const QString& path, const QString& text, TextEncoding encoding) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray bytes = encoding == TextEncoding::Gbk ? gbk::encode(text) : text.toUtf8();
    return f.write(bytes) == bytes.size();
}

}  // namespace pelmo
