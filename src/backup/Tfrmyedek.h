#pragma once

#include "backup/DatabaseBackup.h"
#include "backup/ProgramFolder.h"
#include "backup/Restore.h"
#include "backup/SelfUpdate.h"
#include "backup/platform/Services.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressDialog;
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
    SelfUpdate& selfUpdate() { return selfUpdate_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Asks the maker's server for a newer saklavan once the window is up, and updates
    // without asking; never while a copy or restore runs.
    void checkForUpdate();
    void runUpdate();

    void onYedekle();
    void onGozat();
    void onGeriYukle();
    void centreOnScreen();
    // The rows a copy from or to a server has done: minutes for big books, so shown.
    void showServerStep(const QString& step, qint64 done, qint64 total);

    ProgramFolder folder_;
    Services& services_;
    DatabaseBackup databaseBackup_;
    Restore restore_;
    Tfrmhedef* hedef_ = nullptr;
    QRadioButton* veritabani_ = nullptr;
    QRadioButton* klasor_ = nullptr;
    QRadioButton* bugun_ = nullptr;
    QLineEdit* yol_ = nullptr;
    QLabel* guncelleme_ = nullptr;
    QProgressDialog* serverWait_ = nullptr;
    SelfUpdate selfUpdate_;
    bool centred_ = false;
    bool updateAsked_ = false;
    bool working_ = false; // a copy or a restore runs
};

} // namespace sk
