#include "import/JetHeader.h"

#include <QtEndian>
#include <cstring>
#include <utility>

namespace kv::import {

void applyHeaderCipher(QByteArray& bytes, int from, int length)
{
    static const unsigned char key[] = {0xC7, 0xDA, 0x39, 0x6B};
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        bytes[from + n] = static_cast<char>(static_cast<unsigned char>(bytes[from + n]) ^ s[(s[i] + s[j]) & 0xff]);
    }
}

JetHeader JetHeader::read(const QByteArray& firstPage)
{
    JetHeader h;
    if (firstPage.size() < 2048 || qFromLittleEndian<quint32>(firstPage.constData()) != 0x100) return h;
    const QByteArray engine = firstPage.mid(4, 15);
    if (engine == "Standard ACE DB") {
        h.format = Format::Ace;
        return h;
    }
    if (engine != "Standard Jet DB") return h;
    const quint32 version = qFromLittleEndian<quint32>(firstPage.constData() + 0x14);
    if (version > 1) {
        h.format = Format::Ace;
        return h;
    }
    h.format = version == 0 ? Format::Jet3 : Format::Jet4;
    QByteArray page = firstPage;
    applyHeaderCipher(page, 0x18, h.format == Format::Jet3 ? 126 : 128);
    h.pageKey = qFromLittleEndian<quint32>(page.constData() + 0x3E);
    if (h.format == Format::Jet3) {
        // Single-byte text in the Turkish code page.
        QByteArray raw = page.mid(0x42, 20);
        const qsizetype end = raw.indexOf('\0');
        if (end >= 0) raw.truncate(end);
        h.password = QString::fromLatin1(raw);
        return h;
    }
    // Jet 4 masks the UCS-2 password with the whole days of the file's creation date.
    double created = 0;
    const quint64 bits = qFromLittleEndian<quint64>(page.constData() + 0x72);
    std::memcpy(&created, &bits, sizeof created);
    unsigned char mask[4] = {0, 0, 0, 0};
    if (created > -2147483648.0 && created < 2147483648.0) qToLittleEndian<qint32>(static_cast<qint32>(created), mask);
    for (int i = 0; i < 20; ++i) {
        const int at = 0x42 + 2 * i;
        const auto lo = static_cast<unsigned char>(page[at] ^ mask[(2 * i) % 4]);
        const auto hi = static_cast<unsigned char>(page[at + 1] ^ mask[(2 * i + 1) % 4]);
        const char16_t unit = static_cast<char16_t>(lo | (hi << 8));
        if (unit == 0) break;
        h.password.append(QChar(unit));
    }
    return h;
}

} // namespace kv::import
