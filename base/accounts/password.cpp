#include "base/accounts/password.h"

#include <sodium.h>

namespace pelmo::password {

namespace {

bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

}  // namespace

QString hash(const QString& password) {
    if (!ready()) return QString();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits: a login waits well under a second, and each guess costs the same.
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return QString();
    }
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

namespace {
// Marks a hash whose password is to be replaced; no hash or plain password of ours starts with it.
constexpr QLatin1Char kToChange('!');
}  // namespace

QString hashToChange(const QString& password) {
    const QString h = hash(password);
    return h.isEmpty() ? h : kToChange + h;
}

bool isToChange(const QString& stored) { return stored.startsWith(kToChange) && isHash(stored.mid(1)); }

bool verify(const QString& stored, const QString& typed) {
    if (isToChange(stored)) return verify(stored.mid(1), typed);
    if (!isHash(stored)) {
        // The database stores text right-trimmed, so a plain password is compared the same way.
        QString t = typed;
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        const QByteArray a = stored.toUtf8();
        const QByteArray b = t.toUtf8();
        if (!ready() || a.size() != b.size()) return false;
        return a.isEmpty() || sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
    }
    if (!ready()) return false;
    const QByteArray h = stored.toLatin1();
    const QByteArray pw = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

bool needsUpgrade(const QString& stored) {
    if (isToChange(stored)) return false;  // replaced by its operator at this login
    if (!isHash(stored)) return true;
    if (!ready()) return false;
    const QByteArray h = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(h.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

QString generate(int length) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    const uint32_t n = static_cast<uint32_t>(sizeof(alphabet) - 1);
    QString out;
    if (!ready()) return out;
    for (int i = 0; i < length; ++i) out += QLatin1Char(alphabet[randombytes_uniform(n)]);
    return out;
}

}  // namespace pelmo::password
