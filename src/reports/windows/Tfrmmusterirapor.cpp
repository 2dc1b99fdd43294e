/*
 * Lets the user find a customer, choose the kind of movements and optionally a date range, then
 * preview or export that customer's account. Typing in either search box reloads the grid from the
 * database, and both output buttons read the same selection, range and movement choice. Showing
 * the dialog loads the customers and default dates; hiding it clears the list and the filters, so
 * each opening starts afresh.
 */
#include "reports/windows/Tfrmmusterirapor.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/Controls.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/MovementChoice.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/TypingFilters.h"
#include "reports/report/ReportCustomers.h"
#include "reports/windows/ReportCustomersModel.h"
#include "reports/windows/TransactionReportWindows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

Tfrmmusterirapor::Tfrmmusterirapor(AppContext& app, TransactionReportWindows& reports, QWidget* parent)
        : QDialog(parent), app_(app), reports_(reports)
{
    setObjectName(QStringLiteral("Tfrmmusterirapor"));
    setWindowTitle(QStringLiteral("Müşteri Bazında Rapor"));
    resize(640, 520);

    model_ = new ReportCustomersModel(this);
    grid_ = new QTableView(this);
    setUpRecordGrid(grid_, model_);

    // One filter object serves both search boxes and is owned by the dialog.
    auto* upper = new TurkishUpperFilter(this);
    const auto searchBox = [&](const char* name, const QString& hint) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setPlaceholderText(hint);
        upper->installOn(box);
        return box;
    };
    adi_ = searchBox("Edit1", QStringLiteral("ADINA GÖRE ARA"));
    soyadi_ = searchBox("Edit2", QStringLiteral("SOYADINA GÖRE ARA"));

    movements_ = new MovementChoice(this);
    tarih_ = new QCheckBox(QStringLiteral("Tarih Aralığı"), this);
    tarih_->setObjectName(QStringLiteral("chkboxtarih"));
    ilk_ = datePicker(this, "dtilktarih");
    son_ = datePicker(this, "dtsontarih");
    // Matches the unticked check box, since toggled fires only on a change and would not set this
    // first state.
    for (QDateEdit* d : {ilk_, son_}) d->setEnabled(false);
    auto* excel = new QPushButton(QStringLiteral("Excele Gönder"), this);
    excel->setObjectName(QStringLiteral("Button2"));
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QStringLiteral("Button1"));
    // Keeps QDialog from treating either button as the one that Enter presses.
    for (QPushButton* b : {excel, raporla}) b->setAutoDefault(false);

    auto* searches = new QHBoxLayout;
    searches->addWidget(adi_);
    searches->addWidget(soyadi_);
    auto* dates = new QHBoxLayout;
    dates->addWidget(tarih_);
    dates->addWidget(ilk_);
    dates->addWidget(new QLabel(QStringLiteral("İle"), this));
    dates->addWidget(son_);
    dates->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(excel);
    buttons->addWidget(raporla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searches);
    layout->addWidget(grid_, 1);
    layout->addWidget(movements_);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    // textEdited fires for the user's typing but not for clear(), so emptying the boxes in
    // hideEvent starts no search.
    connect(adi_, &QLineEdit::textEdited, this, &Tfrmmusterirapor::searchByName);
    connect(soyadi_, &QLineEdit::textEdited, this, &Tfrmmusterirapor::searchBySurname);
    connect(tarih_, &QCheckBox::toggled, this, [this](bool on) {
        ilk_->setEnabled(on);
        son_->setEnabled(on);
    });
    connect(raporla, &QPushButton::clicked, this, &Tfrmmusterirapor::report);
    connect(excel, &QPushButton::clicked, this, &Tfrmmusterirapor::toExcel);
    // Enter is swallowed here: it neither moves on nor presses a button.
    (new EntryKeys(this))
            ->setMovesFocus(false, false)
            .on(Qt::Key_Return, [] {})
            .on(Qt::Key_Enter, [] {})
            .on(Qt::Key_Escape, [this] { reject(); });
}

void Tfrmmusterirapor::showEvent(QShowEvent* event)
{
    // A restore after minimising is spontaneous and must keep the current search, selection and
    // dates.
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        // The range covers the past month, clamped to the month's length: from 31 March it starts
        // on the last day of February.
        ilk_->setDate(today.addMonths(-1));
        son_->setDate(today);
        // If the read fails, setCustomers is not reached and the grid keeps what it had, which is
        // nothing after an earlier hide.
        guarded(app_.platform().messages, [this] { model_->setCustomers(allReportCustomers(app_.db())); });
        grid_->selectRow(0);
    }
    QDialog::showEvent(event);
}

void Tfrmmusterirapor::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) return; // minimised, not closed
    // An empty list also means that no old customer stays selected until the next showing.
    model_->setCustomers({});
    adi_->clear();
    soyadi_->clear();
    // Unticking emits toggled, which disables the two date fields again.
    tarih_->setChecked(false);
    movements_->reset();
}

// Searches by this box's text alone: whatever stands in the surname box is not combined with it,
// and the last box typed in decides the list.
void Tfrmmusterirapor::searchByName(const QString& text)
{
    guarded(app_.platform().messages, [&] { model_->setCustomers(reportCustomersByName(app_.db(), text)); });
    // The model reset drops the current row, so the first match is selected again for the report
    // buttons.
    grid_->selectRow(0);
}

void Tfrmmusterirapor::searchBySurname(const QString& text)
{
    guarded(app_.platform().messages, [&] { model_->setCustomers(reportCustomersBySurname(app_.db(), text)); });
    grid_->selectRow(0);
}

// Returns a copy, because the model's pointer would not survive the next search.
ReportCustomer Tfrmmusterirapor::selected() const
{
    const ReportCustomer* c = model_->customerAt(grid_->currentIndex().row());
    // With no current row the index gives -1, customerAt gives null and the result is an empty
    // customer whose sirano is 0.
    return c ? *c : ReportCustomer {};
}

std::optional<DateRange> Tfrmmusterirapor::range() const
{
    // No value means that no dates limit the report; the fields still hold dates while disabled,
    // so the check box has to decide.
    if (!tarih_->isChecked()) return std::nullopt;
    return DateRange {ilk_->date(), son_->date()};
}

void Tfrmmusterirapor::report()
{
    // The dialog stays open afterwards, so several customers can be reported one after another.
    reports_.previewCustomer(selected(), range(), movements_->movements());
}

void Tfrmmusterirapor::toExcel()
{
    // Takes the same three inputs as the preview, so both cover the same customer, period and
    // movements.
    reports_.exportCustomer(selected(), range(), movements_->movements());
}

} // namespace kv
