/*
 * Turns failures reported by SQLite or PostgreSQL into a DbError with a reason, a Turkish message
 * for the user and a technical detail. fromEngine, fromServer and connectFailed take the same
 * path: choose the reason, write the detail to the program log, then build the error, normally
 * with the text kept for that reason. They return the error and leave throwing to the caller.
 * textOf words the reasons for a data file and serverTextOf for a server, and each passes some
 * reasons on to the other.
 */
#include "base/db/DbError.h"

#include "base/log/ProgramLog.h"

#include <sqlite3.h>

namespace kv::db {

namespace {

// serverTextOf searches for exactly this sentence to swap it for the server's, so textOf has to
// insert the constant itself and not a reworded copy.
const QString untouched = QStringLiteral("Kayıt yapılmadı, veri dosyası olduğu gibi kaldı.");

} // namespace

DbError::Reason DbError::reasonOf(int code, const QString& engineMessage)
{
    // SQLite keeps the primary code in the low byte and the finer distinction above it. The
    // extended code 2067, a violated unique key, gives 2067 & 0xff = 19, which is
    // SQLITE_CONSTRAINT, so plain and extended codes reach the same case.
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
    // Both searches are case-sensitive and run only for codes without a case above; a message with
    // neither phrase ends as Failed.
    if (engineMessage.contains(QLatin1String("pattern too complex"))) return Reason::TooComplex;
    return Reason::Failed;
}

QString DbError::textOf(Reason reason)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // reason without a case. Whatever is not returned inside the switch gets the general text
    // below it.
    switch (reason) {
    case Reason::Full:
        return QStringLiteral("Disk dolu: veri dosyasına yazılamadı. ") + untouched +
               QStringLiteral("\nYapılacak iş: Diskte yer açıp işlemi yeniden deneyin.");
    // ReadOnly, Busy and CannotOpen say in their own words that nothing was saved, without the
    // shared constant. That works because serverTextOf has separate texts for them and never looks
    // for the sentence here.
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
    // Speaks of a search, which saves nothing, so the sentence about the untouched file is left
    // out.
    case Reason::TooComplex:
        return QStringLiteral(
                "Arama metni çok uzun: arama yapılamadı.\nYapılacak iş: Daha kısa bir arama metni yazın.");
    case Reason::TooBig:
        return QStringLiteral("Girilen metin ya da değer çok büyük. ") + untouched +
               QStringLiteral("\nYapılacak iş: Daha kısa bir metin girip yeniden deneyin.");
    // The reason does not tell a duplicate key from a missing value, so the text names both; the
    // engine's message in the detail says which it was.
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
    // reasonOf never gives these reasons; they come from fromServer and connectFailed.
    // serverTextOf must answer them itself: if it passed one back here, the two functions would
    // call each other without end.
    case Reason::ServerUnreachable:
    case Reason::ConnectionLost:
    case Reason::WrongPassword:
    case Reason::NoRights:
    case Reason::NoDatabase:
    case Reason::SecureConnection:
        return serverTextOf(reason);
    case Reason::Failed:
        break;
    }
    // Points to the log file because the engine's own words are written there and do not appear in
    // this text.
    return QStringLiteral("Veri dosyasında işlem yapılamadı. ") + untouched +
           QStringLiteral("\nYapılacak iş: İşlemi yeniden deneyin. Hata sürerse program klasöründeki \"") +
           QString::fromLatin1(programlog::FileName) + QStringLiteral("\" dosyasını servisinize iletin.");
}

DbError DbError::fromEngine(int code, const QString& engineMessage, const QString& context)
{
    const Reason reason = reasonOf(code, engineMessage);
    QString detail = QStringLiteral("SQLite %1: %2").arg(code).arg(engineMessage);
    // simplified turns line breaks and runs of blanks into single blanks before the cut, so the
    // 300 characters hold more of a long statement and the context stays on one line. It is joined
    // on, not passed through arg, so a "%1" inside it is left alone.
    if (!context.isEmpty()) detail += QStringLiteral(" [") + context.simplified().left(300) + QLatin1Char(']');
    // Being set is enough, even to an empty value. The detail goes in through "%s" because SQL may
    // hold percent signs, as in LIKE '%a%', which qWarning would otherwise read as format codes.
    if (qEnvironmentVariableIsSet("KARVOLA_SQL_IZLE")) qWarning("%s", qPrintable(detail));
    // Written before the user's text is chosen, so the engine's code and message are logged for a
    // trigger's refusal as well.
    programlog::write(detail);
    // A trigger's own refusal (RAISE) speaks in the words whoever wrote the trigger gave it,
    // not the engine's.
    if (code == SQLITE_CONSTRAINT_TRIGGER && !engineMessage.isEmpty()) return DbError(engineMessage, reason, detail);
    // The trigger test above needs the extended code. A plain SQLITE_CONSTRAINT ends here with the
    // general text for Constraint, even when a trigger raised it.
    return DbError(textOf(reason), reason, detail);
}

namespace {

const QString serverUntouched = QStringLiteral("Kayıt yapılmadı, sunucudaki veriler olduğu gibi kaldı.");
// Begins with a line break and ends as a full sentence, so it can follow any opening sentence, and
// a further hint can be added after a blank, as ServerUnreachable does.
const QString settingsHint =
        QStringLiteral("\nYapılacak iş: \"Ayarlar\" penceresinin \"Sunucu\" sayfasındaki bilgileri denetleyin.");

} // namespace

QString DbError::serverTextOf(Reason reason)
{
    // Failures to get in, such as a refused password or an unknown database, point to the settings
    // page through settingsHint. serverUntouched belongs to failures in the middle of work, where
    // the user needs to know what became of the entry.
    switch (reason) {
    case Reason::ServerUnreachable:
        return QStringLiteral("Veri sunucusuna ulaşılamadı.") + settingsHint +
               QStringLiteral(" Sunucu bilgisayarının açık ve ağa bağlı olduğundan emin olun.");
    case Reason::ConnectionLost:
        return QStringLiteral("Veri sunucusuyla bağlantı koptu. ") + serverUntouched +
               QStringLiteral("\nYapılacak iş: Ağ bağlantısını denetleyip işlemi yeniden deneyin.");
    case Reason::WrongPassword:
        return QStringLiteral("Veri sunucusu kullanıcı adını ya da parolayı kabul etmedi.") + settingsHint;
    case Reason::NoRights:
        return QStringLiteral("Veri sunucusundaki kullanıcının bu işlem için yetkisi yok. ") + serverUntouched +
               QStringLiteral("\nYapılacak iş: Sunucuyu kuran kişiye kullanıcının yetkilerini denetletin.");
    case Reason::NoDatabase:
        return QStringLiteral("Veri sunucusunda bu adla bir veritabanı yok.") + settingsHint;
    case Reason::SecureConnection:
        return QStringLiteral("Veri sunucusuyla güvenli bağlantı kurulamadı: sunucunun sertifikası doğrulanamadı.") +
               settingsHint + QStringLiteral(" Sunucunun sertifika dosyasının bu bilgisayarda olduğundan emin olun.");
    // On a file Busy means that another program holds it. Here it also covers two computers
    // changing the same records, so the advice is to wait and not to close a program.
    case Reason::Busy:
        return QStringLiteral("Veri sunucusu meşgul ya da aynı kayıtlar başka bir bilgisayarda değiştiriliyor. ") +
               serverUntouched + QStringLiteral("\nYapılacak iş: Biraz bekleyip işlemi yeniden deneyin.");
    case Reason::Full:
        return QStringLiteral("Veri sunucusunun diski dolu. ") + serverUntouched +
               QStringLiteral("\nYapılacak iş: Sunucu bilgisayarında yer açıp işlemi yeniden deneyin.");
    case Reason::ReadOnly:
        return QStringLiteral("Veri sunucusu şu anda yazmaya kapalı. ") + serverUntouched +
               QStringLiteral("\nYapılacak iş: Sunucuyu kuran kişiye danışın.");
    case Reason::Corrupt:
    case Reason::NotADatabase:
        return QStringLiteral("Veri sunucusundaki verilerde hasar bulundu: işlem yapılamadı.\nYapılacak iş: "
                              "Sunucuyu kuran kişiye danışın; son sağlam yedek bir dosyaya geri yüklenebilir.");
    case Reason::IoError:
    case Reason::CannotOpen:
        return QStringLiteral("Veri sunucusu diskine ulaşamadı. ") + serverUntouched +
               QStringLiteral("\nYapılacak iş: İşlemi yeniden deneyin; hata sürerse sunucuyu kuran kişiye danışın.");
    case Reason::Overflow:
    case Reason::TooComplex:
    case Reason::TooBig:
    case Reason::Constraint:
    case Reason::NoMemory:
    case Reason::Interrupted: {
        // The same advice as on the file; only where the books stayed untouched differs.
        QString text = textOf(reason);
        // Overflow, for example, then says that the data on the server stayed as it was. The text
        // for TooComplex does not contain the sentence and comes back unchanged.
        return text.replace(untouched, serverUntouched);
    }
    case Reason::Failed:
        break;
    }
    return QStringLiteral("Veri sunucusunda işlem yapılamadı. ") + serverUntouched +
           QStringLiteral("\nYapılacak iş: İşlemi yeniden deneyin. Hata sürerse program klasöründeki \"") +
           QString::fromLatin1(programlog::FileName) + QStringLiteral("\" dosyasını servisinize iletin.");
}

DbError DbError::fromServer(const QByteArray& sqlState, const QString& serverMessage, const QString& context,
                            bool connectionLost)
{
    // Stays Failed for a state that no branch below knows, an empty one included.
    Reason reason = Reason::Failed;
    // The first two characters of an SQLSTATE are its class. Classes 08, 23 and 58 are taken
    // whole: 23505, a duplicate key, and 23502, a missing value, both become Constraint. Class 57
    // has to be split, because 57014 is a cancelled statement while 57P01 to 57P03 mean a server
    // that is stopping or not ready.
    const QByteArray cls = sqlState.left(2);
    // Comes first so that connectionLost overrides whatever state arrived with the failure.
    if (connectionLost || cls == "08" || sqlState == "57P01" || sqlState == "57P02" || sqlState == "57P03")
        reason = Reason::ConnectionLost;
    else if (cls == "23")
        reason = Reason::Constraint;
    else if (sqlState == "42501")
        reason = Reason::NoRights;
    else if (sqlState == "53100")
        reason = Reason::Full;
    else if (sqlState == "53200")
        reason = Reason::NoMemory;
    else if (sqlState == "22003")
        reason = Reason::Overflow;
    else if (sqlState == "54000" || sqlState == "54001")
        reason = Reason::TooComplex;
    else if (sqlState == "57014")
        reason = Reason::Interrupted;
    else if (sqlState == "40001" || sqlState == "40P01" || sqlState == "55P03")
        reason = Reason::Busy;
    else if (sqlState == "25006")
        reason = Reason::ReadOnly;
    else if (sqlState == "XX001" || sqlState == "XX002")
        reason = Reason::Corrupt;
    else if (cls == "58")
        reason = Reason::IoError;
    else if (sqlState == "28P01" || sqlState == "28000")
        reason = Reason::WrongPassword;
    // Both values go into a single arg call, so a "%1" inside the server's message is not filled
    // in again.
    QString detail = QStringLiteral("PostgreSQL %1: %2").arg(QString::fromLatin1(sqlState), serverMessage.trimmed());
    if (!context.isEmpty()) detail += QStringLiteral(" [") + context.simplified().left(300) + QLatin1Char(']');
    if (qEnvironmentVariableIsSet("KARVOLA_SQL_IZLE")) qWarning("%s", qPrintable(detail));
    programlog::write(detail);
    // A trigger's own refusal (RAISE) speaks in the words whoever wrote the trigger gave it.
    if (sqlState == "P0001" && !serverMessage.isEmpty()) return DbError(serverMessage.trimmed(), reason, detail);
    // No branch above matches P0001, so a trigger's refusal carries Failed here, while fromEngine
    // gives it Constraint. Code that tests the reason will meet both.
    return DbError(serverTextOf(reason), reason, detail);
}

DbError DbError::connectFailed(const QString& serverMessage)
{
    // No SQLSTATE is passed in, so the reason has to be read from the words; lower case makes
    // "SSL" and "ssl" match alike.
    const QString m = serverMessage.toLower();
    Reason reason = Reason::ServerUnreachable;
    // The first match wins, so the order counts: a message that mentions both SSL and a password
    // becomes WrongPassword. One such as 'database "defter" does not exist' passes this test and
    // becomes NoDatabase. With none of these words, as in "connection refused", the reason stays
    // ServerUnreachable.
    if (m.contains(QLatin1String("password")) || m.contains(QLatin1String("authentication")))
        reason = Reason::WrongPassword;
    else if (m.contains(QLatin1String("database")) && m.contains(QLatin1String("does not exist")))
        reason = Reason::NoDatabase;
    else if (m.contains(QLatin1String("permission denied")))
        reason = Reason::NoRights;
    else if (m.contains(QLatin1String("certificate")) || m.contains(QLatin1String("ssl")) ||
             m.contains(QLatin1String("tls")))
        reason = Reason::SecureConnection;
    // Keeps the server's own words, because the reason is only a reading of them and the user's
    // text does not repeat them.
    const QString detail = QStringLiteral("PostgreSQL bağlantısı: ") + serverMessage.trimmed();
    programlog::write(detail);
    return DbError(serverTextOf(reason), reason, detail);
}

} // namespace kv::db
