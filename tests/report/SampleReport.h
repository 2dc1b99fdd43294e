#pragma once

#include "base/report/CompanyInfo.h"
#include "core/report/Report.h"

#include <memory>

namespace kv::test {

// Every Turkish letter that must survive every output.
inline const QString TurkishWord = QStringLiteral("çğıİöşüÇĞÖŞÜ");

report::CompanyInfo sampleCompany();

// Rows of a customer-like list: Sirano (int), Adi, Soyadi, Aciklama, Tarih (QDate),
// Saat (text "HH:mm:ss") and Borc (money: row n owes n,25 ₺). Row 0 carries the Turkish
// letters; every longEvery-th row (when > 0) has a description long enough to wrap.
std::shared_ptr<report::TableData> sampleRows(int count, int longEvery = 0);

// A list with every band: heading block as page header, company header as title, column
// titles repeated on every page, numbered detail rows with a wrapping description, a
// summary with sums and a company footer with "page / pages".
report::Report sampleReport(const report::CompanyInfo& company = sampleCompany());

} // namespace kv::test
