/*
 * Offers the tax note choices of a printing window as a tick box, a rate and an
 * included-or-excluded list, and reads them back as one TaxNote. The widgets are children of the
 * given parent.
 */
#include "customers/windows/TaxNoteControls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace kv {

TaxNoteControls::TaxNoteControls(QWidget* parent)
        : tick_(new QCheckBox(QStringLiteral("KDV uyarısı ekle"), parent)), percent_(new QSpinBox(parent)),
          sign_(new QLabel(QStringLiteral("%"), parent)), included_(new QComboBox(parent))
{
    tick_->setObjectName(QStringLiteral("chkbox_kdv"));
    percent_->setObjectName(QStringLiteral("spnedt_kdv"));
    percent_->setRange(1, 100);
    percent_->setValue(18);
    included_->setObjectName(QStringLiteral("cmbox_kdv"));
    included_->addItems({QStringLiteral("Dahildir"), QStringLiteral("Hariçtir")});
}

void TaxNoteControls::addTo(QBoxLayout* row) const
{
    row->addWidget(tick_);
    row->addWidget(percent_);
    row->addWidget(sign_);
    row->addWidget(included_);
}

void TaxNoteControls::showDetailsOnlyWhenTicked()
{
    const auto show = [this](bool on) {
        percent_->setVisible(on);
        sign_->setVisible(on);
        included_->setVisible(on);
    };
    // The slot holds a pointer to this object, so it must stay alive and in place as long as the
    // tick box can be toggled.
    QObject::connect(tick_, &QCheckBox::toggled, tick_, show);
    show(tick_->isChecked());
}

TaxNote TaxNoteControls::note() const
{
    // Index 0 is "Dahildir", so the order of the list items decides the meaning of the last value.
    return TaxNote {tick_->isChecked(), percent_->value(), included_->currentIndex() == 0};
}

void TaxNoteControls::untick()
{
    tick_->setChecked(false);
}

} // namespace kv
