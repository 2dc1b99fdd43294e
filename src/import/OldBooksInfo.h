#pragma once

#include <QDate>
#include <QString>
#include <atomic>
#include <vector>

namespace kv::import {

class JetBooks;

// What an old file holds, shown before it is converted.
struct OldBooksInfo {
    struct TableRows {
        QString name;
        qint64 rows = 0;
    };
    int version = 0;
    std::vector<TableRows> tables; // the tables of the books the file has
    QDate first, last; // the dates of the account, supplier and cash rows

    QString text() const;
};

// Reads it, checking first that the file holds the old program's books. Throws ImportError.
// The dates need a walk over the dated tables; stop ends it early (the range then unknown).
OldBooksInfo inspectBooks(JetBooks& old, const std::atomic<bool>* stop = nullptr);

} // namespace kv::import
