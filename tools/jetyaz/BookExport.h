#pragma once

#include <QString>

namespace kv::db {
class Database;
}

namespace kv::jet {

// Writes the books of a Karvola data file in their Access (Jet 4) form: every table of the
// books the file has, with the columns it has, as Access typed them. A column whose values
// Access could not have typed so (an amount kept as text, a date that is no date) becomes a
// text column, as in a file where someone typed them by hand.
void writeBooks(db::Database& source, const QString& target, const QString& password);

} // namespace kv::jet
