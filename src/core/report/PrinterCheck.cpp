#include "report/PrinterCheck.h"

#include "platform/Platform.h"

namespace kv::report {

bool checkPrinter(PrinterService& printers, MessageService& messages, PrinterWarning warning)
{
    if (printers.hasPrinter()) return true;
    switch (warning) {
    case PrinterWarning::Report:
        messages.info(QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\n"
                                     "Raporu görüntüleyebilmek için Aygıtlar ve Yazıcılar ekranından "
                                     "gerekli ayarları yapınız."),
                      QStringLiteral("Yazıcı Uyarısı"));
        break;
    case PrinterWarning::ChequeLists:
        messages.info(QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok."),
                      QStringLiteral("Yazıcı Uyarı"));
        break;
    case PrinterWarning::CashTotals:
        messages.info(QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\n"
                                     "Raporu görüntüleyebilmek için Denetim Masası > Aygıtlar ve "
                                     "Yazıcılar ekranından varsayılan yazıcı belirleyiniz yada "
                                     "bilgisayarınıza yazıcı ekleyiniz."),
                      QStringLiteral("Yazıcı Hatası"));
        break;
    }
    return false;
}

bool checkPrinter(Platform& platform, PrinterWarning warning)
{
    return checkPrinter(platform.printers, platform.messages, warning);
}

} // namespace kv::report
