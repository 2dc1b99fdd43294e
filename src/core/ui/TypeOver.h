#pragma once

#include <QObject>

class QLineEdit;

namespace kv {

// A number box whose first typed key replaces what it shows, however the box was reached:
// a click anywhere in it, Enter, Tab, the program's own focus (also given while a finder was
// on top), or a look-up filling it while it has the focus. "0,00" clicked before its first digit and typed "150" would
// otherwise read 1.500,00, and clicked after its last digit would refuse the keys. A second click, a drag or a cursor
// key inside the box means the user edits in place, as in any box.
class TypeOver : public QObject {
    Q_OBJECT
public:
    // Installs once per box; returns the box's instance.
    static TypeOver* on(QLineEdit* box);

    // The program has put a figure into the box: while it has the focus, the next key
    // replaces that figure.
    void programSet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypeOver(QLineEdit* box);
    void arm();
    QLineEdit* box_;
    bool fresh_ = false; // the next editing key replaces the whole text
    bool focusingPress_ = false; // the mouse press that gave the box its focus is under way
};

} // namespace kv
