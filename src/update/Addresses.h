#pragma once

#include <QUrl>

namespace upd {

// The maker's addresses, settings of the installation in karvola.ini:
//   [Guncelleme]
//   Adres=https://…/karvola.json          karvola's update information
//   SaklavanAdres=https://…/saklavan.json saklavan's, also used to fetch a missing saklavan
// Read as QSettings reads the file, the way both programs read their installation settings.
struct Addresses {
    QUrl karvola;
    QUrl saklavan;

    static Addresses load(const QString& programDir);
};

} // namespace upd
