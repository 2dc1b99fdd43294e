/*
 * Hashes and checks passwords and makes recovery codes with libsodium. The functions that call the
 * library run ensureSodium() first, so callers need no set-up. matches() decides by the "$argon2"
 * prefix whether to verify a hash or compare plain text.
 */
#include "base/settings/PasswordHash.h"

#include <atomic>
#include <sodium.h>
#include <stdexcept>

namespace kv::password {

namespace {

void ensureSodium()
{
    // Initialised once, at the first call; sodium_init() returns 1 when the library was already
    // set up, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

const QString prefix = QStringLiteral("$argon2");

// Atomic, so that setCost() may be called while another thread is hashing.
std::atomic<Cost> currentCost {Cost::Interactive};

} // namespace

void setCost(Cost cost)
{
    currentCost = cost;
}

QString hash(const QString& plain)
{
    ensureSodium();
    const QByteArray bytes = plain.trimmed().toUtf8();
    const bool least = currentCost == Cost::Least;
    const unsigned long long ops = least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), ops, mem) != 0)
        return QString();
    // The output is zero-terminated ASCII that carries its own salt and limits, so matches() needs
    // nothing but this text.
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(prefix);
}

bool matches(const QString& stored, const QString& typed)
{
    if (!isHash(stored)) return sameSecret(stored.trimmed(), typed);
    ensureSodium();
    const QByteArray h = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) ==
           0;
}

bool sameSecret(const QString& a, const QString& b)
{
    ensureSodium();
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // sodium_memcmp needs equal lengths, so a different length is answered at once.
    if (x.size() != y.size()) return false;
    return sodium_memcmp(x.constData(), y.constData(), static_cast<size_t>(x.size())) == 0;
}

QString randomCode(int groups, int groupLength)
{
    ensureSodium();
    // One is taken off for the terminating zero, leaving 32 letters.
    constexpr auto letters = static_cast<uint32_t>(sizeof(CodeAlphabet) - 1);
    QString code;
    for (int g = 0; g < groups; ++g) {
        if (g > 0) code += QLatin1Char('-');
        // randombytes_uniform picks each letter with equal chance. Two groups of three give seven
        // characters, the dash included.
        for (int i = 0; i < groupLength; ++i) code += QLatin1Char(CodeAlphabet[randombytes_uniform(letters)]);
    }
    return code;
}

// Typed "ab-2 c" becomes "AB2C".
QString codeLetters(const QString& typed)
{
    QString letters;
    for (const QChar c : typed) {
        if (c.isSpace() || c == QLatin1Char('-')) continue;
        // Only ASCII letters are raised: a Turkish "i" must not become a letter of the code.
        letters += c.unicode() < 128 ? c.toUpper() : c;
    }
    return letters;
}

} // namespace kv::password
