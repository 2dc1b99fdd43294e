#pragma once

#include <QDate>
#include <QGroupBox>

class QDateEdit;
class QRadioButton;

namespace kv {

// "Hesap Hareketleri" of the account reports: every account row, only debts or only
// collections.
enum class Movements { All, Debts, Collections };

struct DateRange {
    QDate from;
    QDate to;   // both days included
};

// The condition on tblislem that keeps the chosen rows: empty, " AND Borc > 0" or
// " AND Tahsilat > 0".
QString movementCondition(Movements movements);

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
