#include "runtime/core/gbk.h"

#include "runtime/core/heldfiles.h"
#include "runtime/core/savefile.h"

#include <QFile>
#include <QStringDecoder>
#include <array>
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

// The GBK code of every UTF-16 unit, built once: a byte below 0x80 stands for itself, a two-byte code
// is lead * 256 + trail (lead 0x81 and up), so comparing codes compares the bytes.
const std::array<quint16, 65536>& orderTable() {
    static const std::array<quint16, 65536> table = [] {
        std::array<quint16, 65536> t{};
        iconv_t cd = iconv_open("GBK", "UTF-16LE");
        for (unsigned u = 0; u < 65536; ++u) {
            if (u < 0x80) {
                t[u] = quint16(u);
                continue;
            }
            t[u] = quint16(u'?');
            if (u >= 0xD800 && u < 0xE000) continue;  // a surrogate half alone is no character
            if (cd == reinterpret_cast<iconv_t>(-1)) continue;
            char in[2] = {char(u & 0xFF), char(u >> 8)};
            unsigned char out[4];
            char* inp = in;
            char* outp = reinterpret_cast<char*>(out);
            size_t inleft = 2, outleft = sizeof out;
            if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<size_t>(-1)) {
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            const size_t n = sizeof out - outleft;
            if (n == 1) t[u] = out[0];
            if (n == 2) t[u] = quint16(out[0] << 8 | out[1]);
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        return t;
    }();
    return table;
}

// The next code point of UTF-8 text; an invalid sequence gives U+FFFD (not in GBK: "?"), one byte on.
char32_t nextUtf8(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + size_t(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        if ((b(i + size_t(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (b(i + size_t(k)) & 0x3F);
    }
    i += size_t(len);
    return cp;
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

int compare(QStringView a, QStringView b) {
    const auto& t = orderTable();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint16 x = t[a[i].unicode()], y = t[b[i].unicode()];
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareUtf8(std::string_view a, std::string_view b) {
    const auto& t = orderTable();
    // A character beyond the BMP is a surrogate pair in UTF-16: two "?" there, so two here.
    struct Reader {
        std::string_view s;
        size_t i = 0;
        bool pending = false;
        bool more() const { return i < s.size() || pending; }
        quint16 next(const std::array<quint16, 65536>& t) {
            if (pending) {
                pending = false;
                return u'?';
            }
            const char32_t c = nextUtf8(s, i);
            pending = c >= 0x10000;
            return c < 0x10000 ? t[c] : quint16(u'?');
        }
    };
    Reader x{a}, y{b};
    while (x.more() && y.more()) {
        const quint16 p = x.next(t), q = y.next(t);
        if (p != q) return p < q ? -1 : 1;
    }
    return x.more() == y.more() ? 0 : (x.more() ? 1 : -1);
}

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
    if (!heldfiles::open(f, QIODevice::ReadOnly)) return false;
    text = gbk::decodeAuto(f.readAll());
    return true;
}

bool writeTextFile(const QString& path, const QString& text, TextEncoding encoding, QString* reason) {
    return saveFile(path, encoding == TextEncoding::Gbk ? gbk::encode(text) : text.toUtf8(), reason);
}

}  // namespace pelmo
