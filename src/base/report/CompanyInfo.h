#pragma once

#include <QImage>
#include <QString>

namespace kv::report {

// The workshop's details printed on reports: the single row of tblfirma.
struct CompanyInfo {
    QString adi;
    QString yetkili;
    QString adres;
    QString telefon;
    QString email;
    QString web;
    QString vergiDairesi;
    QString vergiNo;
    QString logoYolu;
    QString iban;
};

// The picture LogoYolu names (a relative name is taken from programFolder); an empty
// picture when the name is empty or the file is missing or unreadable.
QImage loadLogo(const CompanyInfo& company, const QString& programFolder = QString());

} // namespace kv::report
