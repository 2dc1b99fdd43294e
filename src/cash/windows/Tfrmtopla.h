#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kv {

class AppContext;
class CashBook;

namespace report {
class PreviewWindow;
}

// "Topla ve Yazdır": the totals of the rows the cash book lists, in boxes the user may still
// change, and the printed cash list with those texts in its heading.
class Tfrmtopla : public QDialog {
    Q_OBJECT
public:
    Tfrmtopla(AppContext& app, const CashBook& book, QWidget* parent = nullptr);

    // Reads the totals under the cash book's current conditions and shows the dialog
    // modally; a failed read shows its error and opens nothing.
    int execTotals();
    // "Yazdır": the printer check, then the preview of the cash list.
    void print();

    // The preview window, created on first use and kept (empty before the first print).
    report::PreviewWindow& preview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& app_;
    const CashBook& book_;
    QLineEdit* toplamGiren_;
    QLineEdit* toplamCikan_;
    QLineEdit* kalanMiktar_;
    QPushButton* yazdir_;
    report::PreviewWindow* preview_ = nullptr;
};

} // namespace kv
