/*
 * Shows three radio buttons in a titled frame and turns the checked one into a Movements value for
 * its caller; the buttons share this box as parent, so Qt unchecks the others when one is checked.
 */
#include "core/ui/MovementChoice.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

MovementChoice::MovementChoice(QWidget* parent) : QGroupBox(QStringLiteral("Hesap Hareketleri"), parent)
{
    const auto radio = [this](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    tum_ = radio("rdbtn_tumislemler", QStringLiteral("Tüm İşlemler"));
    borclar_ = radio("rdbtn_borclar", QStringLiteral("Borçlar"));
    tahsilatlar_ = radio("rdbtn_tahsilatlar", QStringLiteral("Tahsilatlar"));
    tum_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tum_);
    layout->addWidget(borclar_);
    layout->addWidget(tahsilatlar_);
}

Movements MovementChoice::movements() const
{
    if (borclar_->isChecked()) return Movements::Debts;
    if (tahsilatlar_->isChecked()) return Movements::Collections;
    // Reached when neither other button is checked, which is the state the constructor and reset()
    // set.
    return Movements::All;
}

void MovementChoice::reset()
{
    tum_->setChecked(true);
}

} // namespace kv
