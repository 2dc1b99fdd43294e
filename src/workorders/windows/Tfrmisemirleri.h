#pragma once

#include "workorders/orders/WorkOrderList.h"
#include "workorders/orders/WorkOrderStore.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QTableView;

namespace kv {

class AppContext;
class Tfrmisemirleridetay;
class Tfrmisemriekle;
class WorkOrderListModel;
namespace report {
class PreviewWindow;
}

// How the list reaches the customer finder, which belongs to another part of the program.
struct WorkOrderFinder {
    // The finder shown modally in mode "isemirleri" (the entry window receives the pick).
    std::function<void()> pick;
    // Closing the list closes the finder's result list.
    std::function<void()> closeList;
};

// "İş Emirleri": the hub of the work orders. Lists them with their customers, filters
// them, and opens the entry window, the lines, deletion and the printed list.
class Tfrmisemirleri : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmisemirleri(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmisemirleri() override;

    void setFinder(WorkOrderFinder finder) { finder_ = std::move(finder); }
    Tfrmisemriekle& entryWindow();
    Tfrmisemirleridetay& detailWindow();
    const WorkOrderList& list() const { return list_; }

    void addOrder(); // "İş Emri Ekle"
    void editOrder(); // "İş Emri Düzenle"
    void deleteOrder(); // "İş Emri Sil"
    void openDetail(); // "İş Emri Detayı" and double click
    void printList(); // "Listeyi Yazdır"
    // Reads the list again with the statement last used, on the same order when it is
    // still listed.
    void reload();
    // The key of the selected order; 0 when the list is empty.
    qint64 current() const;
    report::PreviewWindow& preview();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* searchBox(const char* name, WorkOrderList::Field field);
    void showRows(qint64 current);

    AppContext& app_;
    WorkOrderStore store_;
    WorkOrderList list_;
    WorkOrderFinder finder_;
    WorkOrderListModel* model_;
    std::unique_ptr<Tfrmisemriekle> entry_;
    std::unique_ptr<Tfrmisemirleridetay> detail_;
    report::PreviewWindow* preview_ = nullptr;
    QTableView* grid_ = nullptr;
    QCheckBox* pasifGizle_ = nullptr;
    QLineEdit* cep_ = nullptr;
};

} // namespace kv
