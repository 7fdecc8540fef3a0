/*
 * Turns a password into one text with scheme, round count, salt and hash, and checks an entry by
 * rebuilding that text from the stored salt and rounds and comparing the two. Since the rounds
 * travel with the hash, a new value of iterations leaves passwords stored earlier usable.
 */
#include "core/parameters/passwordhash.h"

#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <array>

namespace {

constexpr char scheme[] = "pbkdf2-sha256";
constexpr int hashLength = 32;
// A login is checked on the thread that runs the cycle, so it may take only a moment.
constexpr int iterations = 20000;
// A stored count above this fails the check before any hashing, which bounds the time one check
// can take.
constexpr int mostIterations = 1000000;

QByteArray storedForm(const QString& password, const QByteArray& salt, int rounds)
{
    const QByteArray hash =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, hashLength);
    return QByteArrayList{scheme, QByteArray::number(rounds), salt.toBase64(), hash.toBase64()}.join('$');
}

bool equalInConstantTime(const QByteArray& left, const QByteArray& right)
{
    if (left.size() != right.size())
        return false;
    int difference = 0;
    // Goes on after a difference, so the time taken does not show where the first one lies.
    for (int index = 0; index < left.size(); ++index)
        difference |= left[index] ^ right[index];
    return difference == 0;
}

} // namespace

QByteArray hashPassword(const QString& password)
{
    std::array<quint32, 4> salt{};
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return storedForm(password, QByteArray(reinterpret_cast<const char*>(salt.data()), sizeof salt), iterations);
}

bool isPasswordHash(const QByteArray& stored)
{
    const QByteArrayList fields = stored.split('$');
    return fields.size() == 4 && fields[0] == scheme;
}

bool matchesPasswordHash(const QString& entered, const QByteArray& stored)
{
    if (!isPasswordHash(stored))
        return false;
    const QByteArrayList fields = stored.split('$');
    // Text that is not a number gives 0, which the next test refuses.
    const int rounds = fields[1].toInt();
    return rounds > 0 && rounds <= mostIterations &&
           equalInConstantTime(storedForm(entered, QByteArray::fromBase64(fields[2]), rounds), stored);
}
