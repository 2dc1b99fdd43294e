#pragma once

#include "base/report/ReportData.h"

#include <QDate>
#include <memory>

namespace kv {

namespace db {
class Database;
}

// "Satış Sorgusu": the debts (sales and services) of every customer in the period, each with
// its line items or once without any. A product name narrows them to rows whose text is that
// name ("Defterden") or that have a line item of that name ("İşlem Detayından").
struct SalesCriteria {
    QDate from;
    QDate to; // both days included
    QString product; // empty: every sale
    bool byLineItem = false;
};

// Adi, Soyadi, Cep, Yapilan, Tarih, UrunAdi (the line item's name), Fiyat, Miktar, Tutar; read
// where they stand (a year of sales is not copied once more).
std::shared_ptr<const report::ReportData> salesRows(db::Database& db, const SalesCriteria& criteria);

// The product box's choices: "TÜM SATIŞLAR" and every product name.
QStringList salesProductChoices(db::Database& db);
QString allSalesChoice();

} // namespace kv
