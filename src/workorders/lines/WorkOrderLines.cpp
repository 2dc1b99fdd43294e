#include "workorders/lines/WorkOrderLines.h"

#include "base/format/Numbers.h"
#include "base/format/TurkishText.h"
#include "base/platform/MessageService.h"

namespace kv {

namespace {

const QString warningTitle = QStringLiteral("Uyarı");
const QString deleteTitle = QStringLiteral("Silme Onay İşlemi");

} // namespace

WorkOrderLines::WorkOrderLines(db::Database& db, MessageService& messages) : store_(db), messages_(messages) {}

WorkOrderLines::Result WorkOrderLines::save(qint64 emirid, qint64 kimlik, const LineItemInput& input)
{
    if (input.miktar.isEmpty()) {
        messages_.error(QStringLiteral("Ürün miktarı Boş Geçilemez. Lütfen Doldurunuz...!"), warningTitle);
        return Result::QuantityMissing;
    }
    if (input.adi.isEmpty()) {
        messages_.error(QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"), warningTitle);
        return Result::NameMissing;
    }
    // A price, or quantity times price, more than an amount holds: said as such, not as a
    // figure that is no number.
    if (input.tooLarge) {
        messages_.error(*input.tooLarge, warningTitle);
        return input.fiyat ? Result::AmountInvalid : Result::PriceInvalid;
    }
    const auto refuse = [this](const QString& what, Result result) {
        messages_.error(what + QStringLiteral(" geçerli bir sayı değil. Lütfen düzeltiniz...!"), warningTitle);
        return result;
    };
    const std::optional<double> miktar = parseNumber(input.miktar);
    if (!miktar) return refuse(QStringLiteral("Miktar"), Result::QuantityInvalid);
    if (!input.fiyat) return refuse(QStringLiteral("Fiyat"), Result::PriceInvalid);
    if (!input.tutar) return refuse(QStringLiteral("Tutar"), Result::AmountInvalid);

    LineItem line;
    line.barkodu = input.barkodu;
    line.adi = input.adi;
    line.fiyat = input.fiyat;
    line.miktar = miktar;
    line.tutar = input.tutar;
    line.aciklama = input.aciklama;
    if (kimlik == 0) {
        store_.appendLine(emirid, line);
        return Result::Written;
    }
    return store_.updateLine(kimlik, line) ? Result::Written : Result::Gone;
}

bool WorkOrderLines::remove(qint64 kimlik)
{
    if (!messages_.confirm(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No))
        return false;
    return store_.removeLine(kimlik);
}

bool WorkOrderLines::removeAll(qint64 emirid)
{
    if (!messages_.confirm(QStringLiteral("Bu işleme ait Tüm Kayıtlar silinecek. Bu İşlemin Geri Dönüşü Yoktur. "
                                          "Devam Etmek İstiyor musunuz ?"),
                           deleteTitle, MsgIcon::Warning, MsgAnswer::No))
        return false;
    if (!messages_.confirm(QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin misiniz ?"),
                           deleteTitle, MsgIcon::Warning, MsgAnswer::No))
        return false;
    messages_.plain(QStringLiteral("Silme işlemini bilerek yaptığınızı onaylamam için az sonraki soruya doğru "
                                   "cevap vermeniz gerekmektedir."));
    const std::optional<QString> answer =
        messages_.input(QStringLiteral("Onay Sorusu"), QStringLiteral("Türkiye'nin başkenti hangi ilimizdir ?"), QString());
    if (!answer || turkishUpper(*answer) != QLatin1String("ANKARA")) {
        messages_.plain(QStringLiteral("Yanlış cevap. Silme işlemi iptal edildi"));
        return false;
    }
    return store_.removeLines(emirid) > 0;
}

} // namespace kv
