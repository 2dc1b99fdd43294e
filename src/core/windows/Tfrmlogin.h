#pragma once

#include <QDialog>

namespace kv {

class AppContext;

// The program password window.
class Tfrmlogin : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmlogin(AppContext& app);

private:
    AppContext& app_;
};

} // namespace kv
