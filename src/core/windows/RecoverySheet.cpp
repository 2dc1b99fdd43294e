/*
 * Builds a printable A4 sheet that shows the installation's database key and explains what it is
 * for. The sheet has two halves that are made apart and returned together: a layout of bands, and
 * a table of heading and text pairs. The key is written straight into the title band from the
 * settings, so a sheet shows the key that was in force when it was built. The detail band reaches
 * the table by field name only.
 */
#include "core/windows/RecoverySheet.h"

#include "base/install/InstallSettings.h"

#include <QDir>

namespace kv {

using namespace report;

namespace {

// These names tie the table's columns to the fields of the detail band. Both sides must use the
// same constants, or the band would ask for a column the table does not have.
const QString titleField = QStringLiteral("Baslik");
const QString textField = QStringLiteral("Metin");

// Gives one row for each paragraph, in reading order. The table has four rows, or five when the
// warning comes first.
std::shared_ptr<const ReportData> paragraphs(const InstallSettings& settings, const QString& programDir)
{
    // The order here fixes the order of values in each addRow() below: heading first, then text.
    auto rows = std::make_shared<TableData>(QStringList {titleField, textField});
    if (settings.usesDefaultKey())
        rows->addRow({QStringLiteral("UYARI"),
                      QStringLiteral("Bu kurulum hâlâ herkesçe bilinen ilk anahtarı kullanıyor: yedeklerinizi ele "
                                     "geçiren herkes açabilir. Program her açılışında kendine özel bir anahtara "
                                     "geçmeyi dener; geçemiyorsa program klasörüne ve karvola.ini dosyasına yazma "
                                     "izni olduğundan emin olunuz.")});
    // The folder is made absolute and given the platform's separators, so that the reader can find
    // it from paper: on Windows "C:/Prog" reads "C:\Prog".
    rows->addRow({QStringLiteral("Bu anahtar nedir?"),
                  QStringLiteral("Müşteri, hesap, iş emri, stok, kasa, tedarikçi, çek ve senet bilgilerinizin "
                                 "tümü Veri.mdb dosyasında bu anahtarla şifrelenmiş olarak saklanır. Anahtar, program "
                                 "klasöründeki karvola.ini dosyasında da yazılıdır: %1")
                          .arg(QDir::toNativeSeparators(QDir(programDir).absolutePath()))});
    rows->addRow({QStringLiteral("Yedekler için neden gerekli?"),
                  QStringLiteral("Günlük yedekler (.ydk) ve saklavan ile alınan yedekler de aynı anahtarla "
                                 "şifrelidir. Bilgisayar arızalanır, yeniden kurulur ya da karvola.ini kaybolursa "
                                 "yedeklerinizi bu anahtar olmadan hiçbir şekilde açamazsınız. saklavan, kurulumun "
                                 "anahtarıyla açılmayan bir yedeği geri yüklerken o yedeğin anahtarını sorar. "
                                 "Anahtar değişmeden önce alınmış yedekler o zamanki anahtarla (ilk kurulumlarda "
                                 "3917260) açılır.")});
    rows->addRow({QStringLiteral("Nasıl saklanmalı?"),
                  QStringLiteral("Bu sayfayı yazdırıp ya da anahtarı elle yazıp kilitli, güvenli bir yerde "
                                 "saklayınız. Anahtarı bilen biri yedeklerinizden birini ele geçirirse tüm "
                                 "bilgilerinizi okuyabilir: kimseyle paylaşmayınız, fotoğrafını ya da kopyasını "
                                 "bilgisayarda veya e-postada tutmayınız.")});
    rows->addRow({QStringLiteral("Program parolasını unutursanız"),
                  QStringLiteral("Giriş ekranında F12 tuşuna basıp parola kurtarma kodunu giriniz. Kodu da "
                                 "unuttuysanız kod yerine bu anahtarı girerek yeni bir parola belirleyebilirsiniz.")});
    return rows;
}

} // namespace

RecoverySheet recoverySheet(const InstallSettings& settings, const QString& programDir)
{
    // Equal margins of 20 leave 170 of A4's 210 mm for the content, and the full-width items take
    // their width from the page, so they follow a change of margins.
    Report r(PageSetup::a4Portrait().margins(20, 20, 20, 20));
    r.setTitle(QStringLiteral("Kurtarma Sayfası")).setExportName(QStringLiteral("kurtarmasayfasi"));
    const double width = r.page().contentWidth();
    r.band(BandKind::Title)
            .setHeight(52)
            .add(text(QStringLiteral("Karvola Kurtarma Sayfası")).at(0, 0, width, 10).pointSize(16).bold().center())
            .add(text(QStringLiteral("Veritabanı Anahtarı")).at(0, 16, width, 6).pointSize(11).bold())
            .add(text(settings.databasePassword()).at(0, 24, width, 14).pointSize(18).bold().center().frame(0.4))
            .add(text(QStringLiteral(
                              "Harf ve rakamları tireleriyle birlikte, olduğu gibi yazınız. Anahtarda 0, 1, I ve "
                              "O yoktur."))
                         .at(0, 40, width, 6)
                         .pointSize(9)
                         .italic());
    // The heading runs from 2 to 8 and the text from 8 to 14, which leaves 2 of the 16 as a gap
    // before the next paragraph.
    r.band(BandKind::Detail)
            .setHeight(16)
            .add(field(titleField).at(0, 2, width, 6).pointSize(11).bold())
            .add(field(textField).at(0, 8, width, 6).pointSize(10).wrap());
    r.band(BandKind::PageFooter).setHeight(6).add(hline(0, 0, width)).add(printDateTime().at(0, 1, 80, 4).pointSize(8));
    return {r, paragraphs(settings, programDir)};
}

} // namespace kv
