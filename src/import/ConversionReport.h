#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kv::import {

// What a conversion brought over, table by table, and every row it changed or left out.
struct ConversionReport {
    struct Table {
        QString name;
        qint64 inOld = 0; // rows of the old file
        qint64 brought = 0; // rows written into the new file
        qint64 skipped = 0; // rows left out (each listed below)
    };
    struct Entry {
        QString table;
        QString key; // the row's number in the old file, or empty
        QString reason;
    };

    int oldVersion = 0;
    std::vector<Table> tables;
    std::vector<Entry> skipped; // rows not brought over, with why
    std::vector<Entry> mended; // rows brought over in a sound form, with what changed
    QStringList notes; // what holds for the whole file
    QString keptCopy; // the earlier data file, kept under this name

    Table& table(const QString& name);
    qint64 broughtTotal() const;
    // The summary for the user, in Turkish; at most listLimit rows of each list.
    QString text(int listLimit = 50) const;
};

} // namespace kv::import
