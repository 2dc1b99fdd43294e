#pragma once

#include "core/windows/UpdateAddressPage.h"
#include "update/Fetcher.h"
#include "update/Updater.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace kv {

class AppContext;
class Tfrmguncelle;

// karvola's side of the update: "Güncelle" asks the maker's server for a newer version and
// runs the wizard, and a missing saklavan is offered for download. The addresses come from
// the installation settings (karvola.ini, [Guncelleme]).
class UpdateWindows {
public:
    // closeMain ends the program (the restart after an update).
    UpdateWindows(AppContext& app, std::function<void()> closeMain);
    ~UpdateWindows();

    // "Güncelle": never run at start, only when the user asks.
    void checkForUpdate();
    // "Yedekle veya Geri Yükle" without saklavan: ask, download, verify, start.
    void offerBackupProgram();
    // "Adresi Dene" of the settings: asks address for programName's update information.
    // An empty text when the user left the wait.
    AddressTrial tryAddress(const QString& programName, const QUrl& address);

    Tfrmguncelle& wizard();

    // Tests trust their own certificate authority and signing key.
    void setConnection(upd::Connection connection) { connection_ = std::move(connection); }
    void setPublicKey(QByteArray key) { publicKey_ = std::move(key); }

private:
    // The tests' connection, with a way out for the user who waits.
    upd::Connection waitingConnection() const;
    // Asks the server with the wait display up.
    upd::Updater::Check ask(upd::Updater& updater, const upd::Connection& connection, const QUrl& address);

    AppContext& app_;
    std::function<void()> closeMain_;
    upd::Connection connection_;
    QByteArray publicKey_;
    std::unique_ptr<Tfrmguncelle> wizard_;
    bool busy_ = false;
};

} // namespace kv
