#pragma once

#include <QDialog>

class QCheckBox;

namespace kv {

class AppContext;

// The first-use guide: six steps to the first customer statement. Shown after start-up
// until the user ticks "Tekrar Gösterme", and from the main window's "Yardım" without it.
class Tfrmilk : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmilk(AppContext& app);

    // The "Tekrar Gösterme" box is offered only when the guide opens by itself.
    void setDontShowAgainOffered(bool offered);

    // "Tamam", the close box and Esc all end here.
    void done(int result) override;

private:
    AppContext& app_;
    QCheckBox* dontShowAgain_;
};

} // namespace kv
