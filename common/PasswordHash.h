#pragma once

#include <QString>

// Stored form of a user's password (Staff.stfPwd): "sha256i$<iterations>$<salt>$<hash>", the salt
// 32 lowercase hex digits, the hash 64. Starting from h = salt, each iteration sets h to the
// lowercase hex SHA-256 of the UTF-8 bytes of h followed by the password. The client alone makes
// and checks these values: the typed password never goes to the server.
class PasswordHash
{
public:
    static constexpr int kIterations = 1000;

    // A new stored value for the password, with a fresh random salt.
    static QString make(const QString& password);
    // The stored value for the password with a given salt and iteration count.
    static QString make(const QString& password, const QString& salt, int iterations);

    // True when the password matches the stored value. A value not in the hash's form is a legacy
    // plain password and matches only the same text exactly; a malformed hash, or a null value (no
    // password), matches nothing. The comparison takes the same time wherever the texts differ.
    static bool verify(const QString& stored, const QString& password);

    static bool isHash(const QString& stored);
};
