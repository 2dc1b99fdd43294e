#pragma once

#include <QMainWindow>

namespace kv {

class AppContext;

// The main window of the program: the ribbon of the workshop's work.
class Tfrmmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrmmain(AppContext& app);

private:
    AppContext& app_;
};

} // namespace kv
