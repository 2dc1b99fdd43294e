#pragma once

#include <QByteArray>
#include <QString>

namespace upd {

// Ed25519 signatures and SHA-256 digests through libsodium.
namespace signing {

constexpr int PublicKeyBytes = 32;
constexpr int SecretKeyBytes = 64;
constexpr int SignatureBytes = 64;

struct KeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};

// False only when libsodium cannot start.
bool ready();
KeyPair generate();
// The detached signature of message; empty when the key is not a secret key.
QByteArray sign(const QByteArray& message, const QByteArray& secretKey);
// True only for a signature of exactly these bytes by the holder of publicKey.
bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);

// The SHA-256 digest of a file's bytes as 64 lower-case hex digits; empty when it cannot be read.
QString fileSha256(const QString& path);
QString sha256(const QByteArray& bytes);

} // namespace signing

// The public half of the maker's key: only update information signed with its secret half
// is ever installed.
QByteArray makerPublicKey();

} // namespace upd
