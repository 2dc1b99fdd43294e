/*
 * Collects the options for the supplier reports in three modal dialogs and passes them to
 * SupplierReports. Each openModal() sets its starting values and then blocks until the dialog
 * closes; the button handlers run the report while it is open. The dialogs differ in how they end:
 * the statement window closes after either button, the creditor window stays open for another run,
 * and the dues window closes only when its report was shown. Dates come from the platform clock,
 * so the default ranges follow it.
 */
#include "suppliers/windows/SupplierReportWindows.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "suppliers/book/SupplierLedger.h"
#include "suppliers/records/SupplierRecord.h"
#include "suppliers/report/SupplierReports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Works for widget types whose constructor takes a text and then a parent, such as the check
// boxes, radio buttons and push buttons used here.
template<typename T> T* named(QWidget* parent, const char* name, const QString& text)
{
    auto* w = new T(text, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The row has no parent yet; the caller adds it to a layout, which takes ownership. Only the label
// between the two pickers is created here.
QHBoxLayout* range(QWidget* parent, QDateEdit* first, QDateEdit* second)
{
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(new QLabel(QStringLiteral("İle"), parent));
    row->addWidget(second);
    return row;
}

} // namespace

Tfrmtdtariharasi::Tfrmtdtariharasi(AppContext& app, SupplierLedger& ledger, SupplierReports& reports, QWidget* parent)
        : QDialog(parent), app_(app), ledger_(ledger), reports_(reports)
{
    setObjectName(QStringLiteral("Tfrmtdtariharasi"));
    setWindowTitle(QStringLiteral("Tedarikçi Defteri Rapor Yazdırma"));
    tarihAraligi_ = named<QCheckBox>(this, "chkbox_tarih", QStringLiteral("Tarih Aralığı"));
    ilk_ = datePicker(this, "dtpilktarih");
    son_ = datePicker(this, "dtpsontarih");
    for (QDateEdit* d : {ilk_, son_}) {
        // toggled fires only on a change, so the pickers are disabled by hand to match the box,
        // which starts unchecked.
        d->setEnabled(false);
        connect(tarihAraligi_, &QCheckBox::toggled, d, &QWidget::setEnabled);
    }
    auto* group = new QGroupBox(QStringLiteral("Hesap Hareketleri"), this);
    // Radio buttons with the same parent exclude one another, so these three must stay children of
    // the group box.
    tum_ = named<QRadioButton>(group, "rdbtn_tum", QStringLiteral("Tüm İşlemler"));
    borclar_ = named<QRadioButton>(group, "rdbtn_borclar", QStringLiteral("Borçlar"));
    odemeler_ = named<QRadioButton>(group, "rdbtn_odemeler", QStringLiteral("Ödemeler"));
    tum_->setChecked(true);
    auto* kinds = new QHBoxLayout(group);
    for (QRadioButton* b : {tum_, borclar_, odemeler_}) kinds->addWidget(b);
    auto* raporla = named<QPushButton>(this, "btn_raporla", QStringLiteral("Raporla"));
    auto* excel = named<QPushButton>(this, "btn_excel", QStringLiteral("Excele Gönder"));
    connect(raporla, &QPushButton::clicked, this, &Tfrmtdtariharasi::report);
    connect(excel, &QPushButton::clicked, this, &Tfrmtdtariharasi::sendToExcel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tarihAraligi_);
    layout->addLayout(range(this, ilk_, son_));
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(raporla);
    buttons->addWidget(excel);
    layout->addLayout(buttons);
    useDialogBorder(*this);
}

int Tfrmtdtariharasi::openModal()
{
    const QDate today = app_.platform().clock.today();
    // Only the dates are reset on each opening; the range check box and the chosen kind keep their
    // last state. On 15 May the range becomes 15 April to 15 May.
    ilk_->setDate(addCalendarMonths(today, -1));
    son_->setDate(today);
    return app_.platform().modal.exec(*this);
}

StatementChoice Tfrmtdtariharasi::choice() const
{
    StatementChoice c;
    // Anything other than debts or payments counts as all entries, so the first radio button needs
    // no test of its own.
    c.kind = borclar_->isChecked()    ? StatementChoice::Kind::Debts
             : odemeler_->isChecked() ? StatementChoice::Kind::Payments
                                      : StatementChoice::Kind::All;
    // The dates are copied even when the range is switched off, so readers of the choice must look
    // at dateRange before using them.
    c.dateRange = tarihAraligi_->isChecked();
    c.from = ilk_->date();
    c.to = son_->date();
    return c;
}

void Tfrmtdtariharasi::report()
{
    // Without a supplier in the ledger no report is run. The window closes in either case,
    // whatever showStatement() returns.
    if (const SupplierRecord* supplier = ledger_.supplier()) reports_.showStatement(*supplier, choice());
    accept();
}

void Tfrmtdtariharasi::sendToExcel()
{
    // The export needs only the supplier's key, not the whole record. Its returned path is not
    // used, so a cancelled save prompt also closes this window.
    if (ledger_.hasSupplier()) reports_.exportStatement(ledger_.supplierKey(), choice());
    accept();
}

Tfrmtddetaysecim::Tfrmtddetaysecim(AppContext& app, SupplierReports& reports, QWidget* parent)
        : QDialog(parent), app_(app), reports_(reports)
{
    setObjectName(QStringLiteral("Tfrmtddetaysecim"));
    setWindowTitle(QStringLiteral("Alacaklı Listesi Yazdır"));
    tumu_ = named<QRadioButton>(this, "rdbtn_tumu", QStringLiteral("Alacaklı tedarikçilerin tümünü yazdır."));
    sektoreGore_ = named<QRadioButton>(this, "rdbtn_sektor", QStringLiteral("Sektöre göre yazdır."));
    tumu_->setChecked(true);
    sektor_ = new QComboBox(this);
    sektor_->setObjectName(QStringLiteral("cmbox_sektor"));
    sektor_->setEnabled(false);
    // The sector list can be used only while the sector option is selected; it starts disabled
    // because the other option is preselected.
    connect(sektoreGore_, &QRadioButton::toggled, sektor_, &QWidget::setEnabled);
    alacaksiz_ = named<QCheckBox>(this, "chkbox_alacaksiz", QStringLiteral("Alacağı olmayanlarıda listeye ekle"));
    auto* raporla = named<QPushButton>(this, "btn_raporla", QStringLiteral("Raporla"));
    connect(raporla, &QPushButton::clicked, this, &Tfrmtddetaysecim::report);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tumu_);
    layout->addWidget(sektoreGore_);
    layout->addWidget(sektor_);
    layout->addWidget(alacaksiz_);
    layout->addWidget(raporla);
    useDialogBorder(*this);
}

int Tfrmtddetaysecim::openModal()
{
    // The list is emptied before it is read again, so reopening shows current sectors without
    // duplicates. If the read fails, the user gets the message and the window still opens with an
    // empty list.
    sektor_->clear();
    guarded(app_.platform().messages, [&] { sektor_->addItems(SupplierStore(app_.db()).sectors()); });
    return app_.platform().modal.exec(*this);
}

void Tfrmtddetaysecim::report()
{
    // The combo box returns its current text even while disabled, so the radio button's state goes
    // along to say whether the sector was chosen.
    reports_.showCreditors(sektor_->currentText(), sektoreGore_->isChecked(), alacaksiz_->isChecked());
}

Tfrmgelenodemeler::Tfrmgelenodemeler(AppContext& app, SupplierReports& reports, QWidget* parent)
        : QDialog(parent), app_(app), reports_(reports)
{
    setObjectName(QStringLiteral("Tfrmgelenodemeler"));
    setWindowTitle(QStringLiteral("Vadesi Gelen Ödemeler"));
    ilk_ = datePicker(this, "dtpilktarih");
    son_ = datePicker(this, "dtpsontarih");
    auto* raporla = named<QPushButton>(this, "btn_raporla", QStringLiteral("Raporla"));
    connect(raporla, &QPushButton::clicked, this, &Tfrmgelenodemeler::report);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range(this, ilk_, son_));
    layout->addWidget(raporla);
    useDialogBorder(*this);
}

int Tfrmgelenodemeler::openModal()
{
    const QDate today = app_.platform().clock.today();
    ilk_->setDate(today);
    // The range looks forward, unlike the statement's: opened on 10 May it runs to 10 June. Both
    // dates are set again on each opening.
    son_->setDate(addCalendarMonths(today, 1));
    return app_.platform().modal.exec(*this);
}

void Tfrmgelenodemeler::report()
{
    // After a failure the window stays open with its dates, so the user can try again.
    if (reports_.showDues(ilk_->date(), son_->date())) accept();
}

} // namespace kv
