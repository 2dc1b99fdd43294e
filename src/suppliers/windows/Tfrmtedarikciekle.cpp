/*
 * Takes the data of a new supplier from the shared field set and adds it to the store. Button and
 * F5 both lead to save, which checks the name, writes the record and then empties the fields for
 * another entry. The window stays open after saving, and leaving it without saving goes through
 * reject.
 */
#include "suppliers/windows/Tfrmtedarikciekle.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "suppliers/windows/SupplierFields.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

void tellEmptySupplierName(AppContext& app)
{
    app.platform().messages.error(QStringLiteral("Tedarikçi Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
                                  QStringLiteral("Uyarı"));
}

Tfrmtedarikciekle::Tfrmtedarikciekle(AppContext& app, QWidget* parent)
        : RecordWindow(app, parent), store_(app.db()), fields_(new SupplierFields(this))
{
    setObjectName(QStringLiteral("Tfrmtedarikciekle"));
    setWindowTitle(QStringLiteral("Tedarikçi Ekle"));

    QPushButton* saveButton = button("btn_kaydet", QStringLiteral("Kaydet"));
    QPushButton* cancelButton = button("btn_iptal", QStringLiteral("İptal"));
    connect(saveButton, &QPushButton::clicked, this, &Tfrmtedarikciekle::save);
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

Tfrmtedarikciekle::~Tfrmtedarikciekle() = default;

void Tfrmtedarikciekle::showEvent(QShowEvent* event)
{
    RecordWindow::showEvent(event);
    // Focus is set on each showing, so typing starts at the name.
    fields_->adi()->setFocus();
}

void Tfrmtedarikciekle::save()
{
    const SupplierRecord supplier = fields_->record();
    // The name is the only field checked here; the focus returns to it so the user can fill it at
    // once.
    if (supplier.adi.isEmpty()) {
        tellEmptySupplierName(app_);
        fields_->adi()->setFocus();
        return;
    }
    // If adding fails, the method stops before the fields are cleared, and the typed data stays
    // for another try.
    if (!guarded(app_.platform().messages, [&] { store_.add(supplier); })) return;
    fields_->clear();
    fields_->adi()->setFocus();
}

} // namespace kv
