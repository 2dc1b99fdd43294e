/*
 * Takes in a new customer, stores it and then brings the finder up to date. save() checks the
 * name, asks about a namesake and writes the record; one second later afterSave() refreshes the
 * finder's list. If the account box was ticked at saving, afterSave() also closes this window and
 * has the finder hand over its newest customer. The finder is held by a QPointer, as it may be
 * gone when the timer fires.
 */
#include "customers/windows/Tfrmmusteriekle.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "customers/windows/CustomerFields.h"
#include "customers/windows/Tfrmmusteribul.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

Tfrmmusteriekle::Tfrmmusteriekle(AppContext& app, Tfrmmusteribul& finder, QWidget* parent)
        : RecordWindow(app, parent), finder_(&finder), store_(app.db())
{
    setObjectName(QStringLiteral("Tfrmmusteriekle"));
    setWindowTitle(QStringLiteral("Müşteri Ekle"));

    fields_ = new CustomerFields(this,
                                 {"Edit1", "Edit2", "Memo3", "Edit4", "MaskEdit1", "MaskEdit2", "MaskEdit3",
                                  "Maskedit4", "Edit6", "Edit3", "Edit5", "Edit7", "Edit8", "Memo1", "Memo2"},
                                 true, app.platform().clock);
    openAccount_ = new QCheckBox(QStringLiteral("Hesabını Aç"), this);
    openAccount_->setObjectName(QStringLiteral("cbbox_hesap"));
    fields_->rightColumn()->addRow(QString(), openAccount_);

    QPushButton* saveButton = button("Button1", QStringLiteral("Kaydet"));
    QPushButton* cancelButton = button("Button2", QStringLiteral("İptal"));
    connect(saveButton, &QPushButton::clicked, this, &Tfrmmusteriekle::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    addColumns(layout, fields_->leftColumn(), fields_->rightColumn());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    addStatusBar(layout);

    keys().on(Qt::Key_F5, [this] { save(); }).on(Qt::Key_Escape, [this] { reject(); });
}

Tfrmmusteriekle::~Tfrmmusteriekle() = default;

void Tfrmmusteriekle::showEvent(QShowEvent* event)
{
    RecordWindow::showEvent(event);
    fields_->clearTexts();
    // Read at each showing, so groups that changed since the last time appear in the picker.
    guarded(app_.platform().messages, [&] { fields_->setGroups(store_.groups()); });
    fields_->adi()->setFocus();
}

void Tfrmmusteriekle::save()
{
    MessageService& messages = app_.platform().messages;
    const CustomerRecord customer = fields_->record();
    if (customer.adi.isEmpty()) {
        messages.error(QStringLiteral("Müşteri Adı Boş Geçilemez. Lütfen Doldurunuz...!"), QStringLiteral("Uyarı"));
        fields_->adi()->setFocus();
        return;
    }
    // Stays false both when the user declines and when the check or the write fails. In either
    // case the method ends before the fields are cleared, so what was typed is still there to
    // change or save again.
    bool added = false;
    guarded(messages, [&] {
        // A customer with the same name and surname is asked about, not refused, since two people
        // may share both. The return below leaves only the lambda, which is why the outcome has to
        // travel through added.
        if (store_.sameNameCount(customer.adi, customer.soyadi) > 0 &&
            !messages.confirm(QStringLiteral("Müşteriler listesinde aynı Adı ve Soyadı taşıyan müşteri var. "
                                             "Yinede kayıt etmek istiyor musunuz ?"),
                              QStringLiteral("Kayıt Onay"), MsgIcon::Question, MsgAnswer::No))
            return;
        store_.add(customer);
        added = true;
    });
    if (!added) return;
    // The check boxes and the picker keep their state for the next customer.
    fields_->clearTexts();
    fields_->adi()->setFocus();
    // The tick is copied now, so changing the box during the following second does not alter what
    // happens to this customer.
    const bool openAccount = openAccount_->isChecked();
    app_.platform().clock.singleShot(1000, this, [this, openAccount] { afterSave(openAccount); });
}

void Tfrmmusteriekle::afterSave(bool openAccount)
{
    if (!finder_) return;
    // Done after each save, with or without the tick, so the finder's list includes the new
    // customer.
    finder_->refreshList();
    if (!openAccount) return;
    // This window closes first, so that the account book is not handed the customer while this one
    // is still open.
    accept();
    finder_->pickNewestForAccountBook();
}

} // namespace kv
