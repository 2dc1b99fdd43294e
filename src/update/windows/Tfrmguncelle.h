#pragma once

#include "update/Manifest.h"
#include "update/Outcome.h"

#include <QDialog>
#include <QUrl>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace upd {
class Cancel;
class Updater;
} // namespace upd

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
    // Only the download with its progress and "İptal", started as soon as the window shows
    // (a program the user already asked for); it closes itself when done. Failures are left
    // to the caller, through outcome().
    void prepareDownloadOnly(upd::Updater& updater, const upd::Manifest& manifest, const QUrl& address);
    const upd::Outcome& outcome() const { return outcome_; }
    // The updater's way out: "İptal" ends the download at once, even while the server is
    // silent.
    void setCancel(std::shared_ptr<upd::Cancel> cancel) { cancel_ = std::move(cancel); }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onDownload();

    Platform& platform_;
    upd::Updater* updater_ = nullptr;
    std::shared_ptr<upd::Cancel> cancel_;
    std::optional<upd::Manifest> manifest_;
    QUrl address_;
    bool downloading_ = false;
    bool cancelled_ = false;
    bool downloadOnly_ = false;
    bool started_ = false;
    upd::Outcome outcome_;

    QStackedWidget* pages_;
    QLabel* surum_;
    QPlainTextEdit* yenilikler_;
    QProgressBar* indirme_;
    QLabel* sonuc_;
};

} // namespace kv
