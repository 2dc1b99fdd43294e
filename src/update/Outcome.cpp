/*
 * Turns the outcome of an update step into words. text() picks the user's sentence by problem and,
 * for some problems, puts the detail on a second line; logText() builds on it and adds the
 * system's own message. Keeping the two apart means technical words reach the log without
 * appearing in a window.
 */
#include "update/Outcome.h"

namespace upd {

QString Outcome::text() const
{
    // Adds the line break only when there is a detail, so a problem reported without one shows no
    // empty second line.
    const auto with = [this](const QString& text) {
        return detail.isEmpty() ? text : text + QStringLiteral("\n") + detail;
    };
    // There is no default label, so a compiler can warn when a new Problem has no text here; the
    // return after the switch serves values outside the enum.
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::NoAddress:
        return QStringLiteral("Güncelleme adresi ayarlanmamış. Adresi \"Ayarlar\" penceresinin \"Güncelleme\" "
                              "sayfasına yazınız; adresi programı size veren firma bildirir.");
    case Problem::NotHttps:
        return with(QStringLiteral("Güncelleme adresi güvenli değil: yalnızca https:// ile başlayan adreslerden "
                                   "indirilir."));
    case Problem::Timeout:
        return with(QStringLiteral("Sunucu zamanında yanıt vermedi."));
    case Problem::Certificate:
        return with(QStringLiteral("Sunucunun güvenlik sertifikası doğrulanamadı; bağlantı kesildi."));
    case Problem::Network:
        return with(QStringLiteral("Sunucuya bağlanılamadı."));
    case Problem::HttpStatus:
        return with(QStringLiteral("Sunucu istenen dosyayı vermedi."));
    case Problem::TooLarge:
        return with(QStringLiteral("Sunucudan beklenenden büyük bir dosya geldi."));
    case Problem::Write:
        return with(QStringLiteral("İndirilen dosya diske yazılamadı. Disk dolu ya da yazmaya kapalı olabilir."));
    case Problem::NoSpace:
        return with(QStringLiteral("Diskte güncelleme için yeterli boş yer yok."));
    case Problem::Cancelled:
        return QStringLiteral("İndirme iptal edildi.");
    case Problem::MissingSignature:
        // Like the other texts returned without with(), this one drops detail from both window and
        // log; anything worth keeping belongs in technical.
        return QStringLiteral("Güncelleme bilgisinin imzası bulunamadı; hiçbir dosya yüklenmedi.");
    case Problem::BadSignature:
        return QStringLiteral("Güncelleme bilgisinin imzası doğrulanamadı; hiçbir dosya yüklenmedi.");
    case Problem::BadManifest:
        return QStringLiteral("Güncelleme bilgisi okunamadı.");
    case Problem::WrongProgram:
        return QStringLiteral("Güncelleme bilgisi bu programa ait değil.");
    case Problem::UnsafeName:
        return with(QStringLiteral("Güncelleme bilgisi izin verilmeyen bir dosya adı içeriyor; hiçbir dosya "
                                   "yüklenmedi."));
    case Problem::NotNewer:
        return QStringLiteral("Yeni sürümü yok. Uygulama güncel.");
    case Problem::SizeMismatch:
        return with(QStringLiteral("İndirilen dosyanın boyutu beklenenden farklı."));
    case Problem::Truncated:
        return with(QStringLiteral("İndirme yarıda kesildi."));
    case Problem::HashMismatch:
        return with(QStringLiteral("İndirilen dosya doğrulanamadı: içeriği imzalı bilgiyle uyuşmuyor."));
    case Problem::SwapFailed:
        return with(QStringLiteral("Yeni dosyalar yerine konamadı; önceki sürüm yerinde bırakıldı."));
    }
    return QString();
}

// A Write problem from Fetcher has no detail but carries the device's error string, so the log
// gets the Turkish sentence followed by that string in brackets.
QString Outcome::logText() const
{
    return technical.isEmpty() ? text() : text() + QStringLiteral(" [") + technical + QLatin1Char(']');
}

} // namespace upd
