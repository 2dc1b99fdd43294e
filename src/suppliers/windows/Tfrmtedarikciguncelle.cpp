/*
 * Loads a picked supplier into the shared field set and updates or deletes it. The window
 * registers with the finder as receiver for one mode, and a pick comes back through supplierPicked
 * to showSupplier. chosen_ holds the key of the supplier on display, or 0 for none, and both save
 * and remove act on that key. After a deletion the finder's list is brought up to date first, and
 * its new current supplier is then shown.
 */
#include "suppliers/windows/Tfrmtedarikciguncelle.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "suppliers/windows/SupplierFields.h"
#include "suppliers/windows/Tfrmtedarikcibul.h"
#include "suppliers/windows/Tfrmtedarikciekle.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
// Serves as the key for registering, for opening the finder and for unregistering, so the three
// must use the same text.
const QString duzeltMode = QStringLiteral("duzelt");
}

Tfrmtedarikciguncelle::Tfrmtedarikciguncelle(AppContext& app, Tfrmtedarikcibul& finder, QWidget* parent)
        : RecordWindow(app, parent), finder_(&finder), store_(app.db()), fields_(new SupplierFields(this))
{
    setObjectName(QStringLiteral("Tfrmtedarikciguncelle"));
    setWindowTitle(QStringLiteral("Tedarikçi Güncelle Sil"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    QPushButton* finderButton = button("spbtn_tedarikcibul", QStringLiteral("Tedarikçi Bul"));
    QPushButton* closeButton = button("spbtn_kapat", QStringLiteral("Kapat"));
    for (QPushButton* b : {finderButton, closeButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
    }
    top->addStretch(1);
    layout->addLayout(top);
    addColumns(layout, fields_->leftColumn(), fields_->rightColumn());

    QPushButton* deleteButton = button("btn_sil", QStringLiteral("Sil"));
    QPushButton* saveButton = button("btn_kaydet", QStringLiteral("Kaydet"));
    QPushButton* cancelButton = button("btn_iptal", QStringLiteral("İptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {deleteButton, saveButton, cancelButton}) buttons->addWidget(b);
    layout->addLayout(buttons);
    addStatusBar(layout);

    connect(finderButton, &QPushButton::clicked, this, &Tfrmtedarikciguncelle::findSupplier);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteButton, &QPushButton::clicked, this, &Tfrmtedarikciguncelle::remove);
    connect(saveButton, &QPushButton::clicked, this, &Tfrmtedarikciguncelle::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The status bar shows "Kaydet-F5" and "Kapat-ESC": the keys do what it says.
    keys().on(Qt::Key_F5, [this] { save(); }).on(Qt::Key_Escape, [this] { reject(); });

    // The finder keeps one receiver per mode, so a second window of this kind would take over the
    // picks from the first.
    finder.setTarget(duzeltMode, this);
}

// Takes the registration back, since the finder would otherwise keep a pointer to a destroyed
// window.
Tfrmtedarikciguncelle::~Tfrmtedarikciguncelle()
{
    if (finder_) finder_->setTarget(duzeltMode, nullptr);
}

void Tfrmtedarikciguncelle::findSupplier()
{
    if (!finder_) return;
    // The mode has to be set before the finder opens, because the finder looks up the receiver by
    // it on closing. The pick arrives through supplierPicked, not as a result of exec.
    finder_->setDisplay(duzeltMode);
    app_.platform().modal.exec(*finder_);
}

void Tfrmtedarikciguncelle::supplierPicked(qint64 kimlik)
{
    showSupplier(kimlik);
}

// Keeps the fields and chosen_ in step. Key 0 skips the read and empties the form, and so does a
// key for which the store returns no record. If the read itself fails, both stay as they were, so
// the earlier supplier remains on display and chosen.
void Tfrmtedarikciguncelle::showSupplier(qint64 kimlik)
{
    std::optional<SupplierRecord> supplier;
    if (kimlik != 0 && !guarded(app_.platform().messages, [&] { supplier = store_.read(kimlik); })) return;
    if (supplier) {
        fields_->show(*supplier);
        chosen_ = kimlik;
    } else {
        fields_->clear();
        chosen_ = 0;
    }
}

bool Tfrmtedarikciguncelle::supplierChosen()
{
    if (chosen_ != 0) return true;
    app_.platform().messages.info(QStringLiteral("Önce \"Tedarikçi Bul\" butonuna tıklayarak bir tedarikçi seçiniz."),
                                  QStringLiteral("Tedarikçi Seç"));
    return false;
}

// The name is checked before the choice of a supplier, so an empty form brings the message about
// the name first. The record is read before the confirmation, and exactly that copy is written.
void Tfrmtedarikciguncelle::save()
{
    const SupplierRecord supplier = fields_->record();
    if (supplier.adi.isEmpty()) {
        tellEmptySupplierName(app_);
        fields_->adi()->setFocus();
        return;
    }
    if (!supplierChosen()) return;
    MessageService& messages = app_.platform().messages;
    if (!messages.confirm(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                          QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information))
        return;
    // The form is left as it is whether the update succeeds or fails, so the user can go on
    // editing the same supplier.
    guarded(messages, [&] { store_.update(chosen_, supplier); });
}

// Asks once for the supplier and a second time if it has entries. With 3 entries the second
// question names the number 3; with 0 it is skipped. Both questions pass No as the answer
// argument, and refusing either one ends the method before anything is deleted.
void Tfrmtedarikciguncelle::remove()
{
    if (!supplierChosen()) return;
    MessageService& messages = app_.platform().messages;
    if (!messages.confirm(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                          QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No))
        return;
    int entries = 0;
    // If the count cannot be read, the deletion stops, since the user could not be told what goes
    // with the supplier.
    if (!guarded(messages, [&] { entries = store_.entryCount(chosen_); })) return;
    // Entries left behind could not be reached from any window: they go with the supplier,
    // and only after the user has been told how many there are.
    if (entries > 0 &&
        !messages.confirm(QStringLiteral("Bu tedarikçinin %1 adet hesap hareketi var. Tedarikçi silinirse "
                                         "hesap hareketleri de silinecek. Devam Etmek İstiyor musunuz ?")
                                  .arg(entries),
                          QStringLiteral("Silme Onay İşlemi"), MsgIcon::Warning, MsgAnswer::No))
        return;
    const qint64 deleted = chosen_;
    // A failed deletion returns here, leaving the finder's list and the form unchanged.
    if (!guarded(messages, [&] { store_.remove(deleted); })) return;
    if (finder_) {
        // Must come before currentKimlik is read: until the finder has dropped the deleted
        // supplier, its current row may still be that one, and the form would try to load a record
        // that is gone.
        finder_->forget(deleted);
        showSupplier(finder_->currentKimlik());
    } else {
        showSupplier(0);
    }
}

} // namespace kv
