/*
 * Holds the frame around a paper's boxes: the F5 and Esc keys, the modal loop, the clock in the
 * status bar and the checks made before storing. A derived window builds its boxes, calls
 * addStatusBar for the clock and then finish for the keys and border. Each opening runs through
 * showModal; F5 reaches the derived save, which passes the stored key on through saved. editing_
 * holds the key of the paper under correction and is 0 for a new one.
 */
#include "cheques/windows/PaperEntryWindow.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "cheques/windows/EntryBoxes.h"
#include "core/ui/AmountBox.h"
#include "core/ui/DialogBorder.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/StatusClock.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QStatusBar>

namespace kv {

PaperEntryWindow::PaperEntryWindow(AppContext& app, const char* name, const QString& title, QWidget* parent)
        : QDialog(parent), app_(app)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(title);
}

PaperEntryWindow::~PaperEntryWindow() = default;

void PaperEntryWindow::finish()
{
    (new EntryKeys(this))->on(Qt::Key_F5, [this] { save(); }).on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

void PaperEntryWindow::addStatusBar(QBoxLayout* layout)
{
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    status_ = new StatusClock(bar, app_.platform().clock, {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")});
    layout->addWidget(bar);
}

int PaperEntryWindow::showModal()
{
    const int result = app_.platform().modal.exec(*this);
    // A correction left with Esc still has its key in editing_ at this point; without the reset
    // correcting() would go on reporting a change.
    editing_ = 0;
    return result;
}

QString PaperEntryWindow::companyName()
{
    QString name;
    // When the read fails, name stays empty and the caller gets an empty party name.
    guarded(app_.platform().messages, [this, &name] { name = readCompany(app_.db()).adi; });
    return name;
}

bool PaperEntryWindow::filled(QLineEdit* box, const QString& message)
{
    if (!box->text().trimmed().isEmpty()) return true;
    entryWarning(app_.platform().messages, message, box);
    return false;
}

bool PaperEntryWindow::amountValid(AmountBox* box)
{
    if (box->isEmptyAmount()) {
        entryWarning(app_.platform().messages, QStringLiteral("Tutar bölümü boş geçilemez. Lütfen doldurunuz."), box);
        return false;
    }
    // The box isn't empty here but amount() has no value: the message is the too-large text when
    // the box supplies one, otherwise the general text.
    if (!box->amount()) {
        entryWarning(app_.platform().messages,
                     box->tooLarge(QStringLiteral("Tutar"))
                             .value_or(QStringLiteral("Tutar geçerli bir sayı değil. Lütfen düzeltiniz.")),
                     box);
        return false;
    }
    return true;
}

void PaperEntryWindow::saved(qint64 kimlik)
{
    if (onSaved_) onSaved_(kimlik);
}

void PaperEntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // status_ is null in a window that didn't call addStatusBar.
    if (status_) status_->start();
}

void PaperEntryWindow::hideEvent(QHideEvent* event)
{
    if (status_) status_->stop();
    QDialog::hideEvent(event);
}

} // namespace kv
