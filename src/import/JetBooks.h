#pragma once

#include "import/JetHeader.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct S_MdbTableDef; // libmdb's table definition

namespace kv::import {

// One value of an old row, in the type the Access file gave it.
struct OldValue {
    enum class Kind { Null, Whole, Money, Real, Date, Text, YesNo };
    Kind kind = Kind::Null;
    qint64 whole = 0; // Whole; Money in ten-thousandths; YesNo 0 or 1
    double real = 0; // Real; Date as Jet keeps it (days since 30.12.1899)
    QString text;
    bool cut = false; // Text longer than the reader holds: only its beginning is here

    bool isNull() const { return kind == Kind::Null; }
};

// An Access (Jet 3 or Jet 4) file opened for reading through mdbtools' libmdb. Every check
// that can fail before a row is read runs in open(): a missing or huge file, a lock file
// beside it, a file that is not Access, the wrong database password, a catalog that cannot
// be read. A table whose rows are not all readable is reported when it is walked.
class JetBooks {
public:
    // The largest file an Access database can be.
    static constexpr qint64 MaxFileSize = qint64(2) * 1024 * 1024 * 1024;

    // Throws ImportError with the reason in Turkish.
    static std::unique_ptr<JetBooks> open(const QString& path, const QString& password);
    ~JetBooks();
    JetBooks(const JetBooks&) = delete;
    JetBooks& operator=(const JetBooks&) = delete;

    JetHeader::Format format() const { return format_; }
    const QString& path() const { return path_; }
    bool hasTable(const QString& table) const;
    // The table's column names as the file spells them; empty when there is no such table.
    QStringList columns(const QString& table);
    // The number of rows the table's definition counts.
    qint64 rowCount(const QString& table);

    // Reads every row of a table, giving the values of the named columns in that order (a
    // column the table lacks gives nulls). row returns false to stop. Throws ImportError when
    // the table cannot be read whole: its rows are then not to be trusted.
    void walk(const QString& table, const QStringList& columns,
              const std::function<bool(const std::vector<OldValue>&)>& row);

private:
    JetBooks() = default;
    // The table's definition with its usage maps checked first: the library follows them
    // without bounds.
    ::S_MdbTableDef* readTable(const QString& table);
    bool usageMapsSound(quint32 definitionPage);
    struct Handle;
    std::unique_ptr<Handle> handle_;
    QString path_;
    JetHeader::Format format_ = JetHeader::Format::NotJet;
    bool checkPages_ = true; // false for pages encrypted by Access, which the library decodes
};

} // namespace kv::import
