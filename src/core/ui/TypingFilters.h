#pragma once

#include <QObject>

class QWidget;

namespace kv {

// Turns letters into their Turkish capitals as they arrive (i -> İ, ı -> I): typed keys, and
// text pasted, dropped or given by an input method. One instance serves every box of a
// window: installOn() each box that wants it.
class TurkishUpperFilter : public QObject {
    Q_OBJECT
public:
    explicit TurkishUpperFilter(QObject* parent = nullptr) : QObject(parent) { }
    void installOn(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The supplier e-mail box: ç ğ ı İ ş ü typed become c g i i s u; every other key is shown
// in lower case.
class EmailKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit EmailKeyFilter(QObject* parent = nullptr) : QObject(parent) { }
    void installOn(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kv
