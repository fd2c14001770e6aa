// Password hashing on libsodium, built as libpelmosodium.
#include "base/accounts/password_hashing.h"

#include <sodium.h>

namespace pelmo::password {

namespace {

// Returns the encoded hash, which carries its own salt and cost limits, so two hashes of one
// password differ and must be compared with verify().
QByteArray hash(const QByteArray& pw) {
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits: a login waits well under a second, and each guess costs the same.
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        // libsodium fails here mostly when it cannot get the memory; the empty result is the
        // failure signal.
        return QByteArray();
    }
    // The text ends at its zero byte, so the unused rest of the buffer is left out.
    return QByteArray(out);
}

bool verify(const QByteArray& h, const QByteArray& pw) {
    return crypto_pwhash_str_verify(h.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

bool needsRehash(const QByteArray& h) {
    // An outdated hash gives 1 and an unreadable one -1; both answer true.
    return crypto_pwhash_str_needs_rehash(h.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

bool sameText(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    // sodium_memcmp compares one length for both sides, so the sizes must already be equal.
    return a.isEmpty() || sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

uint32_t uniform(uint32_t bound) { return randombytes_uniform(bound); }

}  // namespace

}  // namespace pelmo::password

const pelmo::password::Hashing* pelmo_password_hashing() {
    static const pelmo::password::Hashing table{&pelmo::password::hash, &pelmo::password::verify,
                                                &pelmo::password::needsRehash, &pelmo::password::sameText,
                                                &pelmo::password::uniform};
    // sodium_init() returns 1 when it has already run, hence >= 0; without it, callers get null
    // instead of the table.
    static const bool ready = sodium_init() >= 0;
    return ready ? &table : nullptr;
}
