#pragma once

#include "core/report/Report.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kv {

struct Note;

// The filled fields of the printed note (bono).
struct NoteFormFields {
    QString tutarYazi; // "#BİNBEŞYÜZ.TÜRKLİRASI / ELLİ.KURUŞ #"
    QString odemeGunu; // dd.MM.yyyy
    QString tutar; // "#1.500,50 ₺#"
    QString no;
    QString uzunTarih; // "31 Ocak 2026"
    QString alacakli;
    QString mahkeme;
    QString borcluTc;
    QString borcluAdi;
    QString borcluAdresi;
    QString borcluVergiD;
    QString borcluVergiN;
    QString kefilAdi;
    QString duzenlemeTarihi;
};

// The long due date: two-digit day, the Turkish month name, four-digit year.
QString longDate(const QDate& date);

// The note's fields as the form prints them; nothing when its amount has no written form.
std::optional<NoteFormFields> noteFormFields(const Note& note);

// The note form: 210 by 114 mm, margins 10 mm at the sides and 5 mm above and below, one page.
report::Report noteFormReport(const NoteFormFields& fields);

} // namespace kv
