#pragma once

#include <QObject>

class QWidget;

namespace kv {

// Turns typed letters into their Turkish capitals while they are typed (i -> İ, ı -> I).
// One instance serves every box of a window: installOn() each box that wants it.
class TurkishUpperFilter : public QObject {
    Q_OBJECT
public:
    explicit TurkishUpperFilter(QObject* parent = nullptr) : QObject(parent) {}
    void installOn(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The supplier e-mail box: ç ğ ı İ ş ü typed become c g i i s u; every other key is
// shown in lower case.
class EmailKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit EmailKeyFilter(QObject* parent = nullptr) : QObject(parent) {}
    void installOn(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kv
