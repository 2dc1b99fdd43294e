#include "report/NoteForm.h"

#include "format/RunFormats.h"
#include "papers/AmountInWords.h"
#include "papers/Note.h"

#include <QLocale>

namespace kv {

using namespace report;

QString longDate(const QDate& date)
{
    if (!date.isValid()) return QString();
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, QStringLiteral("dd MMMM yyyy"));
}

std::optional<NoteFormFields> noteFormFields(const Note& note)
{
    const std::optional<AmountWords> words = amountInWords(note.tutar);
    if (!words) return std::nullopt;
    const QString hash = QStringLiteral("#");
    NoteFormFields f;
    f.tutarYazi = hash + words->full() + hash;
    f.odemeGunu = formatDate(note.odemeTarihi);
    f.tutar = hash + note.tutar.format() + hash;
    f.no = note.senetNo;
    f.uzunTarih = longDate(note.odemeTarihi);
    f.alacakli = note.alacakli;
    f.mahkeme = note.mahkeme;
    f.borcluTc = note.borcluTc;
    f.borcluAdi = note.borcluAdi;
    f.borcluAdresi = note.borcluAdresi;
    f.borcluVergiD = note.borcluVergiD;
    f.borcluVergiN = note.borcluVergiN;
    f.kefilAdi = note.kefilAdi;
    f.duzenlemeTarihi = formatDate(note.duzenlemeTarihi);
    return f;
}

Report noteFormReport(const NoteFormFields& f)
{
    Report report(PageSetup::custom(210, 114).margins(10));
    report.setTitle(QStringLiteral("Senet")).setExportName(QStringLiteral("senet"));
    Band& form = report.band(BandKind::Title);
    const auto fixed = [](const QString& t, double x, double y, double w) {
        return text(t).at(x, y, w, 5.5).pointSize(12);
    };
    const auto filled = [](const QString& t, double x, double y, double w) {
        return text(t).at(x, y, w, 5.5).pointSize(11).bold();
    };

    // 1-2: the heads and the values under them
    form.add(fixed(QStringLiteral("Ödeme Günü"), 0, 0, 45).bold().underline());
    form.add(fixed(QStringLiteral("Türk Lirası/Kuruş"), 60, 0, 80).bold().underline().center());
    form.add(fixed(QStringLiteral("No"), 150, 0, 40).bold().underline().center());
    form.add(filled(f.odemeGunu, 0, 6, 45));
    form.add(filled(f.tutar, 60, 6, 80).center());
    form.add(filled(f.no, 150, 6, 40).center());
    // 3
    form.add(fixed(QStringLiteral("İş bu emre muharrer senedim"), 0, 15, 72));
    form.add(fixed(QStringLiteral("mukabilinde"), 72, 15, 30));
    form.add(filled(f.uzunTarih, 102, 15, 50).center());
    form.add(fixed(QStringLiteral("tarihinde"), 153, 15, 30));
    // 4
    form.add(fixed(QStringLiteral("Sayın"), 0, 22, 14));
    form.add(filled(f.alacakli, 14, 22, 104));
    form.add(fixed(QStringLiteral("veya emrühavale"), 119, 22, 44));
    form.add(hline(164, 26.5, 26));
    // 5: the amount in words takes a smaller type when it is long
    form.add(fixed(QStringLiteral("yukarıda yazılı yalnız"), 0, 29, 48));
    const double wordsPt = f.tutarYazi.size() > 44 ? (f.tutarYazi.size() > 62 ? 7 : 8.5) : 11;
    form.add(text(f.tutarYazi).at(48, 29, 108, 5.5).pointSize(wordsPt).bold().center());
    form.add(fixed(QStringLiteral("ödeyeceği"), 156, 29, 28));
    form.add(hline(184, 33.5, 6));
    // 6-8
    form.add(fixed(QStringLiteral("Bedeli"), 0, 36, 14));
    form.add(hline(14, 40.5, 14));
    form.add(fixed(QStringLiteral("ahzolunmuştur. İşbu bono vadesinde ödenmediği takdirde, müteakip"), 29, 36, 161));
    form.add(fixed(QStringLiteral("bonolarında muacceliyet kesbedeceğini ihtilaf vukuunda"), 0, 43, 120));
    form.add(filled(f.mahkeme, 121, 43, 69));
    form.add(fixed(QStringLiteral("mahkemelerinin selahiyetini şimdiden kabul eyleri"), 0, 50, 110));
    form.add(hline(111, 54.5, 20));
    // 9
    form.add(fixed(QStringLiteral("Ödeyecek"), 0, 57, 30).bold().underline());
    form.add(fixed(QStringLiteral("Düzenleme Tarihi :"), 110, 57, 42).right());
    form.add(filled(f.duzenlemeTarihi, 153, 57, 37));
    // 10-14: the debtor and the guarantor
    const auto line = [&](const QString& label, const QString& value, double y, double width = 149) {
        form.add(fixed(label, 0, y, 36));
        form.add(fixed(QStringLiteral(" : "), 36, y, 5));
        form.add(filled(value, 41, y, width));
    };
    line(QStringLiteral("T.C. Kimlik No"), f.borcluTc, 63);
    line(QStringLiteral("İsim"), f.borcluAdi, 68.5);
    line(QStringLiteral("Adres"), f.borcluAdresi, 74);
    line(QStringLiteral("Vergi Dairesi"), f.borcluVergiD, 79.5, 97);
    form.add(fixed(QStringLiteral("No"), 140, 79.5, 8));
    form.add(fixed(QStringLiteral(" : "), 148, 79.5, 5));
    form.add(filled(f.borcluVergiN, 153, 79.5, 37));
    line(QStringLiteral("Kefil"), f.kefilAdi, 85);
    form.setHeight(92);
    return report;
}

} // namespace kv
