/*
 * Tests PasswordHash's stored form, "sha256i$<iterations>$<salt>$<digest>", against fixed expected
 * values, and its verify rule over a shared table of stored and typed passwords. passwordCases
 * feeds that table to two tests. The client test calls verify directly. The server test writes
 * each stored value into one staff row through the root connection, reads it back through the
 * GetLoginPasswordStaff procedure on the app connection, and checks it with verify on the client
 * side. In the table, a value without the lower-case prefix is compared as plain text, and a null
 * stored value never matches.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

#include "DbTestSupport.h"
#include "common/PasswordHash.h"

namespace
{

// A fixed salt, so that make with an explicit iteration count gives a repeatable result to compare
// against.
const QString kSalt = QStringLiteral("000102030405060708090a0b0c0d0e0f");

TEST(PasswordHashTest, MakeGivesTheStoredFormWithAFreshSalt)
{
    // The default form has 1000 iterations, a salt of 32 lower-case hex digits and a digest of 64
    // lower-case hex digits.
    const QRegularExpression form(QStringLiteral("^sha256i\\$1000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
    const QString first = PasswordHash::make(QStringLiteral("Rahsia123"));
    const QString second = PasswordHash::make(QStringLiteral("Rahsia123"));
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    // The fields split on '$' are 0 prefix, 1 iterations, 2 salt and 3 digest, so section('$', 2,
    // 2) picks the salt.
    EXPECT_NE(first.section('$', 2, 2), second.section('$', 2, 2)); // salts differ
    EXPECT_TRUE(PasswordHash::verify(first, QStringLiteral("Rahsia123")));
    EXPECT_TRUE(PasswordHash::verify(second, QStringLiteral("Rahsia123")));
    EXPECT_TRUE(PasswordHash::isHash(first));
}

TEST(PasswordHashTest, MatchesAnIndependentComputation)
{
    // Values computed with Python's hashlib: h = salt; h = sha256(h + password).hexdigest(), n times.
    EXPECT_EQ(PasswordHash::make(QStringLiteral("Kata Laluan"), kSalt, 1).toStdString(),
              "sha256i$1$000102030405060708090a0b0c0d0e0f$"
              "3e746c4c21584babc40610cf4b8e611163f1cd10b4f1c4677eaf78ca9d1674f6");
    // The iteration count is part of the stored text, so the same salt and password with 2 rounds
    // give another prefix and another digest.
    EXPECT_EQ(PasswordHash::make(QStringLiteral("Kata Laluan"), kSalt, 2).toStdString(),
              "sha256i$2$000102030405060708090a0b0c0d0e0f$"
              "f0eed56ba765e73a9ca25c626a7d421bcca56012bd70c636b491371f1ab4276b");
}

// One stored value and one typed password, with the answer the client's check must give.
struct PasswordCase {
    // Printed on a failed expectation to tell which case failed.
    std::string name;
    QString stored; // a null QString stands for NULL
    QString typed;
    // The answer verify must give for this stored and typed pair.
    bool matches;
};

// The table is built anew on each call, and the three hashes made without a salt get a fresh salt
// each time, so the two tests see different stored texts for the same passwords.
std::vector<PasswordCase> passwordCases()
{
    const QString hashed = PasswordHash::make(QStringLiteral("Rahsia123"));
    const QString apostrophe = PasswordHash::make(QStringLiteral("it's mine"));
    const QString nonAscii = PasswordHash::make(QStringLiteral("Kuala Lumpur ĀŽé 中文"));
    const QString threeRounds = PasswordHash::make(QStringLiteral("tiga"), kSalt, 3);
    QString upperHash = hashed;
    // Keeps everything up to and including the last '$' and upper-cases only the digest field,
    // e.g. a digest "ab12…" becomes "AB12…". The case expects verify to reject it, so the digest
    // comparison is case-sensitive.
    upperHash = upperHash.left(upperHash.lastIndexOf('$') + 1) + upperHash.section('$', 3, 3).toUpper();
    return {
        {"hash, right password", hashed, "Rahsia123", true},
        {"hash, other case", hashed, "rahsia123", false},
        {"hash, trailing blank", hashed, "Rahsia123 ", false},
        {"hash, the stored text itself", hashed, hashed, false},
        {"hash with an apostrophe", apostrophe, "it's mine", true},
        {"hash with an apostrophe, wrong", apostrophe, "its mine", false},
        {"hash of non-ASCII letters", nonAscii, "Kuala Lumpur ĀŽé 中文", true},
        {"hash of non-ASCII letters, other accent", nonAscii, "Kuala Lumpur AŽé 中文", false},
        {"three iterations", threeRounds, "tiga", true},
        {"hash in upper case", upperHash, "Rahsia123", false},
        {"legacy plain", "plain", "plain", true},
        {"legacy plain, other case", "plain", "PLAIN", false},
        {"legacy plain, trailing blank", "plain", "plain ", false},
        {"legacy with an apostrophe", "o'neil", "o'neil", true},
        {"legacy non-ASCII", "kopi-ō", "kopi-ō", true},
        {"legacy prefix in upper case is plain", "SHA256I$1$x$y", "SHA256I$1$x$y", true},
        {"no password set", QString(), "anything", false},
        {"malformed: iterations", "sha256i$abc$" + kSalt + "$00", "x", false},
        {"malformed: zero iterations", "sha256i$0$" + kSalt + "$" + kSalt, "", false},
        {"malformed: too many iterations", "sha256i$99999999$" + kSalt + "$00", "x", false},
        {"malformed: missing field", "sha256i$1000$" + kSalt, "x", false},
        {"malformed: extra field", hashed + "$", "Rahsia123", false},
        {"malformed: empty salt", "sha256i$1$$00", "x", false},
    };
}

// Each case runs as its own expectation, so one failure does not hide the others.
TEST(PasswordHashTest, VerifyByTheStorageRule)
{
    for (const PasswordCase& c : passwordCases())
        EXPECT_EQ(PasswordHash::verify(c.stored, c.typed), c.matches) << c.name;
}

// The login's procedure gives the stored value of the user's own row in his campus and faculty, as
// it is stored, for the client's check; it is never sent the typed password.
TEST(PasswordHashServerTest, TheLoginProcedureGivesTheStoredValueForTheClientToCheck)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto root = rootConnection(s.timetableDb);
    const int campus = 99, faculty = 98;
    // The rows of campus 99 in faculties 98 and 99 are deleted before and after the test, so a row
    // left by an earlier run cannot give a second PWTEST.
    root->executeNative(QStringLiteral("DELETE FROM Staff WHERE campus = %1 AND faculty IN (%2, %3)")
                            .arg(campus)
                            .arg(faculty)
                            .arg(faculty + 1));
    // Three rows: the user under test with no password, a namesake with the same Staff_Num in
    // faculty 99, and another user of faculty 98. The lookup must tell them apart by number,
    // campus and faculty.
    root->executeNative(
        QStringLiteral("INSERT INTO Staff (Staff_Num, Name, stfPwd, stfPrivilege, campus, faculty) "
                       "VALUES ('PWTEST', 'Password Test', NULL, 0, %1, %2), "
                       "('PWTEST', 'Namesake', 'plain', 0, %1, %3), "
                       "('PWOTHER', 'Other', 'plain', 0, %1, %2)")
            .arg(campus)
            .arg(faculty)
            .arg(faculty + 1));
    // The insert gives no Staff_ID, so the id is read back by number, campus and faculty.
    const int staffId =
        root->executeNative(
                QStringLiteral(
                    "SELECT Staff_ID FROM Staff WHERE Staff_Num = 'PWTEST' AND campus = %1 AND faculty = %2")
                    .arg(campus)
                    .arg(faculty))
            .field(0)
            .toInt();

    auto app = appConnection(s.timetableDb);
    for (const PasswordCase& c : passwordCases()) {
        // A null stored value is written as SQL NULL and any other through sqlText as a literal,
        // which lets the apostrophe and non-ASCII cases reach the column.
        root->executeNative(QStringLiteral("UPDATE Staff SET stfPwd = %1 WHERE Staff_ID = %2")
                                .arg(c.stored.isNull() ? QStringLiteral("NULL") : sqlText(c.stored))
                                .arg(staffId));
        // As the login sends it: user name, campus, faculty.
        RowSet rows =
            app->execute(QStringLiteral("GetLoginPasswordStaff 'pwtest' ,%1, %2").arg(campus).arg(faculty));
        // Exactly one row is expected, even though the name is sent as lower-case 'pwtest' while
        // the row holds 'PWTEST'.
        ASSERT_EQ(rows.recordCount(), 1) << c.name;
        EXPECT_EQ(rows.field(QStringLiteral("staff_id")).toInt(), staffId) << c.name;
        // A NULL column must come back as NULL and not as empty text, because verify treats a null
        // stored value as no password.
        EXPECT_EQ(rows.isNull(QStringLiteral("stfPwd")), c.stored.isNull()) << c.name;
        const QString stored =
            rows.isNull(QStringLiteral("stfPwd")) ? QString() : rows.text(QStringLiteral("stfPwd"));
        // The value must come back exactly as written, since the comparison happens only on the
        // client through verify.
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(PasswordHash::verify(stored, c.typed), c.matches) << c.name;
    }
    // Another faculty's namesake and another user of the faculty never answer for this one.
    RowSet unknown =
        app->execute(QStringLiteral("GetLoginPasswordStaff 'PWNONE' ,%1, %2").arg(campus).arg(faculty));
    EXPECT_TRUE(unknown.eof());
    RowSet namesake =
        app->execute(QStringLiteral("GetLoginPasswordStaff 'PWTEST' ,%1, %2").arg(campus).arg(faculty + 1));
    // The namesake in faculty 99 is found only when that faculty is asked for, and its id differs
    // from the user under test.
    ASSERT_EQ(namesake.recordCount(), 1);
    EXPECT_NE(namesake.field(QStringLiteral("staff_id")).toInt(), staffId);
    root->executeNative(QStringLiteral("DELETE FROM Staff WHERE campus = %1 AND faculty IN (%2, %3)")
                            .arg(campus)
                            .arg(faculty)
                            .arg(faculty + 1));
}

} // namespace
