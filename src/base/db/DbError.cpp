#include "base/db/DbError.h"

#include "base/log/ProgramLog.h"

#include <sqlite3.h>

namespace kv::db {

namespace {

const QString untouched = QStringLiteral("Kayıt yapılmadı, veri dosyası olduğu gibi kaldı.");

} // namespace

DbError::Reason DbError::reasonOf(int code, const QString& engineMessage)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Reason::Busy;
    case SQLITE_READONLY:
        return Reason::ReadOnly;
    case SQLITE_NOTADB:
        return Reason::NotADatabase;
    case SQLITE_CORRUPT:
        return Reason::Corrupt;
    case SQLITE_FULL:
        return Reason::Full;
    case SQLITE_CANTOPEN:
        return Reason::CannotOpen;
    case SQLITE_INTERRUPT:
        return Reason::Interrupted;
    case SQLITE_IOERR:
        return Reason::IoError;
    case SQLITE_TOOBIG:
        return Reason::TooBig;
    case SQLITE_CONSTRAINT:
        return Reason::Constraint;
    case SQLITE_NOMEM:
        return Reason::NoMemory;
    default:
        break;
    }
    // These two come with the generic code; only the words tell them apart.
    if (engineMessage.contains(QLatin1String("integer overflow"))) return Reason::Overflow;
    if (engineMessage.contains(QLatin1String("pattern too complex"))) return Reason::TooComplex;
    return Reason::Failed;
}

QString DbError::textOf(Reason reason)
{
    switch (reason) {
    case Reason::Full:
        return QStringLiteral("Disk dolu: veri dosyasına yazılamadı. ") + untouched +
               QStringLiteral("\nYapılacak iş: Diskte yer açıp işlemi yeniden deneyin.");
    case Reason::ReadOnly:
        return QStringLiteral(
                "Veri dosyasına yazma izni yok: kayıt yapılmadı, veri dosyası olduğu gibi kaldı.\n"
                "Yapılacak iş: Program klasörünün ve \"Veri.mdb\" dosyasının yazma izinlerini denetleyin.");
    case Reason::Busy:
        return QStringLiteral(
                "Veri dosyası başka bir program tarafından kullanılıyor: kayıt yapılmadı.\n"
                "Yapılacak iş: O programı (örneğin \"Yedekle & Geri Yükle\") kapatıp işlemi yeniden deneyin.");
    case Reason::Corrupt:
    case Reason::NotADatabase:
        return QStringLiteral("Veri dosyasında hasar bulundu: işlem yapılamadı.\nYapılacak iş: Programı kapatın, "
                              "\"Yedekle & Geri Yükle\" programıyla son sağlam yedeği geri yükleyin.");
    case Reason::CannotOpen:
        return QStringLiteral(
                "Veri dosyası ya da geçici dosyası açılamadı: kayıt yapılmadı.\n"
                "Yapılacak iş: Program klasörünün erişim izinlerini ve diskin bağlı olduğunu denetleyin.");
    case Reason::IoError:
        return QStringLiteral("Disk okuma ya da yazma hatası: veri dosyasına ulaşılamadı. ") + untouched +
               QStringLiteral("\nYapılacak iş: Diskin bağlı ve sağlam olduğunu denetleyip işlemi yeniden deneyin. "
                              "Hata sürerse programı kapatıp diski denetletin.");
    case Reason::Overflow:
        return QStringLiteral("Tutar çok büyük: toplam, programın hesaplayabileceği en büyük tutarı aşıyor. ") +
               untouched +
               QStringLiteral("\nYapılacak iş: Girdiğiniz tutarı denetleyin; fazladan basamak yazılmış olabilir.");
    case Reason::TooComplex:
        return QStringLiteral(
                "Arama metni çok uzun: arama yapılamadı.\nYapılacak iş: Daha kısa bir arama metni yazın.");
    case Reason::TooBig:
        return QStringLiteral("Girilen metin ya da değer çok büyük. ") + untouched +
               QStringLiteral("\nYapılacak iş: Daha kısa bir metin girip yeniden deneyin.");
    case Reason::Constraint:
        return QStringLiteral(
                       "Kayıt, veri dosyasının kurallarına uymuyor: aynı numarada bir kayıt var ya da gerekli bir "
                       "bilgi eksik. ") +
               untouched + QStringLiteral("\nYapılacak iş: Girdiğiniz bilgileri denetleyip yeniden deneyin.");
    case Reason::NoMemory:
        return QStringLiteral("Bilgisayarın belleği yetmedi: işlem yapılamadı. ") + untouched +
               QStringLiteral("\nYapılacak iş: Açık olan diğer programları kapatıp işlemi yeniden deneyin.");
    case Reason::Interrupted:
        return QStringLiteral("İşlem yarıda kesildi. ") + untouched +
               QStringLiteral("\nYapılacak iş: İşlemi yeniden deneyin.");
    case Reason::Failed:
        break;
    }
    return QStringLiteral("Veri dosyasında işlem yapılamadı. ") + untouched +
           QStringLiteral("\nYapılacak iş: İşlemi yeniden deneyin. Hata sürerse program klasöründeki \"") +
           QString::fromLatin1(programlog::FileName) + QStringLiteral("\" dosyasını servisinize iletin.");
}

DbError DbError::fromEngine(int code, const QString& engineMessage, const QString& context)
{
    const Reason reason = reasonOf(code, engineMessage);
    QString detail = QStringLiteral("SQLite %1: %2").arg(code).arg(engineMessage);
    if (!context.isEmpty()) detail += QStringLiteral(" [") + context.simplified().left(300) + QLatin1Char(']');
    programlog::write(detail);
    // A trigger's own refusal (RAISE) speaks in the words whoever wrote the trigger gave it,
    // not the engine's.
    if (code == SQLITE_CONSTRAINT_TRIGGER && !engineMessage.isEmpty()) return DbError(engineMessage, reason, detail);
    return DbError(textOf(reason), reason, detail);
}

} // namespace kv::db
