#pragma once

#include <QByteArray>
#include <cstdint>

namespace pelmo::password {

/// The password hashing library, in libpelmosodium beside the program: loaded when a password is first
/// hashed, checked or made, so a start that checks none does not load it.
struct Hashing {
    /// The Argon2id hash of the password in its string form, at the interactive limits; empty when
    /// hashing failed.
    QByteArray (*hash)(const QByteArray& password);
    /// True when the password is the one hashed.
    bool (*verify)(const QByteArray& hash, const QByteArray& password);
    /// True when the hash was made with other limits than hash() uses.
    bool (*needsRehash)(const QByteArray& hash);
    /// Compares two texts of the same length in a time that does not depend on where they differ.
    bool (*sameText)(const QByteArray& a, const QByteArray& b);
    /// A random number below `bound`, uniformly.
    uint32_t (*uniform)(uint32_t bound);
};

}  // namespace pelmo::password

extern "C" {
/// The entry of libpelmosodium: nullptr when the library cannot be initialised.
const pelmo::password::Hashing* pelmo_password_hashing();
}
