#pragma once

#include <QByteArray>
#include <QString>

namespace kv::import {

// The first page of an Access (Jet) file: its format and its database password.
struct JetHeader {
    enum class Format { NotJet, Jet3, Jet4, Ace };
    Format format = Format::NotJet;
    QString password; // empty when the file has none
    quint32 pageKey = 0; // not zero when the pages are encrypted

    // Reads the header from the first bytes of a file (at least 2 KB of them).
    static JetHeader read(const QByteArray& firstPage);
    // The password the old program set on its data file.
    static constexpr const char* OldDefaultPassword = "3917260";
};

// The fixed RC4 key that hides part of every Jet header: applying it twice gives the bytes
// back, so it both reads and writes a header.
void applyHeaderCipher(QByteArray& page, int from, int length);

} // namespace kv::import
