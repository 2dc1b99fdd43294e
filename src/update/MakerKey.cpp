#include "update/Signing.h"

namespace upd {

QByteArray makerPublicKey()
{
    // The public half of the maker's Ed25519 key (made with karvola_imza anahtar). The secret
    // half stays with the maker, outside the source tree.
    return QByteArray::fromBase64(QByteArrayLiteral("iS9RzKP5jLfBVOyXQtRVsBoRkrBPikGk/pc/BOGpUkM="));
}

} // namespace upd
