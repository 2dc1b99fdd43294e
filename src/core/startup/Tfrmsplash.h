#pragma once

#include <QWidget>
#include <memory>

namespace kv {

class Startup;
class StartupHandover;
class Timer;
struct Platform;

// The start-up picture: borderless, centred, fading in before the hand-over.
class Tfrmsplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 533;
    static constexpr int Height = 296;
    static constexpr int FadeStep = 15;
    static constexpr int HandOverPauseMs = 700;

    Tfrmsplash(Startup& startup, Platform& platform, StartupHandover& next);
    ~Tfrmsplash() override;

    // Shows the window invisible, runs the upgrade and starts the fade.
    void start();
    int alpha() const { return alpha_; }
    bool fading() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();
    Startup& startup_;
    Platform& platform_;
    StartupHandover& next_;
    std::unique_ptr<Timer> timer_;
    int alpha_ = 0;
};

} // namespace kv
