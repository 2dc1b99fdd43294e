/*
 * Shows the cash book's totals in editable boxes and prints the cash list under them. execTotals
 * fills the boxes anew and runs the dialog; print takes their text as it then stands for the
 * heading, reads the rows from the database under the book's filter, and hands both to a preview
 * window. An edited total therefore changes the heading but not the listed rows. The book is held
 * as const and is only read here.
 */
#include "cash/windows/Tfrmtopla.h"
#include "core/ui/DialogBorder.h"

#include "base/report/DataFeed.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "cash/book/CashBook.h"
#include "cash/book/CashRows.h"
#include "cash/report/CashListReport.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/EntryKeys.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// A total reached by the keyboard shows its cursor at the end, not its text selected: the
// printed figure changes only by a deliberate edit, never by the next key typed over it.
class TotalBox final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // The base class selects the text when focus comes by Tab, so it must run before the
        // selection is undone.
        QLineEdit::focusInEvent(event);
        // A mouse click is left out, so the cursor stays where the user clicked.
        if (event->reason() != Qt::MouseFocusReason && hasSelectedText()) {
            deselect();
            end(false);
        }
    }
};

} // namespace

Tfrmtopla::Tfrmtopla(AppContext& app, const CashBook& book, QWidget* parent) : QDialog(parent), app_(app), book_(book)
{
    setObjectName(QStringLiteral("Tfrmtopla"));
    setWindowTitle(QStringLiteral("Topla ve Yazdır"));

    const auto totalBox = [this](const char* name) {
        auto* box = new TotalBox(this);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        box->setMinimumWidth(200);
        return box;
    };
    toplamGiren_ = totalBox("edt_toplamgiren");
    toplamCikan_ = totalBox("edt_toplamcikan");
    kalanMiktar_ = totalBox("edt_kalanmiktar");
    yazdir_ = new QPushButton(QStringLiteral("Yazdır"), this);
    yazdir_->setObjectName(QStringLiteral("btn_yazdir"));
    yazdir_->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Toplam Giren Miktar"), toplamGiren_);
    form->addRow(QStringLiteral("Toplam Çıkan Miktar"), toplamCikan_);
    form->addRow(QStringLiteral("Toplam Kalan Miktar"), kalanMiktar_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yazdir_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(yazdir_, &QPushButton::clicked, this, &Tfrmtopla::print);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

int Tfrmtopla::execTotals()
{
    CashTotals totals;
    // If the totals cannot be had, the dialog is not shown at all and the caller gets the same
    // result as for a cancelled one. Otherwise the texts below overwrite edits from an earlier
    // showing.
    if (!guarded(app_.platform().messages, [&] { totals = book_.totals(); })) return QDialog::Rejected;
    toplamGiren_->setText(totals.giren.format());
    toplamCikan_->setText(totals.cikan.format());
    kalanMiktar_->setText(totals.bakiye().format());
    return app_.platform().modal.exec(*this);
}

void Tfrmtopla::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Starts on the print button, so no total has the cursor when the dialog opens.
    yazdir_->setFocus();
}

// Created at the first print and kept as a child, so later prints reuse the same window.
report::PreviewWindow& Tfrmtopla::preview()
{
    if (!preview_) {
        preview_ = new report::PreviewWindow(app_.platform(), this);
        // Shown over this modal dialog, it takes the input until it is closed.
        preview_->setWindowModality(Qt::ApplicationModal);
        preview_->setPrinterWarning(report::PrinterWarning::CashTotals);
    }
    return *preview_;
}

void Tfrmtopla::print()
{
    const CashListHeading heading {cashDateRange(book_.filter()), toplamGiren_->text(), toplamCikan_->text(),
                                   kalanMiktar_->text()};
    // Reading rows and company data comes before showMaximized(), so an exception on the way ends
    // the action before the preview is brought up.
    guarded(app_.platform().messages, [&] {
        db::Database& db = app_.db();
        const auto rows = cashListData(readCashRows(db, book_.filter()));
        preview().preview(cashListReport(heading, readCompany(db)), rows);
        preview().showMaximized();
    });
}

} // namespace kv
