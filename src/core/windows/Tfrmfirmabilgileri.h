#pragma once

#include "base/settings/LogoFile.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kv {

class AppContext;
class StatusClock;
struct CompanyDetails;

// The workshop's own details printed on every report, with its logo.
class Tfrmfirmabilgileri : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmfirmabilgileri(AppContext& app);
    ~Tfrmfirmabilgileri() override;

    // Reads the details into the boxes and starts the clock; showing the window does it
    // unless it was called since the window was last hidden.
    void prepare();

    // "Gözat", "Logo Sil", "Kaydet".
    void browseLogo();
    void removeLogo();
    void save();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addBox(const char* name, const QString& label, int maxLength);
    void showLogo(const QString& path);
    CompanyDetails detailsFromBoxes() const;

    AppContext& app_;
    bool prepared_ = false;
    LogoFile logoFile_;
    QString logoInUse_;
    QFormLayout* form_;
    QLineEdit* name_;
    QLineEdit* person_;
    QLineEdit* phone_;
    QLineEdit* web_;
    QLineEdit* email_;
    QLineEdit* taxNumber_;
    QLineEdit* taxOffice_;
    QLineEdit* iban_;
    QPlainTextEdit* address_;
    QLabel* logo_;
    StatusClock* clock_;
};

} // namespace kv
