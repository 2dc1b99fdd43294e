#pragma once

#include <QString>

namespace kv::db {

// The longest text a search box takes: the widest text column any search reads. A longer
// text could never match, and tens of thousands of characters pasted into a box would be
// more than the engine takes as a pattern.
inline constexpr int searchTextLimit = 255;

// "Like" tests on text a user typed: the text is taken literally ("%" and "_" match
// themselves) and reaches the statement only as a bound value.
//     where += likeTest("Adi", "prm_adi");   params["prm_adi"] = likeStartingWith(typed);
QString likeTest(const QString& expression, const QString& param);
// The bound value of a test for text that begins with typed.
QString likeStartingWith(const QString& typed);
// The bound value of a test for text that contains typed.
QString likeContaining(const QString& typed);

} // namespace kv::db
