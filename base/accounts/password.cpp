#include "base/accounts/password.h"

#include "base/accounts/password_hashing.h"
#include "runtime/core/besidelib.h"

namespace pelmo::password {

namespace {

/// The hashing library, loaded on first need; nullptr when it cannot be loaded or initialised: then no
/// password is hashed and none is accepted. Each caller tells why, with unavailable().
const Hashing* hashing() {
    return besideLibraryTable<Hashing>("libpelmosodium.so", "pelmo_password_hashing").table;
}

}  // namespace

QString unavailable() {
    if (hashing()) return QString();
    const QString why = besideLibraryTable<Hashing>("libpelmosodium.so", "pelmo_password_hashing").error;
    return why.isEmpty() ? QStringLiteral("libpelmosodium.so cannot be initialised") : why;
}

QString hash(const QString& password) {
    const Hashing* h = hashing();
    if (!h) return QString();
    return QString::fromLatin1(h->hash(password.toUtf8()));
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
        const Hashing* h = hashing();
        return h && h->sameText(a, b);
    }
    const Hashing* h = hashing();
    return h && h->verify(stored.toLatin1(), typed.toUtf8());
}

bool needsUpgrade(const QString& stored) {
    if (isToChange(stored)) return false;  // replaced by its operator at this login
    if (!isHash(stored)) return true;
    const Hashing* h = hashing();
    return h && h->needsRehash(stored.toLatin1());
}

QString generate(int length) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    const uint32_t n = static_cast<uint32_t>(sizeof(alphabet) - 1);
    QString out;
    const Hashing* h = hashing();
    if (!h) return out;
    for (int i = 0; i < length; ++i) out += QLatin1Char(alphabet[h->uniform(n)]);
    return out;
}

}  // namespace pelmo::password
