#include "base/db/TurkishCollation.h"

#include "base/format/TurkishText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace kv {

namespace {

constexpr char16_t alphabet[] = u"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";
constexpr char32_t letterBase = 0x110000; // past every code point

// Letters by their place in the alphabet, whatever their case; everything else by code
// point (spaces, punctuation and digits before the letters, other scripts after them).
char32_t weight(char32_t c)
{
    static const std::array<char32_t, 0x180> table = [] {
        std::array<char32_t, 0x180> t {};
        for (char32_t i = 0; i < t.size(); ++i) {
            const QChar upper = turkishUpper(QChar(static_cast<char16_t>(i)));
            char32_t w = i < u'A' ? i : letterBase + 0x100 + i;
            for (size_t k = 0; alphabet[k]; ++k)
                if (upper == QChar(alphabet[k])) w = letterBase + static_cast<char32_t>(k);
            t[i] = w;
        }
        return t;
    }();
    return c < table.size() ? table[c] : letterBase + 0x100 + c;
}

// One code point of UTF-8 text, moving p on.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char b = *p++;
    if (b < 0x80) return b;
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t c = b & (0x3F >> more);
    for (; more > 0 && p < end; --more) c = (c << 6) | (*p++ & 0x3F);
    return c;
}

int compareUtf8(void*, int lengthA, const void* textA, int lengthB, const void* textB)
{
    const auto* a = static_cast<const unsigned char*>(textA);
    const auto* b = static_cast<const unsigned char*>(textB);
    // Many customers share a name; equal texts and equal leading letters need no weights.
    if (lengthA == lengthB && std::memcmp(a, b, static_cast<size_t>(lengthA)) == 0) return 0;
    const unsigned char *pa = a, *pb = b, *endA = a + lengthA, *endB = b + lengthB;
    while (pa < endA && pb < endB) {
        if (*pa == *pb && *pa < 0x80) {
            ++pa;
            ++pb;
            continue;
        }
        const char32_t wa = weight(nextCodePoint(pa, endA));
        const char32_t wb = weight(nextCodePoint(pb, endB));
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (pa < endA) return 1;
    if (pb < endB) return -1;
    // Same letters: the stored text decides, so that the order is total.
    const int common = std::min(lengthA, lengthB);
    const int c = std::memcmp(a, b, static_cast<size_t>(common));
    if (c != 0) return c;
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

} // namespace

int compareTurkish(const char* a, int lengthA, const char* b, int lengthB)
{
    return compareUtf8(nullptr, lengthA, a, lengthB, b);
}

bool registerTurkishCollation(sqlite3* handle)
{
    const QByteArray name = turkishCollation.toUtf8();
    return sqlite3_create_collation_v2(handle, name.constData(), SQLITE_UTF8, nullptr, compareUtf8, nullptr) ==
           SQLITE_OK;
}

} // namespace kv
