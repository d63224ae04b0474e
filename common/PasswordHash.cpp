#include "common/PasswordHash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace
{

const QString kPrefix = QStringLiteral("sha256i$");
// Bounds the work a stored value can ask for; the same bound holds in the database's check.
constexpr int kMaxIterations = 1000000;

QString iterate(const QString& salt, const QString& password, int iterations)
{
    const QByteArray pwd = password.toUtf8();
    QByteArray h = salt.toUtf8();
    for (int i = 0; i < iterations; ++i)
        h = QCryptographicHash::hash(h + pwd, QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(h);
}

// Decimal digits only, 1 to 7 of them, value 1..kMaxIterations; 0 otherwise.
int parseIterations(const QString& text)
{
    if (text.isEmpty() || text.size() > 7)
        return 0;
    for (const QChar c : text)
        if (c < '0' || c > '9')
            return 0;
    const int value = text.toInt();
    return value >= 1 && value <= kMaxIterations ? value : 0;
}

// Equal texts, in a time that tells nothing of where they differ or how long either is: the
// digests of both are compared in full.
bool sameText(const QString& a, const QString& b)
{
    const QByteArray x = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray y = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    unsigned char difference = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        difference |= static_cast<unsigned char>(x[i] ^ y[i]);
    return difference == 0;
}

} // namespace

QString PasswordHash::make(const QString& password)
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt = QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
    return make(password, QString::fromLatin1(salt), kIterations);
}

QString PasswordHash::make(const QString& password, const QString& salt, int iterations)
{
    return kPrefix + QString::number(iterations) + '$' + salt + '$' + iterate(salt, password, iterations);
}

bool PasswordHash::isHash(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

bool PasswordHash::verify(const QString& stored, const QString& password)
{
    if (stored.isNull()) // no password set (NULL)
        return false;
    if (!isHash(stored))
        return sameText(stored, password);
    const QStringList fields = stored.mid(kPrefix.size()).split('$');
    if (fields.size() != 3)
        return false;
    const int iterations = parseIterations(fields[0]);
    const QString& salt = fields[1];
    if (iterations == 0 || salt.isEmpty())
        return false;
    return sameText(iterate(salt, password, iterations), fields[2]);
}
