#pragma once

#include "update/Manifest.h"

#include <QDialog>
#include <QUrl>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace upd {
class Updater;
}

namespace kv {

struct Platform;

// The update wizard: what is new in the offered version, its download with a progress
// display and "İptal", the installation, and the offer to restart the program.
class Tfrmguncelle : public QDialog {
    Q_OBJECT
public:
    // The dialog's result: closed without a new version, installed, or installed and to be
    // restarted now.
    enum Result { NotInstalled = 0, Installed = 1, Restart = 2 };

    explicit Tfrmguncelle(Platform& platform, QWidget* parent = nullptr);
    ~Tfrmguncelle() override;

    // Shows the offered version; nothing is downloaded before "İndir ve Kur".
    void prepare(upd::Updater& updater, const upd::Manifest& manifest, const QUrl& address,
                 const upd::Version& installed);

public slots:
    void reject() override;

private:
    void onDownload();

    Platform& platform_;
    upd::Updater* updater_ = nullptr;
    std::optional<upd::Manifest> manifest_;
    QUrl address_;
    bool downloading_ = false;
    bool cancelled_ = false;

    QStackedWidget* pages_;
    QLabel* surum_;
    QPlainTextEdit* yenilikler_;
    QProgressBar* indirme_;
    QLabel* sonuc_;
};

} // namespace kv
