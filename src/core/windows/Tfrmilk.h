#pragma once

#include <QDialog>

namespace kv {

class AppContext;

// The first-use guide.
class Tfrmilk : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmilk(AppContext& app);

private:
    AppContext& app_;
};

} // namespace kv
