#include "core/ui/DialogBorder.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace kv {

namespace {

// Fixes the size once the window is complete: windows built in steps (a base class, then
// its own boxes) have their layout only after the first step.
class FixSizeWhenComplete final : public QObject {
public:
    explicit FixSizeWhenComplete(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Polish) {
            window_.removeEventFilter(this);
            if (window_.testAttribute(Qt::WA_Resized) || window_.layout() == nullptr)
                window_.setFixedSize(window_.size().expandedTo(window_.minimumSizeHint()));
            else
                window_.layout()->setSizeConstraint(QLayout::SetFixedSize);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void useDialogBorder(QWidget& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    new FixSizeWhenComplete(window);
}

} // namespace kv
