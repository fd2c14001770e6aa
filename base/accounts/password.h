#pragma once

#include <QString>

namespace pelmo::password {

/// Empty when passwords can be hashed and checked; else why they cannot (the hashing library's loader's
/// reason). While it is not empty no password is hashed, made or accepted: a check that cannot run is no
/// wrong password, and callers tell it as such.
QString unavailable();

/// A salted Argon2id hash of the password in the library's string form ("$argon2id$v=19$..."), or an
/// empty text when hashing failed (out of memory).
QString hash(const QString& password);

/// True when the stored value is a hash made by hash() (any Argon2 variant), false for a plain password.
bool isHash(const QString& stored);

/// The stored form of a password that its operator must replace at the next login (an initial password
/// that someone was told): a hash of its own, marked; an empty text when hashing failed.
QString hashToChange(const QString& password);
/// True for a value made by hashToChange().
bool isToChange(const QString& stored);

/// Checks a typed password against a stored value. A stored hash (marked or not) is verified; a stored
/// plain password
/// (an account written before hashing, or by an older tool) is compared as the database keeps text,
/// right-trimmed; a null stored value is the empty password.
bool verify(const QString& stored, const QString& typed);

/// The stored value should be replaced by hash(typed) after a successful verify(): it is plain, or a hash
/// made with weaker settings than the current ones.
bool needsUpgrade(const QString& stored);

/// A random password of `length` characters from letters and digits that are hard to mix up.
QString generate(int length = 12);

}  // namespace pelmo::password
