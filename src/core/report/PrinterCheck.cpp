/*
 * Tells the user why printing cannot start when there is no printer. checkPrinter asks the printer
 * service and, on a no, shows a message whose text and title depend on the PrinterWarning of the
 * caller. The texts are put together from the shared pieces below, so a change to one of them
 * shows in several messages.
 */
#include "core/report/PrinterCheck.h"

#include "base/platform/Platform.h"

namespace kv::report {

namespace {

const QString noPrinter = QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\n");
// Where a printer is added on this system: the desktop's printer settings, or CUPS itself.
const QString wherePrintersAre = QStringLiteral("masaüstünün Ayarlar > Yazıcılar ekranından ya da CUPS yönetim "
                                                "sayfasından (http://localhost:631) ");
const QString savingNeedsNone = QStringLiteral("\nRaporu yazıcı olmadan da \"Kaydet\" ile PDF, Excel, RTF veya Word "
                                               "dosyası olarak saklayabilirsiniz.");

} // namespace

QString noPrinterText(PrinterWarning warning)
{
    switch (warning) {
    case PrinterWarning::Report:
        // Leaves the switch for the general text at the end of the function.
        break;
    case PrinterWarning::ChequeLists:
        return noPrinter + QStringLiteral("Yazdırabilmek için ") + wherePrintersAre +
               QStringLiteral("bir yazıcı ekleyiniz.") + savingNeedsNone;
    case PrinterWarning::CashTotals:
        return noPrinter + QStringLiteral("Raporu yazdırabilmek için ") + wherePrintersAre +
               QStringLiteral("varsayılan yazıcı belirleyiniz yada bilgisayarınıza yazıcı ekleyiniz.") +
               savingNeedsNone;
    case PrinterWarning::PaperOnly:
        // Its preview offers no saving: the way without a printer is pen and paper.
        return noPrinter + QStringLiteral("Bu sayfayı yazdırabilmek için ") + wherePrintersAre +
               QStringLiteral("bir yazıcı ekleyiniz.\nYazıcı yoksa anahtarı ekrandaki sayfadan elle bir kâğıda "
                              "yazıp güvenli bir yerde saklayınız.");
    }
    return noPrinter + QStringLiteral("Raporu yazdırabilmek için ") + wherePrintersAre +
           QStringLiteral("gerekli ayarları yapınız.") + savingNeedsNone;
}

QString noPrinterTitle(PrinterWarning warning)
{
    switch (warning) {
    case PrinterWarning::Report:
    // These two share the general title below, although their texts differ.
    case PrinterWarning::PaperOnly:
        break;
    case PrinterWarning::ChequeLists:
        return QStringLiteral("Yazıcı Uyarı");
    case PrinterWarning::CashTotals:
        return QStringLiteral("Yazıcı Hatası");
    }
    return QStringLiteral("Yazıcı Uyarısı");
}

// Returns true without showing anything when there is a printer. Otherwise it shows one message
// and returns false, and it is up to the caller to stop.
bool checkPrinter(PrinterService& printers, MessageService& messages, PrinterWarning warning)
{
    if (printers.hasPrinter()) return true;
    messages.info(noPrinterText(warning), noPrinterTitle(warning));
    return false;
}

// For callers that hold the whole platform: passes on its printer and message services.
bool checkPrinter(Platform& platform, PrinterWarning warning)
{
    return checkPrinter(platform.printers, platform.messages, warning);
}

} // namespace kv::report
