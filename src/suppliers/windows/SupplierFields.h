#pragma once

#include "suppliers/records/SupplierRecord.h"

#include <QObject>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kv {

// The twelve supplier boxes shared by the add and change windows, in tab order. Typed
// letters become Turkish capitals in every box but the e-mail box, which takes its own key
// mapping and shows lower case; the phones are masked "(999)999-9999" boxes.
class SupplierFields : public QObject {
    Q_OBJECT
public:
    explicit SupplierFields(QWidget* window);

    QFormLayout* leftColumn() const { return left_; }
    QFormLayout* rightColumn() const { return right_; }

    // What the boxes hold, cut to the widths of their columns.
    SupplierRecord record() const;
    void show(const SupplierRecord& supplier);
    // Every box empty, the phones back to the empty mask.
    void clear();

    QLineEdit* adi() const { return adi_; }

    // The widths of the text columns.
    static constexpr int nameWidth = 255;
    static constexpr int shortWidth = 50;
    static constexpr int phoneWidth = 15;
    static constexpr int emailWidth = 100;
    static constexpr int memoWidth = 255;

private:
    QLineEdit* adi_;
    QLineEdit* sektoru_;
    QLineEdit* kisiAdi_;
    QLineEdit* kisiSoyadi_;
    QLineEdit* telefon_;
    QLineEdit* cep_;
    QLineEdit* fax_;
    QLineEdit* email_;
    QLineEdit* vergiDairesi_;
    QLineEdit* vergiNumarasi_;
    QPlainTextEdit* adres_;
    QPlainTextEdit* aciklama_;
    QFormLayout* left_;
    QFormLayout* right_;
};

} // namespace kv
