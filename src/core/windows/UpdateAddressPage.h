#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace kv {

class InstallSettings;
class MessageService;

// What asking the maker's server at an address gave: whether it answered with the signed
// update information, and the text for the user.
struct AddressTrial {
    bool answered = false;
    QString text;
};
// Asks the server at address for program's update information, as "Güncelle" does.
using TryAddress = std::function<AddressTrial(const QString& program, const QUrl& address)>;

// The "Güncelleme" page of the settings window: the addresses of the maker's update
// information, an installation setting kept in karvola.ini, and "Adresi Dene".
class UpdateAddressPage : public QWidget {
    Q_OBJECT
public:
    explicit UpdateAddressPage(MessageService& messages, QWidget* parent = nullptr);

    void load(const InstallSettings& settings);
    void setTrial(TryAddress trial);

    QString karvolaAddress() const;
    QString saklavanAddress() const;
    // The text telling what is wrong with a typed address, whose box then gets the cursor;
    // empty when both may be kept.
    QString problem();

private:
    void tryAddresses();

    MessageService& messages_;
    TryAddress trial_;
    QLineEdit* karvola_ = nullptr;
    QLineEdit* saklavan_ = nullptr;
    QPushButton* tryButton_ = nullptr;
};

} // namespace kv
