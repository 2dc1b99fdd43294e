/*
 * Takes the start-up from the prepared data file to the first real window behind a fading picture.
 * start() does the slow preparation while the window is still transparent, then timer ticks raise
 * the opacity until the last one hands over. The Startup must already be connected, as prepare()
 * uses its database.
 */
#include "core/startup/Tfrmsplash.h"

#include "base/platform/Platform.h"
#include "core/startup/SplashArt.h"
#include "core/startup/Startup.h"
#include "core/ui/SlowWorkDisplay.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace kv {

Tfrmsplash::Tfrmsplash(Startup& startup, Platform& platform, StartupHandover& next)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen), startup_(startup), platform_(platform),
          next_(next)
{
    setObjectName(QStringLiteral("Tfrmsplash"));
    setFixedSize(Width, Height);
    setWindowOpacity(0.0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    timer_ = platform_.clock.createTimer([this] { tick(); });
}

Tfrmsplash::~Tfrmsplash() = default;

void Tfrmsplash::start()
{
    alpha_ = 0;
    setWindowOpacity(0.0);
    show();
    SlowWorkDisplay display(
            QStringLiteral("Karvola"),
            QStringLiteral("Veri dosyası bu sürüme hazırlanıyor. Bu işlem bir kez yapılır, lütfen bekleyin..."));
    startup_.prepare([&display] { display.busy(); });
    // Only now does the fade begin, also after a failed upgrade: prepare() tells the user itself
    // and returns nothing.
    timer_->start(1);
}

bool Tfrmsplash::fading() const
{
    return timer_->isActive();
}

void Tfrmsplash::tick()
{
    alpha_ += FadeStep;
    setWindowOpacity(qMin(alpha_, 255) / 255.0);
    // With steps of 15, the 16th tick reaches 240 and returns; the 17th reaches 255 and goes on.
    if (alpha_ <= 249) return;
    // Stopped first, so that no later tick can hand over a second time.
    timer_->stop();
    platform_.clock.wait(HandOverPauseMs);
    hide();
    // The windows come up at once; the data file is checked meanwhile.
    startup_.checkFileInBackground();
    startup_.handOver(next_);
}

void Tfrmsplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), splashPicture(size()));
}

} // namespace kv
