#pragma once

#include <QString>

namespace kv::password {

// The program password is kept only as a salted, slow hash (Argon2 through libsodium).
// Its surrounding blanks never count: they are trimmed before hashing, and a plain value
// from an older file is trimmed before comparing. The typed text is compared as typed.

// How much work one hash costs. The program hashes at Interactive (libsodium's interactive
// limits); test programs, which hash hundreds of times, choose Least. Both take the same
// path, and a hash records its cost, so matches() checks a hash of either.
enum class Cost { Interactive, Least };
void setCost(Cost cost);

// The hash of the trimmed text; empty when hashing failed (out of memory).
QString hash(const QString& plain);

// True for a value written by hash(); anything else is an older file's plain text.
bool isHash(const QString& stored);

// Whether the typed text is the stored password: against a hash, or, for an older file's
// plain value, against that value without its surrounding blanks.
bool matches(const QString& stored, const QString& typed);

// Compares two secrets in time that does not depend on where they differ.
bool sameSecret(const QString& a, const QString& b);

// The letters of codes meant to be written down and typed back: digits and capitals
// without the look-alikes 0/O and 1/I, and no letter that Turkish upper-casing changes.
inline constexpr char CodeAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// A random code of groups of CodeAlphabet letters joined by "-" (5 bits a letter).
QString randomCode(int groups, int groupLength);

// A typed code as it is compared: capitals, without blanks and dashes.
QString codeLetters(const QString& typed);

} // namespace kv::password
