#include "core/ui/SlowWorkDisplay.h"

#include "core/ui/DialogBorder.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWindow>

namespace kv {

SlowWorkDisplay::SlowWorkDisplay(QString title, QString text) : title_(std::move(title)), text_(std::move(text))
{
    clock_.start();
}

SlowWorkDisplay::~SlowWorkDisplay()
{
    if (dialog_) QApplication::restoreOverrideCursor();
}

void SlowWorkDisplay::open()
{
    dialog_ = std::make_unique<QProgressDialog>();
    dialog_->setWindowTitle(title_);
    dialog_->setLabelText(text_);
    dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setRange(0, 0);
    useDialogBorder(*dialog_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dialog_->show();
}

void SlowWorkDisplay::appear()
{
    if (dialog_) return;
    open();
    // Drawn before the work holds the window thread: the window system first maps the
    // window, which a moment of events lets it do.
    QElapsedTimer mapping;
    mapping.start();
    const QWindow* window = dialog_->windowHandle();
    while (window && !window->isExposed() && mapping.elapsed() < maxMappingMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    dialog_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SlowWorkDisplay::show(qint64 done, qint64 total)
{
    if (!dialog_) {
        if (clock_.elapsed() < appearAfterMs) return;
        open();
    }
    // A modal display takes its paint events as its value changes; one without a total
    // needs them handed to it.
    if (total > 0) {
        if (dialog_->maximum() != steps) dialog_->setRange(0, steps);
        dialog_->setValue(static_cast<int>(done * steps / total));
    } else {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace kv
