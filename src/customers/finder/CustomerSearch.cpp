#include "finder/CustomerSearch.h"

#include "format/TurkishText.h"

namespace kv {

namespace {

// "Contains" with the text taken literally.
QString containing(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString like(const QString& expression, const QString& param)
{
    return expression + QStringLiteral(" Like :") + param + QStringLiteral(" Escape '\\'");
}

const QString adiParam = QStringLiteral("prm_adi");
const QString soyadiParam = QStringLiteral("prm_soyadi");

QString bothNames()
{
    return like(QStringLiteral("Adi"), adiParam) + QStringLiteral(" And ") + like(QStringLiteral("Soyadi"), soyadiParam);
}

QVariantMap names(const QString& adi, const QString& soyadi)
{
    return {{adiParam, containing(adi)}, {soyadiParam, containing(soyadi)}};
}

} // namespace

void CustomerSearch::run(const QString& where, const QVariantMap& params, const QString& sort)
{
    list_.clear();
    // The grid's columns only: a caller reads its chosen customer by key, and a keystroke
    // over tens of thousands of customers stays quick.
    list_.add(QStringLiteral("Select Sirano, Adi, Soyadi, Cep, TcNo, SasiNo From tblmusteri"));
    if (!where.isEmpty()) list_.add(QStringLiteral("Where ") + where);
    for (auto it = params.begin(); it != params.end(); ++it) list_.setParam(it.key(), it.value());
    sort_ = sort;
    list_.open();
    list_.sort(sort_);
}

void CustomerSearch::all(Order order)
{
    run(QString(), {}, order == Order::ByKey ? QStringLiteral("Sirano") : QStringLiteral("Adi"));
}

void CustomerSearch::byName(const QString& adi, const QString& soyadi)
{
    if (soyadi.isEmpty()) run(like(QStringLiteral("Adi"), adiParam), {{adiParam, containing(adi)}});
    else run(bothNames(), names(adi, soyadi));
}

void CustomerSearch::bySurname(const QString& adi, const QString& soyadi)
{
    if (adi.isEmpty()) run(like(QStringLiteral("Soyadi"), soyadiParam), {{soyadiParam, containing(soyadi)}});
    else run(bothNames(), names(adi, soyadi));
}

void CustomerSearch::byMobile(const QString& typed)
{
    if (typed.isEmpty()) return all();
    const QString param = QStringLiteral("prm_cep");
    run(like(QStringLiteral("Cep"), param), {{param, containing(mobilePattern(typed))}});
}

void CustomerSearch::byPlate(const QString& plate)
{
    if (plate.isEmpty()) return all();
    const QString param = QStringLiteral("prm_plaka");
    run(like(QStringLiteral("TcNo"), param), {{param, containing(plate)}});
}

void CustomerSearch::byChassis(const QString& text)
{
    if (text.trimmed().isEmpty()) return all();
    const QString param = QStringLiteral("prm_sasino");
    // A null part makes the whole text null, so such a customer is not found.
    run(like(QStringLiteral("(SasiNo || Lakabi || Telefon)"), param), {{param, containing(text)}});
}

void CustomerSearch::sortBy(const QString& column)
{
    const qint64 keep = currentSirano();
    sort_ = column;
    list_.sort(sort_);
    locate(keep);
}

void CustomerSearch::refresh()
{
    const qint64 keep = currentSirano();
    if (list_.text().isEmpty()) return all();
    list_.open();
    list_.sort(sort_);
    locate(keep);
}

qint64 CustomerSearch::currentSirano() const
{
    if (!list_.isActive() || list_.isEmpty()) return 0;
    return list_.field(QStringLiteral("Sirano")).asInteger();
}

bool CustomerSearch::locate(qint64 sirano)
{
    if (sirano == 0 || !list_.isActive()) return false;
    const int column = list_.fieldIndex(QStringLiteral("Sirano"));
    for (int i = 0; i < list_.recordCount(); ++i)
        if (list_.valueAt(i, column).toLongLong() == sirano) {
            list_.moveTo(i);
            return true;
        }
    return false;
}

} // namespace kv
