#pragma once

#include "stock/products/ProductInput.h"

#include <QObject>
#include <optional>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLayout;
class QLineEdit;
class QWidget;

namespace kv {

class TurkishUpperFilter;

// The eleven product boxes both product windows show, in tab order, named as the fields.
// Typed letters become Turkish capitals; a purchase date the user changes moves the expiry
// date two years on.
class ProductBoxes : public QObject {
    Q_OBJECT
public:
    struct Style {
        bool unitList = false; // the entry window offers the usual units
        int decimals = 2; // the money and quantity boxes
    };

    ProductBoxes(QWidget* window, TurkishUpperFilter& upper, Style style);

    // Two columns of labelled boxes.
    QLayout* layout() const { return layout_; }

    ProductInput input() const;
    // A price more than a money box takes, told before the input is checked.
    std::optional<ProductProblem> priceTooLarge() const;
    // Shows a product; an empty date shows as an empty picker.
    void show(const Product& p);
    // Empty boxes for the next product: quantity 1, unit "ADET", prices 0, purchase date
    // today. The expiry date keeps what it shows.
    void resetForNext(const QDate& today);
    void clearAll();
    // Expiry = purchase date plus two years, as a changed purchase date does.
    void suggestExpiry();

    void focus(ProductBox box);
    QLineEdit* barkodu() const { return barkodu_; }
    QLineEdit* adi() const { return adi_; }
    QDateEdit* alisTarihi() const { return alisTarihi_; }
    QDateEdit* sonKullanmaTarihi() const { return sonKullanmaTarihi_; }

private:
    QLineEdit* textBox(const char* name, int maxLength);
    QLineEdit* amountBox(const char* name);
    QDateEdit* dateBox(const char* name);
    void setDateQuietly(QDateEdit* box, const QDate& date);

    Style style_;
    QLayout* layout_;
    QFormLayout* left_;
    QFormLayout* right_;
    QLineEdit* barkodu_;
    QLineEdit* oemNo_;
    QLineEdit* adi_;
    QLineEdit* adet_;
    QComboBox* birim_;
    QLineEdit* alisFiyati_;
    QLineEdit* satisFiyati_;
    QDateEdit* alisTarihi_;
    QDateEdit* sonKullanmaTarihi_;
    QLineEdit* alinanYer_;
    QLineEdit* adres_;
};

} // namespace kv
