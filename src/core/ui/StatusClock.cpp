/*
 * Fills a status bar with hints on the left and the date and time on the right, both read from the
 * given Clock. The timer made in the constructor calls refresh(), but runs only between start()
 * and stop().
 */
#include "core/ui/StatusClock.h"

#include "base/format/RunFormats.h"
#include "base/platform/Clock.h"

#include <QLabel>
#include <QStatusBar>

namespace kv {

StatusClock::StatusClock(QStatusBar* bar, Clock& clock, const QStringList& hints) : QObject(bar), clock_(clock)
{
    for (const QString& hint : hints) {
        auto* label = new QLabel(hint, bar);
        label->setObjectName(QStringLiteral("lbl_ipucu"));
        bar->addWidget(label);
    }
    date_ = new QLabel(bar);
    date_->setObjectName(QStringLiteral("lbl_tarih"));
    time_ = new QLabel(bar);
    time_->setObjectName(QStringLiteral("lbl_saat"));
    bar->addPermanentWidget(date_);
    bar->addPermanentWidget(time_);
    timer_ = clock_.createTimer([this] { refresh(); });
    refresh();
}

// Defined here because deleting the Timer held by unique_ptr needs its complete type.
StatusClock::~StatusClock() = default;

void StatusClock::start()
{
    // Without this the labels would show an old time until the first tick, a second later.
    refresh();
    timer_->start(1000);
}

void StatusClock::stop()
{
    timer_->stop();
}

void StatusClock::refresh()
{
    const QDateTime now = clock_.now();
    date_->setText(formatDate(now.date()));
    time_->setText(formatTime(now.time()));
}

} // namespace kv
