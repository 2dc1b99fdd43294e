#include "customers/windows/TfrmProgresBar.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace kv {

TfrmProgresBar::TfrmProgresBar(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), bar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("TfrmProgresBar"));
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setTextVisible(false);
    bar_->setRange(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(bar_);
    resize(420, 28);
}

void TfrmProgresBar::begin(int rows)
{
    bar_->setRange(0, rows);
    bar_->setValue(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // The walk runs without returning to the event loop: let the window appear first.
    // User input stays queued so that nothing else starts meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmProgresBar::advance()
{
    bar_->setValue(bar_->value() + 1);
}

void TfrmProgresBar::end()
{
    hide();
    bar_->setValue(0);
}

} // namespace kv
