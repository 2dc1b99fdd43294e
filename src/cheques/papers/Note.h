#pragma once

#include "base/format/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv::db {
class Database;
class Dataset;
} // namespace kv::db

namespace kv {

// One tblsenet row: a promissory note.
struct Note {
    qint64 kimlik = 0; // 0 until stored
    QString senetTuru; // "Alınan" or "Verilen"
    QString alacakli;
    QString borcluAdi;
    QDate odemeTarihi; // the due date
    Money tutar;
    QString durumu;
    QDate duzenlemeTarihi; // the date of issue
    QString senetNo;
    QString mahkeme;
    QString borcluAdresi;
    QString borcluTc;
    QString borcluVergiD;
    QString borcluVergiN;
    QString kefilAdi;
    QString kefilTc;
    QString cep;

    bool isReceived() const { return senetTuru.trimmed() != QStringLiteral("Verilen"); }

    // "Ödenmedi", "Ödendi", "Avukata Verildi": the entry window's states, the first preselected.
    static QStringList states();
    // What a collection or payment gets when this note is picked: "dd.MM.yyyy Ödeme Tarihli Senet".
    QString pickText() const;
};

Note noteAt(const db::Dataset& rows);

// A series of count notes from one entry: numbered "1" to count, the first due on the
// entry's date and each next one calendar month after the one before (a day the month
// lacks becomes its last day, and the later notes keep the shortened day).
std::vector<Note> noteSeries(const Note& note, int count);

// Writing notes. Every write is one transaction.
class NoteStore {
public:
    static constexpr int maxSeries = 100;

    explicit NoteStore(db::Database& db) : db_(db) { }

    qint64 add(const Note& note);
    // All the notes or none; returns their keys in order.
    std::vector<qint64> addAll(const std::vector<Note>& notes);
    // Rewrites every field of the row; false when the row is gone.
    bool update(qint64 kimlik, const Note& note);
    Note read(qint64 kimlik);

private:
    qint64 insert(const Note& note);
    db::Database& db_;
};

} // namespace kv
