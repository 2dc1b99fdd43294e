#pragma once

#include "customers/detail/DetailProducts.h"
#include "customers/report/DetailReport.h"
#include "workorders/lines/WorkOrderLines.h"
#include "workorders/orders/WorkOrder.h"
#include "workorders/posting/WorkOrderPosting.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace kv {

class AppContext;
class Tfrmaciklamaayarla;
class WorkOrderLineBoxes;
class WorkOrderLinesModel;
namespace report {
class PreviewWindow;
}

// "İş Emirleri" (detail): the lines of one work order, its total, the printed form and
// the posting to the customer's account.
class Tfrmisemirleridetay : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmisemirleridetay(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmisemirleridetay() override;

    // Shows the order's lines modally.
    int open(qint64 kimlik);
    // Reads the order, its customer and its lines (open() does it before showing).
    bool load(qint64 kimlik);

    void saveLine(); // "Ürün/Hizmet Ekle" / "Güncelle"
    void editLine(); // "Kaydı Düzenle"
    void deleteLine(); // "Kaydı Sil"
    void deleteAll(); // "Tümünü Sil"
    void post(); // "Hesaba Aktar"
    void print(); // "Yazdır"
    void editReportNote(); // "Rapor Açıklaması Ayarla"

    TaxNote taxNote() const;
    bool inLineEdit() const { return editing_ != 0; }
    report::PreviewWindow& preview();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildCustomerGroup();
    QWidget* buildOrderGroup();
    QLayout* buildButtons();
    QLayout* buildBottom();
    void buildMenu();
    void reloadLines();
    void refreshTotal();
    void leaveLineEdit();
    const LineItem* currentLine() const;
    bool run(const std::function<void()>& action);

    AppContext& app_;
    DetailProducts products_;
    WorkOrderLines lines_;
    WorkOrderPosting posting_;
    WorkOrder order_;
    qint64 editing_ = 0;
    report::PreviewWindow* preview_ = nullptr;
    Tfrmaciklamaayarla* noteWindow_ = nullptr;

    WorkOrderLineBoxes* boxes_ = nullptr;
    WorkOrderLinesModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QMenu* menu_ = nullptr;
    QLineEdit* musAdi_ = nullptr;
    QLineEdit* musSoyadi_ = nullptr;
    QPlainTextEdit* musFirma_ = nullptr;
    QLineEdit* musMarka_ = nullptr;
    QLineEdit* musPlaka_ = nullptr;
    QLineEdit* musCep_ = nullptr;
    QLineEdit* sasiNo_ = nullptr;
    QPlainTextEdit* sikayet_ = nullptr;
    QLineEdit* km_ = nullptr;
    QLineEdit* emirNo_ = nullptr;
    QLineEdit* tarih_ = nullptr;
    QLineEdit* teslim_ = nullptr;
    QLineEdit* personel_ = nullptr;
    QPushButton* kaydet_ = nullptr;
    QCheckBox* kdv_ = nullptr;
    QSpinBox* yuzde_ = nullptr;
    QLabel* yuzdeLabel_ = nullptr;
    QComboBox* kdvChoice_ = nullptr;
    QLineEdit* toplam_ = nullptr;
};

} // namespace kv
