#pragma once

#include "core/windows/UpdateAddressPage.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace kv {

class AppContext;

namespace report {
class PreviewWindow;
}

// The settings window: program password, currency, start-up reminders, cash-book entries,
// close-time backups, the update addresses and the books' server, one page each. The password page also shows the
// installation's recovery sheet (its database key) for printing.
class ServerPage;

class Tfrmayarlar : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmayarlar(AppContext& app);
    ~Tfrmayarlar() override;

    // Reads the settings into the window and turns to the "Güvenlik" page. Showing the
    // window does it unless it was called since the window was last hidden.
    void prepare();
    // How "Adresi Dene" asks the maker's server; without it the button stays disabled.
    void setAddressTrial(TryAddress trial);
    // Ends this run and starts the program again, after the books moved to or from the server.
    void setRestart(std::function<void()> restart);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildSecurityPage();
    QWidget* buildCurrencyPage();
    QWidget* buildReminderPage();
    QWidget* buildCashPage();
    QWidget* buildBackupPage();
    QWidget* buildUpdatePage();
    QWidget* buildServerPage();
    QWidget* page(const QString& name, QWidget* content, const QString& buttonPrefix, void (Tfrmayarlar::*ok)());

    void pageShown(int index);
    void loadReminders();
    void loadCash();
    void loadBackup();
    void loadUpdate();
    void loadServer();

    void securityOk();
    void showRecoverySheet();
    void currencyOk();
    void remindersOk();
    void cashOk();
    void saveAutoIncomeNow();
    void chooseBackupFolder();
    void backupOk();
    void updateOk();
    void serverOk();
    bool save(const std::function<void()>& write);

    AppContext& app_;
    bool prepared_ = false;
    QTabWidget* pages_ = nullptr;
    QWidget* reminderPage_ = nullptr;
    QWidget* cashPage_ = nullptr;
    QWidget* backupPage_ = nullptr;
    QWidget* updatePage_ = nullptr;
    QWidget* serverPage_ = nullptr;

    QCheckBox* passwordAsked_ = nullptr;
    QGroupBox* passwordGroup_ = nullptr;
    QLineEdit* password_ = nullptr;
    report::PreviewWindow* sheetPreview_ = nullptr; // a window of its own, owned by this one

    QComboBox* currency_ = nullptr;

    QCheckBox* godeme_ = nullptr;
    QCheckBox* tgodeme_ = nullptr;
    QCheckBox* gsenet_ = nullptr;
    QCheckBox* gcek_ = nullptr;
    QCheckBox* gbakim_ = nullptr;
    QCheckBox* gstok_ = nullptr;
    QSpinBox* gmiktar_ = nullptr;

    QCheckBox* autoIncome_ = nullptr;
    QCheckBox* autoExpense_ = nullptr;

    QCheckBox* dailyBackup_ = nullptr;
    QLineEdit* backupFolder_ = nullptr;
    QWidget* folderRow_ = nullptr;
    QCheckBox* askBackup_ = nullptr;

    UpdateAddressPage* addresses_ = nullptr;
    ServerPage* server_ = nullptr;
};

} // namespace kv
