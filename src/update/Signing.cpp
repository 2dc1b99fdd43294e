/*
 * Wraps libsodium for the update's Ed25519 signatures and SHA-256 digests. Every public function
 * goes through ready() first, so callers need no separate start-up call. Failure shows as an
 * unfilled or empty result, or as false, which callers have to check for.
 */
#include "update/Signing.h"

#include <QFile>
#include <sodium.h>

namespace upd::signing {

namespace {

const unsigned char* bytes(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

QString hex(const unsigned char* digest)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), crypto_hash_sha256_BYTES).toHex());
}

} // namespace

// sodium_init() returns 0 the first time, 1 when already initialised and -1 on failure, so
// repeated calls are fine.
bool ready()
{
    return sodium_init() >= 0;
}

KeyPair generate()
{
    KeyPair pair;
    if (!ready()) return pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

// A secret key of the wrong length gives an empty signature.
QByteArray sign(const QByteArray& message, const QByteArray& secretKey)
{
    if (!ready() || secretKey.size() != crypto_sign_SECRETKEYBYTES) return QByteArray();
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytes(message),
                         static_cast<unsigned long long>(message.size()), bytes(secretKey));
    return signature;
}

bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey)
{
    // libsodium receives bare pointers without these lengths, so a short signature or key would be
    // read past its end.
    if (!ready() || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(bytes(signature), bytes(message),
                                       static_cast<unsigned long long>(message.size()), bytes(publicKey)) == 0;
}

QString fileSha256(const QString& path)
{
    QFile file(path);
    if (!ready() || !file.open(QIODevice::ReadOnly)) return QString();
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    // Hashes in pieces of 65536 bytes to keep memory use small: 150000 bytes go in as 65536, 65536
    // and 18928.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        // Without this a read error could yield a digest of only part of the file, or keep the
        // loop turning.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError) return QString();
        crypto_hash_sha256_update(&state, bytes(chunk), static_cast<unsigned long long>(chunk.size()));
    }
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return hex(digest);
}

QString sha256(const QByteArray& data)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    if (!ready()) return QString();
    crypto_hash_sha256(digest, bytes(data), static_cast<unsigned long long>(data.size()));
    return hex(digest);
}

} // namespace upd::signing
