#pragma once

#include <QDialog>
#include <QImage>

class QLineEdit;

namespace kv {

class AppContext;
class StartupHandover;

// The program password window: a borderless, round-cornered window over a picture.
// A correct password hands over to the main window; "İptal" and Esc end the program.
// F12 lets whoever holds the password's recovery code (or, failing that, the installation's
// own database key from its recovery sheet) set a new program password.
class Tfrmlogin : public QDialog {
    Q_OBJECT
public:
    Tfrmlogin(AppContext& app, StartupHandover& next);

    // Empties the password box and puts the cursor into it; showing the window does it.
    void prepare();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ok();
    void resetPassword();

    AppContext& app_;
    StartupHandover& next_;
    QLineEdit* password_;
    QImage background_;
};

} // namespace kv
