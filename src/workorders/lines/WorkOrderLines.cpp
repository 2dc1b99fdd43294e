/*
 * Checks and stores the lines of a work order, and deletes them once the user agrees. An add or
 * update passes through the quantity check and readLineInput before the store is called, so
 * refused input writes nothing. Both deletes return before reaching the store when a question is
 * declined, with No passed as the answer to each.
 */
#include "workorders/lines/WorkOrderLines.h"

#include "base/format/TurkishText.h"
#include "base/platform/MessageService.h"

namespace kv {

namespace {

const QString warningTitle = QStringLiteral("Uyarı");
const QString deleteTitle = QStringLiteral("Silme Onay İşlemi");

} // namespace

WorkOrderLines::WorkOrderLines(db::Database& db, MessageService& messages) : store_(db), messages_(messages) { }

WorkOrderLines::Result WorkOrderLines::save(qint64 emirid, qint64 kimlik, const LineItemInput& input)
{
    // Tested before the rest of the input, so a line with both name and quantity empty ends as
    // QuantityMissing, not NameMissing.
    if (input.miktar.isEmpty()) {
        messages_.error(QStringLiteral("Ürün miktarı Boş Geçilemez. Lütfen Doldurunuz...!"), warningTitle);
        return Result::QuantityMissing;
    }
    auto read = readLineInput(input, FirstFigure::Quantity, messages_);
    if (const LineInputFault* fault = std::get_if<LineInputFault>(&read)) {
        switch (*fault) {
        case LineInputFault::NameMissing:
            return Result::NameMissing;
        case LineInputFault::PriceInvalid:
            return Result::PriceInvalid;
        case LineInputFault::QuantityInvalid:
            return Result::QuantityInvalid;
        case LineInputFault::AmountInvalid:
            return Result::AmountInvalid;
        }
    }
    // std::get throws if read still holds a fault, so every fault has to return from the switch
    // above. The reference points into read.
    const LineItem& line = std::get<LineItem>(read);
    if (kimlik == 0) {
        store_.appendLine(emirid, line);
        return Result::Written;
    }
    // A false from updateLine is reported as Gone, not as a refusal of the input.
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
    const std::optional<QString> answer = messages_.input(
            QStringLiteral("Onay Sorusu"), QStringLiteral("Türkiye'nin başkenti hangi ilimizdir ?"), QString());
    // A dismissed box counts as a wrong answer. Case doesn't matter: "ankara" becomes "ANKARA" and
    // passes.
    if (!answer || turkishUpper(*answer) != QLatin1String("ANKARA")) {
        messages_.plain(QStringLiteral("Yanlış cevap. Silme işlemi iptal edildi"));
        return false;
    }
    // An order that had no lines gives false too, although every question was answered.
    return store_.removeLines(emirid) > 0;
}

} // namespace kv
