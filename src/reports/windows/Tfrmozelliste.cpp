/*
 * Collects an order and an optional balance range, and hands them to the report windows as one
 * SpecialChoice. The constructor ties the range check box to the two amount boxes and the button
 * to report(). That method reads the controls afresh on each click, so no choice is stored between
 * reports. With the range on, a missing amount ends the attempt with a message; otherwise
 * previewSpecialList() gets the choice.
 */
#include "reports/windows/Tfrmozelliste.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/ui/AmountBox.h"
#include "core/ui/EntryKeys.h"
#include "reports/windows/BalanceReportWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

Tfrmozelliste::Tfrmozelliste(AppContext& app, BalanceReportWindows& reports, QWidget* parent)
        : QDialog(parent), app_(app), reports_(reports)
{
    setObjectName(QStringLiteral("Tfrmozelliste"));
    setWindowTitle(QStringLiteral("Özel Rapor"));

    auto* frame = new QGroupBox(QStringLiteral("Bakiye Durumu"), this);
    const auto radio = [frame](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, frame);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    desc_ = radio("rdbtn_bakiyedesc", QStringLiteral("Bakiyesi en fazla olana göre sırala"));
    asc_ = radio("rdbtn_bakiyeasc", QStringLiteral("Bakiyesi en az olana göre sırala"));
    none_ = radio("rdbtn_tahsilatnone", QStringLiteral("Hiç ödeme yapmayanları göster"));
    // The three buttons share frame as their parent, so Qt keeps them exclusive. With one checked
    // here, one is checked from the start, and report() needs no test for desc_.
    desc_->setChecked(true);
    auto* choices = new QVBoxLayout(frame);
    for (QRadioButton* r : {desc_, asc_, none_}) choices->addWidget(r);

    aralik_ = new QCheckBox(QStringLiteral("Bakiye Aralığı"), this);
    aralik_->setObjectName(QStringLiteral("chkbox_bakiyearaligi"));
    ilk_ = new AmountBox(this);
    ilk_->setObjectName(QStringLiteral("mnyedt_ilk"));
    son_ = new AmountBox(this);
    son_->setObjectName(QStringLiteral("mnyedt_son"));
    ilk_->setAmount(Money::fromUnits(1));
    son_->setAmount(Money::fromUnits(500));
    // Matches the unchecked aralik_: toggled fires only on a change, so the starting state has to
    // be set by hand.
    for (AmountBox* b : {ilk_, son_}) b->setEnabled(false);
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QStringLiteral("Button1"));
    // Push buttons in a QDialog are auto-default, so without this Enter could start the report.
    raporla->setAutoDefault(false);

    auto* range = new QHBoxLayout;
    range->addWidget(ilk_);
    range->addWidget(new QLabel(QStringLiteral("Lira ile"), this));
    range->addWidget(son_);
    range->addWidget(new QLabel(QStringLiteral("Lira arası"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(aralik_);
    layout->addLayout(range);
    layout->addWidget(raporla, 0, Qt::AlignRight);

    connect(aralik_, &QCheckBox::toggled, this, [this](bool on) {
        ilk_->setEnabled(on);
        son_->setEnabled(on);
    });
    connect(raporla, &QPushButton::clicked, this, &Tfrmozelliste::report);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

void Tfrmozelliste::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimizing, and keeps the range. A
    // hide by the program clears the box, and its toggled signal then disables both amounts
    // without changing them.
    if (!event->spontaneous()) aralik_->setChecked(false);
}

void Tfrmozelliste::report()
{
    SpecialChoice choice;
    if (asc_->isChecked()) choice.order = SpecialChoice::Order::SmallestFirst;
    if (none_->isChecked()) choice.order = SpecialChoice::Order::NeverPaid;
    // The amounts are read only while the range is on, so an invalid text in a disabled box cannot
    // block a report.
    if (aralik_->isChecked()) {
        const std::optional<Money> from = ilk_->amount();
        const std::optional<Money> to = son_->amount();
        if (!from || !to) {
            app_.platform().messages.error(QStringLiteral("Bakiye aralığına geçerli birer tutar yazınız."),
                                           QStringLiteral("Özel Rapor"));
            return;
        }
        choice.range = std::pair {*from, *to};
    }
    reports_.previewSpecialList(choice);
}

} // namespace kv
