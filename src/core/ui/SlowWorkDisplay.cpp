#include "ui/SlowWorkDisplay.h"

#include "ui/DialogBorder.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace kv {

SlowWorkDisplay::SlowWorkDisplay(QString title, QString text) : title_(std::move(title)), text_(std::move(text))
{
    clock_.start();
}

SlowWorkDisplay::~SlowWorkDisplay() = default;

void SlowWorkDisplay::show(qint64 done, qint64 total)
{
    if (!dialog_) {
        if (clock_.elapsed() < appearAfterMs) return;
        dialog_ = std::make_unique<QProgressDialog>();
        dialog_->setWindowTitle(title_);
        dialog_->setLabelText(text_);
        dialog_->setCancelButton(nullptr);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setRange(0, total > 0 ? steps : 0);
        useDialogBorder(*dialog_);
        dialog_->show();
    }
    // A modal display takes its paint events as its value changes; one without a total
    // needs them handed to it.
    if (total > 0)
        dialog_->setValue(static_cast<int>(done * steps / total));
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kv
