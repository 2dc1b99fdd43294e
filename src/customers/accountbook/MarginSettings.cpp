/*
 * Reads and changes four report margins, each held in its own column of tblayar. One switch ties a
 * margin to its column and to the title and prompt of its input box, and both the SELECT and the
 * UPDATE take the column from it. ask reads the stored value first, because it is the box's
 * default and the fallback for a cancelled box, and writes only once it has a number.
 */
#include "customers/accountbook/MarginSettings.h"

#include "base/db/Database.h"
#include "base/format/Numbers.h"
#include "base/platform/MessageService.h"

namespace kv {

namespace {

struct MarginText {
    const char* column;
    const char* title;
    const char* prompt;
};

// DetailBottom leaves the switch for the final return, so every path gives a text.
MarginText textOf(MarginSettings::Margin margin)
{
    switch (margin) {
    case MarginSettings::Margin::StatementTop:
        return {"EkstreUstBosluk", "Ekstre Üst Boşluk Mesafe Değeri",
                "Ekstre Raporu için Üst Boşluk Milimetre değerini giriniz"};
    case MarginSettings::Margin::StatementBottom:
        return {"EkstreAltBosluk", "Ekstre Alt Boşluk Mesafe Değeri",
                "Ekstre Raporu için Alt Boşluk Milimetre değerini giriniz"};
    case MarginSettings::Margin::DetailTop:
        return {"DetayUstBosluk", "İşlem Detay Üst Boşluk Mesafe Değeri",
                "İşlem Detay Raporu için Üst Boşluk Milimetre değerini giriniz"};
    case MarginSettings::Margin::DetailBottom:
        break;
    }
    return {"DetayAltBosluk", "İşlem Detay Alt Boşluk Mesafe Değeri",
            "İşlem Detay Raporu için Alt Boşluk Milimetre değerini giriniz"};
}

} // namespace

QString MarginSettings::column(Margin margin)
{
    return QString::fromUtf8(textOf(margin).column);
}

std::optional<double> MarginSettings::value(Margin margin) const
{
    // The column name comes from the fixed list above, never from the user.
    const QVariant v = db_.scalar(QStringLiteral("SELECT %1 FROM tblayar ORDER BY Sirano LIMIT 1").arg(column(margin)));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

bool MarginSettings::ask(Margin margin)
{
    const MarginText text = textOf(margin);
    const std::optional<double> current = value(margin);
    const QString shown = current ? formatNumber(*current, 6) : QString();
    const std::optional<QString> answer =
            messages_.input(QString::fromUtf8(text.title), QString::fromUtf8(text.prompt), shown);
    // A cancelled box gives back its default text, which is the stored value.
    if (!answer && !current) return false;
    const std::optional<double> number = answer ? parseNumber(*answer) : current;
    // Empty only when an answer came that parseNumber could not read: a cancelled box has either
    // returned above or fallen back to current. So *answer is valid in the message.
    if (!number) {
        messages_.error(QStringLiteral("\"%1\" geçerli bir sayı değildir.").arg(*answer), QStringLiteral("Hata"));
        return false;
    }
    db_.exec(QStringLiteral("UPDATE tblayar SET %1 = :prm_deger").arg(column(margin)),
             {{QStringLiteral("prm_deger"), *number}});
    return true;
}

} // namespace kv
