#include "cheques/report/NoteForm.h"

#include "base/format/RunFormats.h"
#include "cheques/papers/AmountInWords.h"
#include "cheques/papers/Note.h"
#include "core/report/Document.h"
#include "core/report/TextMeasure.h"

#include <QLocale>
#include <QRegularExpression>

namespace kv {

using namespace report;

namespace {

constexpr double wordsPt = 11;
constexpr double wordsFloor = 8; // still read easily on the printed note

struct FittedWords {
    QString text; // lines joined with '\n'
    double pointSize = wordsPt;
};

// The amount in words always prints whole: on one line in the largest type from 11 pt down
// to 8 pt that holds it, else in 8 pt over as many lines as it needs, each broken after a
// whole number word (…YÜZ, …BİN, …MİLYON) or at a blank, never inside a word.
FittedWords fitWords(const QString& words, double widthMm)
{
    TextStyle style;
    style.bold = true;
    const double room = widthMm - 2 * TextPadding;
    for (double size = wordsPt; size >= wordsFloor; size -= 0.5) {
        style.pointSize = size;
        if (textWidth(style, words) <= room) return {words, size};
    }
    style.pointSize = wordsFloor;
    static const QRegularExpression joint(QStringLiteral("(?<=YÜZ|BİN|MİLYON|MİLYAR|TRİLYON| )"));
    QStringList lines {QString()};
    QStringList pieces = words.split(joint, Qt::SkipEmptyParts);
    // The closing mark stays with the last word.
    if (pieces.size() > 1 && pieces.last().trimmed() == QStringLiteral("#")) {
        const QString mark = pieces.takeLast();
        pieces.last() += mark;
    }
    for (const QString& piece : pieces) {
        if (!lines.last().isEmpty() && textWidth(style, (lines.last() + piece).trimmed()) > room) lines << QString();
        lines.last() += piece;
    }
    for (QString& line : lines) line = line.trimmed();
    return {lines.join(QLatin1Char('\n')), wordsFloor};
}

} // namespace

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
    // Top and bottom margins of 5 mm leave long filled values room to take a second line.
    Report report(PageSetup::custom(210, 114).margins(10, 5, 10, 5));
    report.setTitle(QStringLiteral("Senet")).setExportName(QStringLiteral("senet"));
    Band& form = report.band(BandKind::Title);
    // One line of 11 pt: a value that wraps adds its lines below it and no more.
    constexpr double rowHeight = 4.6;
    const auto fixed = [](const QString& t, double x, double y, double w) {
        return text(t).at(x, y, w, rowHeight).pointSize(11);
    };
    // A long filled value takes a smaller type and, at the smallest, more lines.
    const auto filled = [](const QString& t, double x, double y, double w) {
        return text(t).at(x, y, w, rowHeight).pointSize(11).bold().shrink(6).wrap();
    };

    // 1-2: the heads and the values under them
    form.add(fixed(QStringLiteral("Ödeme Günü"), 0, 0, 45).bold().underline());
    form.add(fixed(QStringLiteral("Türk Lirası/Kuruş"), 60, 0, 80).bold().underline().center());
    form.add(fixed(QStringLiteral("No"), 150, 0, 40).bold().underline().center());
    form.add(filled(f.odemeGunu, 0, 5, 45));
    form.add(filled(f.tutar, 60, 5, 80).center());
    form.add(filled(f.no, 150, 5, 40).center());
    // 3
    form.add(fixed(QStringLiteral("İş bu emre muharrer senedim"), 0, 11, 72));
    form.add(fixed(QStringLiteral("mukabilinde"), 72, 11, 30));
    form.add(filled(f.uzunTarih, 102, 11, 50).center());
    form.add(fixed(QStringLiteral("tarihinde"), 153, 11, 30));
    // 4
    form.add(fixed(QStringLiteral("Sayın"), 0, 17, 14));
    form.add(filled(f.alacakli, 14, 17, 104));
    form.add(fixed(QStringLiteral("veya emrühavale"), 119, 17, 44));
    form.add(hline(164, 21.5, 26));
    // 5: the amount in words, whole, smaller or over more lines when it is long
    form.add(fixed(QStringLiteral("yukarıda yazılı yalnız"), 0, 23, 48));
    const FittedWords words = fitWords(f.tutarYazi, 108);
    form.add(text(words.text).at(48, 23, 108, rowHeight).pointSize(words.pointSize).bold().center().wrap());
    form.add(fixed(QStringLiteral("ödeyeceği"), 156, 23, 28));
    form.add(hline(184, 27.5, 6));
    // 6-8
    form.add(fixed(QStringLiteral("Bedeli"), 0, 29, 15));
    form.add(hline(15, 33.5, 13));
    form.add(fixed(QStringLiteral("ahzolunmuştur. İşbu bono vadesinde ödenmediği takdirde, müteakip"), 29, 29, 161));
    form.add(fixed(QStringLiteral("bonolarında muacceliyet kesbedeceğini ihtilaf vukuunda"), 0, 35, 120));
    form.add(filled(f.mahkeme, 121, 35, 69));
    form.add(fixed(QStringLiteral("mahkemelerinin selahiyetini şimdiden kabul eyleri"), 0, 41, 110));
    form.add(hline(111, 45.5, 20));
    // 9
    form.add(fixed(QStringLiteral("Ödeyecek"), 0, 47, 30).bold().underline());
    form.add(fixed(QStringLiteral("Düzenleme Tarihi :"), 110, 47, 42).right());
    form.add(filled(f.duzenlemeTarihi, 153, 47, 37));
    // 10-14: the debtor and the guarantor
    const auto line = [&](const QString& label, const QString& value, double y, double width = 149) {
        form.add(fixed(label, 0, y, 36));
        form.add(fixed(QStringLiteral(" : "), 36, y, 5));
        form.add(filled(value, 41, y, width));
    };
    line(QStringLiteral("T.C. Kimlik No"), f.borcluTc, 52.5);
    line(QStringLiteral("İsim"), f.borcluAdi, 57.5);
    line(QStringLiteral("Adres"), f.borcluAdresi, 62.5);
    line(QStringLiteral("Vergi Dairesi"), f.borcluVergiD, 67.5, 97);
    form.add(fixed(QStringLiteral("No"), 140, 67.5, 8));
    form.add(fixed(QStringLiteral(" : "), 148, 67.5, 5));
    form.add(filled(f.borcluVergiN, 153, 67.5, 37));
    line(QStringLiteral("Kefil"), f.kefilAdi, 72.5);
    form.setHeight(78);
    return report;
}

} // namespace kv
