#pragma once

#include <QString>

namespace kv::crashloop {

// The books the loop works on: customers, stock products with plenty on hand, and automatic
// cash-book income on. Written once into a fresh copy of the empty data file.
constexpr int customers = 6;
constexpr int products = 4;
constexpr double startingStock = 1000000;
QString productName(int i);
QString serviceName();
void prepareBooks(const QString& dataFile, const QString& password);

// Writes without end through the program's own classes: sales with stock, services,
// collections with their cash-book rows, corrections of both, deletions, line items in and
// out, debts set from their items, and recomputes. Returns only on a failure to open.
int work(const QString& dataFile, const QString& password, unsigned seed);

} // namespace kv::crashloop
