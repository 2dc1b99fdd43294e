#pragma once

#include "base/report/Movements.h"

#include <QGroupBox>

class QDateEdit;
class QRadioButton;

namespace kv {

// The frame "Hesap Hareketleri" with "Tüm İşlemler" (chosen at first), "Borçlar" and
// "Tahsilatlar".
class MovementChoice : public QGroupBox {
    Q_OBJECT
public:
    explicit MovementChoice(QWidget* parent = nullptr);
    Movements movements() const;
    void reset();

private:
    QRadioButton* tum_;
    QRadioButton* borclar_;
    QRadioButton* tahsilatlar_;
};

// A date box of the report windows, shown as dd.MM.yyyy with a calendar.
QDateEdit* reportDateBox(QWidget* parent, const char* name);

} // namespace kv
