#pragma once

#include "base/report/Movements.h"

#include <QGroupBox>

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

} // namespace kv
