#pragma once

#include "DatabaseBackup.h"
#include "ProgramFolder.h"
#include "Restore.h"
#include "platform/Services.h"

#include <QWidget>

class QLineEdit;
class QRadioButton;

namespace sk {

class Tfrmhedef;

// "Yedekle & Geri Yükle": saklavan's main window.
class Tfrmyedek : public QWidget {
    Q_OBJECT
public:
    Tfrmyedek(const ProgramFolder& folder, Services& services, QWidget* parent = nullptr);
    ~Tfrmyedek() override;

    Tfrmhedef& hedef() { return *hedef_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Asks the maker's server for a newer saklavan. Not built yet: it does nothing until
    // the update service exists, and is called from the show handler so it has one place.
    void checkForUpdate();

    void onYedekle();
    void onGozat();
    void onGeriYukle();
    void centreOnScreen();

    ProgramFolder folder_;
    Services& services_;
    DatabaseBackup databaseBackup_;
    Restore restore_;
    Tfrmhedef* hedef_ = nullptr;
    QRadioButton* veritabani_ = nullptr;
    QRadioButton* klasor_ = nullptr;
    QRadioButton* bugun_ = nullptr;
    QLineEdit* yol_ = nullptr;
    bool centred_ = false;
};

} // namespace sk
