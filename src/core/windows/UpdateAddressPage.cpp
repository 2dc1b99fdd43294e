/*
 * Lets the user edit the two update addresses and try them out. load() fills the boxes from the
 * installation settings and the getters give back the trimmed texts; nothing here writes the
 * settings, so whoever keeps the addresses should call problem() first. Trying them needs the
 * function handed over by setTrial(). A trial checks both boxes, then asks the filled addresses
 * one after the other and gathers the answers into one message.
 */
#include "core/windows/UpdateAddressPage.h"

#include "base/install/InstallSettings.h"
#include "base/platform/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString trialTitle = QStringLiteral("Adres Denemesi");

QLineEdit* addressBox(const char* name)
{
    // Made without a parent: the page becomes its parent when the form that holds it is added to
    // the page's layout.
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setPlaceholderText(QStringLiteral("https://"));
    // An address is typed as it is: its path may hold small letters.
    box->setMaxLength(1000);
    return box;
}

// Only https:// addresses are asked; anything else is said before the server is.
bool isHttpsAddress(const QString& text)
{
    // Kept in the settings file between quotes: a quote or a backslash has no place in it.
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\\'))) return false;
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

} // namespace

UpdateAddressPage::UpdateAddressPage(MessageService& messages, QWidget* parent) : QWidget(parent), messages_(messages)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    karvola_ = addressBox("edt_guncellemeadresi");
    saklavan_ = addressBox("edt_saklavanadresi");
    form->addRow(QStringLiteral("Karvola güncelleme adresi"), karvola_);
    form->addRow(QStringLiteral("Saklavan güncelleme adresi"), saklavan_);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    tryButton_ = new QPushButton(QStringLiteral("Adresi Dene"));
    tryButton_->setObjectName(QStringLiteral("btn_adresidene"));
    tryButton_->setAutoDefault(false);
    tryButton_->setEnabled(false);
    row->addWidget(tryButton_);
    row->addStretch();
    layout->addLayout(row);
    auto* hint = new QLabel(QStringLiteral(
            "Adresleri programı size veren firma bildirir. Yalnızca https:// ile başlayan adresler kullanılır; "
            "\"Adresi Dene\" sunucudan imzalı güncelleme bilgisini ister. Adresler program klasöründeki "
            "karvola.ini dosyasına yazılır; \"Güncelle\" ve eksik yedekleme programının indirilmesi onları kullanır."));
    hint->setObjectName(QStringLiteral("lbl_guncellemebilgi"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    connect(tryButton_, &QPushButton::clicked, this, &UpdateAddressPage::tryAddresses);
}

void UpdateAddressPage::load(const InstallSettings& settings)
{
    karvola_->setText(settings.karvolaAddress());
    saklavan_->setText(settings.saklavanAddress());
}

void UpdateAddressPage::setTrial(TryAddress trial)
{
    trial_ = std::move(trial);
    // An empty function disables the button again.
    tryButton_->setEnabled(static_cast<bool>(trial_));
}

QString UpdateAddressPage::karvolaAddress() const
{
    return karvola_->text().trimmed();
}

QString UpdateAddressPage::saklavanAddress() const
{
    return saklavan_->text().trimmed();
}

QString UpdateAddressPage::problem()
{
    for (QLineEdit* box : {karvola_, saklavan_}) {
        const QString text = box->text().trimmed();
        // An empty box is no mistake: it means that no address is set. The first wrong box,
        // Karvola's before Saklavan's, ends the search and gets the cursor.
        if (!text.isEmpty() && !isHttpsAddress(text)) {
            box->setFocus();
            return QStringLiteral("\"%1\" bir güncelleme adresi olamaz: adres https:// ile başlamalı ve bir sunucu "
                                  "adı içermelidir.")
                    .arg(text);
        }
    }
    return QString();
}

void UpdateAddressPage::tryAddresses()
{
    if (!trial_) return;
    // Both boxes are checked before either server is asked, so a wrong Saklavan address also holds
    // back the trial of a good Karvola address.
    if (const QString wrong = problem(); !wrong.isEmpty()) {
        messages_.warning(wrong, trialTitle);
        return;
    }
    QStringList lines;
    // Starts as true and so says nothing until an address has been tried; the test for empty lines
    // below has to come before it is used.
    bool allAnswered = true;
    for (const auto& [program, address] : {std::pair {QStringLiteral("karvola"), karvolaAddress()},
                                           std::pair {QStringLiteral("saklavan"), saklavanAddress()}}) {
        if (address.isEmpty()) continue;
        // problem() has already passed this same trimmed text, so strict parsing gives a valid
        // address here.
        const AddressTrial result = trial_(program, QUrl(address, QUrl::StrictMode));
        // Left by the user: nothing to tell.
        if (result.text.isEmpty()) return;
        // One failure makes the whole message an error: if Karvola answers and Saklavan does not,
        // both lines are still shown, but as an error.
        allAnswered = allAnswered && result.answered;
        lines << QStringLiteral("%1: %2").arg(program == QLatin1String("karvola") ? QStringLiteral("Karvola")
                                                                                  : QStringLiteral("Saklavan"),
                                              result.text);
    }
    // No lines means that both boxes were empty and no server was asked.
    if (lines.isEmpty()) {
        messages_.warning(QStringLiteral("Denemek için bir güncelleme adresi yazınız."), trialTitle);
        karvola_->setFocus();
        return;
    }
    if (allAnswered)
        messages_.info(lines.join(QStringLiteral("\n\n")), trialTitle);
    else
        messages_.error(lines.join(QStringLiteral("\n\n")), trialTitle);
}

} // namespace kv
