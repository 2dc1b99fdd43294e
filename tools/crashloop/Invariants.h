#pragma once

#include <QStringList>

namespace kv::crashloop {

// What a check after a kill found.
struct Findings {
    bool hotJournal = false; // the kill fell inside a transaction
    int flaggedCustomers = 0; // balances left for the next load to recompute
    QStringList faults; // broken invariants; empty when the books are sound
};

// Opens the data file as the program's next start would (rolling back an unfinished
// transaction), then checks every invariant of the books: the file's integrity, each
// trusted customer's running balances, stock against the sales and line items that took
// it, and the cash book against the collections.
Findings checkBooks(const QString& dataFile, const QString& password);

} // namespace kv::crashloop
