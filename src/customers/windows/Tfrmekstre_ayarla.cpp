/*
 * Collects the options for a customer's statement and shows the result in a preview. Customer and
 * totals are copied from the account book, while the rows are read from the database for the
 * chosen movements and an optional date range. Reading, layout and preview run in one guarded
 * call, and the dialog accepts only when that call succeeds.
 */
#include "customers/windows/Tfrmekstre_ayarla.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/MovementChoice.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/accountbook/MarginSettings.h"
#include "customers/report/StatementReport.h"
#include "customers/statement/AccountReportRows.h"
#include "customers/windows/TaxNoteControls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

Tfrmekstre_ayarla::Tfrmekstre_ayarla(AppContext& app, AccountBook& book, QWidget* parent)
        : QDialog(parent), app_(app), book_(book)
{
    setObjectName(QStringLiteral("Tfrmekstre_ayarla"));
    setWindowTitle(QStringLiteral("Hesap Defteri Rapor Yazdırma"));

    movements_ = new MovementChoice(this);
    tarih_ = new QCheckBox(QStringLiteral("Tarih Aralığı"), this);
    tarih_->setObjectName(QStringLiteral("chkboxtarih"));
    ilk_ = datePicker(this, "dtilktarih");
    son_ = datePicker(this, "dtsontarih");
    sikayet_ = new QCheckBox(QStringLiteral("Ekstrede Müşteri isteği/şikayeti yazsın"), this);
    sikayet_->setObjectName(QStringLiteral("chkbox_sikayet"));
    tax_ = std::make_unique<TaxNoteControls>(this);
    tax_->showDetailsOnlyWhenTicked();
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QStringLiteral("btn_raporla"));
    // A QDialog lets Enter press an auto-default button; switching that off keeps Enter in a date
    // box from starting the report.
    raporla->setAutoDefault(false);

    auto* dates = new QHBoxLayout;
    dates->addWidget(tarih_);
    dates->addWidget(ilk_);
    dates->addWidget(new QLabel(QStringLiteral("İle"), this));
    dates->addWidget(son_);
    dates->addStretch();
    auto* tax = new QHBoxLayout;
    tax_->addTo(tax);
    tax->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(movements_);
    layout->addLayout(dates);
    layout->addWidget(sikayet_);
    layout->addLayout(tax);
    layout->addWidget(raporla, 0, Qt::AlignRight);

    const auto datesFollow = [this](bool on) {
        ilk_->setEnabled(on);
        son_->setEnabled(on);
    };
    connect(tarih_, &QCheckBox::toggled, this, datesFollow);
    // The check box starts unticked and toggled is sent only on a change, so the date boxes are
    // disabled by hand once.
    datesFollow(false);
    connect(raporla, &QPushButton::clicked, this, &Tfrmekstre_ayarla::report);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

Tfrmekstre_ayarla::~Tfrmekstre_ayarla() = default;

void Tfrmekstre_ayarla::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        // addMonths falls back to the last valid day of a shorter month: on 31 March of a non-leap
        // year the range starts on 28 February. The dates are reset at each opening, but not when
        // the window is merely restored.
        ilk_->setDate(today.addMonths(-1));
        son_->setDate(today);
        tax_->untick();
    }
    QDialog::showEvent(event);
}

report::PreviewWindow& Tfrmekstre_ayarla::preview()
{
    if (!preview_) {
        // Owned by this dialog's parent and not by the dialog, which closes after a report: a
        // child window would be hidden along with it.
        preview_ = new report::PreviewWindow(app_.platform(), parentWidget());
        preview_->setObjectName(QStringLiteral("Tfrmrapor"));
        // Shown over the modal account book, it takes the input until it is closed.
        preview_->setWindowModality(Qt::ApplicationModal);
    }
    return *preview_;
}

void Tfrmekstre_ayarla::report()
{
    const AccountCustomer* customer = book_.customer();
    if (!customer) return;
    // No range at all is passed while the box is unticked, even though the disabled date boxes
    // still hold dates.
    const std::optional<DateRange> range =
            tarih_->isChecked() ? std::optional<DateRange>(DateRange {ilk_->date(), son_->date()}) : std::nullopt;
    StatementPrintout printout;
    printout.customer = *customer;
    // These are the book's own totals as they stand; the date range and movement choice below
    // narrow the rows, not these sums.
    printout.totals = book_.totals();
    printout.tax = tax_->note();
    printout.landscape = sikayet_->isChecked();
    const bool shown = guarded(app_.platform().messages, [&] {
        const auto rows = customerAccountRows(app_.db(), customer->sirano, range, movements_->movements());
        // Stored margins apply to the upright layout only; the wide one, used when complaints are
        // printed, keeps the defaults of StatementPrintout. A margin without a stored value
        // becomes 10, each side on its own: a stored top of 15 and no bottom give 15 and 10.
        if (!printout.landscape) {
            const MarginSettings margins(app_.db(), app_.platform().messages);
            printout.topMargin = margins.value(MarginSettings::Margin::StatementTop).value_or(10);
            printout.bottomMargin = margins.value(MarginSettings::Margin::StatementBottom).value_or(10);
        }
        preview().preview(statementReport(printout, readCompany(app_.db())), rows);
        preview().showMaximized();
    });
    // After a failure the window stays open with its choices, ready for another try.
    if (shown) accept();
}

} // namespace kv
