/*
 * Edits or deletes one customer record through a set of entry fields. The window registers with
 * the finder under one mode string; a choice made there comes back through customerPicked, which
 * reads the record, fills the fields and remembers the key in chosen_. Saving and deleting both
 * refuse to run while that key is 0, ask for confirmation, write through the store, then close the
 * finder's list and empty the window. A step that fails or is declined returns early and leaves
 * the key alone.
 */
#include "customers/windows/Tfrmduzelt.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "customers/windows/CustomerFields.h"
#include "customers/windows/Tfrmmusteribul.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString duzeltMode = QStringLiteral("duzelt");
}

Tfrmduzelt::Tfrmduzelt(AppContext& app, Tfrmmusteribul& finder, QWidget* parent)
        : RecordWindow(app, parent), finder_(&finder), store_(app.db())
{
    setObjectName(QStringLiteral("Tfrmduzelt"));
    setWindowTitle(QStringLiteral("Müşteri Düzenle"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    QPushButton* finderButton = button("spdbtn_musteribul", QStringLiteral("F1-Müşteri Bul"));
    QPushButton* closeButton = button("spdbtn_kapat", QStringLiteral("ESC-Kapat"));
    for (QPushButton* b : {finderButton, closeButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
    }
    top->addStretch(1);
    layout->addLayout(top);

    // The group box alone takes its text as typed.
    fields_ = new CustomerFields(this,
                                 {"edt_adi", "edt_soyadi", "mm_firma", "edt_lakabi", "mskedt_tel", "mskedt_cep",
                                  "mskedt_fax", "mskedt_tcno", "cmb_grubu", "edt_email", "edt_sasino", "edt_vergino",
                                  "edt_vergidairesi", "mm_adres", "mm_aciklama"},
                                 false, app.platform().clock);
    addColumns(layout, fields_->leftColumn(), fields_->rightColumn());

    QPushButton* deleteButton = button("btn_sil", QStringLiteral("Sil"));
    QPushButton* saveButton = button("btn_kaydet", QStringLiteral("Kaydet"));
    QPushButton* cancelButton = button("btn_iptal", QStringLiteral("İptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {deleteButton, saveButton, cancelButton}) buttons->addWidget(b);
    layout->addLayout(buttons);
    addStatusBar(layout);

    connect(finderButton, &QPushButton::clicked, this, &Tfrmduzelt::findCustomer);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteButton, &QPushButton::clicked, this, &Tfrmduzelt::remove);
    connect(saveButton, &QPushButton::clicked, this, &Tfrmduzelt::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    keys().on(Qt::Key_F1, [this] { findCustomer(); }).on(Qt::Key_F5, [this] { save(); }).on(Qt::Key_Escape, [this] {
        reject();
    });

    // Registered last, once fields_ exists, because customerPicked writes into it.
    finder.setTarget(duzeltMode, this);
}

Tfrmduzelt::~Tfrmduzelt()
{
    // Withdraws the registration so the finder is not left pointing at a destroyed window; finder_
    // is a QPointer and is null if the finder was destroyed first.
    if (finder_) finder_->setTarget(duzeltMode, nullptr);
}

void Tfrmduzelt::showEvent(QShowEvent* event)
{
    RecordWindow::showEvent(event);
    // A key kept from the last use would let save or delete act on a record the user has not
    // chosen this time, so showing begins with no customer.
    empty();
    guarded(app_.platform().messages, [&] { fields_->setGroups(store_.groups()); });
    fields_->adi()->setFocus();
}

void Tfrmduzelt::empty()
{
    fields_->clearTexts();
    fields_->setMaintenance(false);
    // 0 is what customerChosen tests for; without this reset, text typed next could be saved over
    // the previous customer.
    chosen_ = 0;
    if (finder_) finder_->setDisplay(QStringLiteral("null"));
}

void Tfrmduzelt::findCustomer()
{
    if (!finder_) return;
    // The mode has to be set first, because exec does not return until the finder is done and the
    // choice arrives in the meantime.
    finder_->setDisplay(duzeltMode);
    app_.platform().modal.exec(*finder_);
}

void Tfrmduzelt::customerPicked(qint64 sirano)
{
    guarded(app_.platform().messages, [&] {
        const std::optional<CustomerRecord> customer = store_.read(sirano);
        // A key without a record changes nothing: the fields and chosen_ keep the previous
        // customer.
        if (!customer) return;
        fields_->show(*customer);
        // Set after the fields are filled, so a failed read cannot pair a new key with the old
        // customer's texts.
        chosen_ = sirano;
    });
}

bool Tfrmduzelt::customerChosen(const QString& title)
{
    if (chosen_ != 0) return true;
    app_.platform().messages.info(QStringLiteral("Müşteri Bul butonu ile önce müşteri seçiniz."), title);
    return false;
}

void Tfrmduzelt::save()
{
    MessageService& messages = app_.platform().messages;
    if (!customerChosen(QStringLiteral("Müşteri bulma İşlemi"))) return;
    // Taken once before the questions, so the record whose name was checked is exactly the one
    // written.
    const CustomerRecord customer = fields_->record();
    if (customer.adi.isEmpty()) {
        messages.error(QStringLiteral("Müşteri Adı Boş Geçilemez. Lütfen Doldurunuz...!"), QStringLiteral("Uyarı"));
        fields_->adi()->setFocus();
        return;
    }
    if (!messages.confirm(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                          QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information))
        return;
    // On failure the typed texts and the key both stay, so the user can try again without choosing
    // the customer anew.
    if (!guarded(messages, [&] { store_.update(chosen_, customer); })) return;
    if (finder_) finder_->closeList();
    empty();
}

void Tfrmduzelt::remove()
{
    MessageService& messages = app_.platform().messages;
    if (!customerChosen(QStringLiteral("Silme Onay İşlemi"))) return;
    if (!messages.confirm(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                          QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No))
        return;
    // The key must still be in chosen_ here; empty() resets it only after the delete has gone
    // through.
    if (!guarded(messages, [&] { store_.remove(chosen_); })) return;
    if (finder_) finder_->closeList();
    empty();
}

} // namespace kv
