/*
 * Checks how passwords are hashed, verified and generated. A stored value may be an Argon2id hash
 * or plain text; verify() takes both, and needsUpgrade() tells them apart. The last two tests are
 * a pair: one starts a run without the hashing library, in which the other expects every check to
 * be refused.
 */
#include "base/accounts/password.h"
#include "support/missinglib.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pelmo;

TEST(Password, HashIsSaltedArgon2idAndVerifies) {
    const QString a = password::hash("口令 533");
    const QString b = password::hash("口令 533");
    ASSERT_TRUE(a.startsWith("$argon2id$"));
    EXPECT_NE(a, b);  // salted
    EXPECT_FALSE(a.contains("533"));
    EXPECT_LE(a.size(), 128);  // fits xt_yhzl.yhmm
    EXPECT_TRUE(password::verify(a, "口令 533"));
    EXPECT_TRUE(password::verify(b, "口令 533"));
    EXPECT_FALSE(password::verify(a, "口令 534"));
    EXPECT_FALSE(password::verify(a, ""));
    EXPECT_FALSE(password::needsUpgrade(a));
    EXPECT_TRUE(password::isHash(a));
}

TEST(Password, PlainStoredPasswords) {
    // Trailing spaces in the typed password are ignored, leading ones and letter case count, and
    // an empty stored password matches only an empty one.
    const struct {
        const char* stored;
        const char* typed;
        bool ok;
    } cases[] = {
        {"533", "533", true},   {"533", "5330", false}, {"533", "53", false}, {"533", "533  ", true},
        {"533", " 533", false}, {"", "", true},         {"", "x", false},     {"Ab", "ab", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(password::verify(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed)), c.ok)
            << c.stored << " / " << c.typed;
        EXPECT_TRUE(password::needsUpgrade(QString::fromUtf8(c.stored)));
    }
    EXPECT_TRUE(password::verify(QString(), ""));  // a null password is the empty one
}

TEST(Password, GeneratedPasswordsDiffer) {
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString p = password::generate();
        EXPECT_EQ(p.size(), 12);
        for (QChar ch : p) EXPECT_TRUE(ch.isLetterOrNumber());
        seen.insert(p);
    }
    // The set drops duplicates, so 20 entries mean that no two passwords were equal.
    EXPECT_EQ(seen.size(), 20);
}

namespace {
// A fixed hash, because password::hash() returns an empty string without the library and cannot
// supply one there.
const char* kHashOf533 =
    "$argon2id$v=19$m=65536,t=2,p=1$j1bM0LYn5Y5awyifNG+SFw$OMqlQmQjOUIr0/sN0jqNSphonDPoFxWSDFbfzE+5TNo";
}

// Run by the test below in a folder without the hashing library: nothing is hashed and nothing accepted.
TEST(PasswordWithoutHashingRun, NoPasswordIsHashedMadeOrAccepted) {
    if (!test::withoutLibrary()) GTEST_SKIP() << "runs without the hashing library only";
    EXPECT_TRUE(password::hash("533").isEmpty());
    EXPECT_TRUE(password::hashToChange("533").isEmpty());
    EXPECT_TRUE(password::generate().isEmpty());
    EXPECT_FALSE(password::verify(kHashOf533, "533"));
    EXPECT_FALSE(password::verify(QStringLiteral("!") + kHashOf533, "533"));
    // Plain text is refused too, although the same pair passes when the library is present.
    EXPECT_FALSE(password::verify("533", "533"));
    EXPECT_FALSE(password::verify("", ""));
    EXPECT_TRUE(password::isHash(kHashOf533));
}

TEST(PasswordWithoutHashing, AProgramInstalledWithoutItAcceptsNoPasswordAndDoesNotCrash) {
    if (test::withoutLibrary()) GTEST_SKIP();
    // Shows first that hash and password match here, so the refusal in the other run is due to the
    // library alone.
    ASSERT_TRUE(password::verify(kHashOf533, "533"));
    test::expectPassesWithoutLibrary({QStringLiteral("libpelmosodium.so")},
                                     QStringLiteral("PasswordWithoutHashingRun.*"));
}
