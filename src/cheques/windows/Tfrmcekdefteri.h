#pragma once

#include "cheques/windows/PaperBookWindow.h"

namespace kv {

class Tfrmcekekle;
struct Cheque;

// "Çek Defteri": the cheques received and issued under the filters, with their totals;
// entry and change, state updates, deletion, use in the cash book, export and the list.
class Tfrmcekdefteri : public PaperBookWindow {
    Q_OBJECT
public:
    Tfrmcekdefteri(AppContext& app, PaperReports& reports, QWidget* parent = nullptr);
    ~Tfrmcekdefteri() override;

    Tfrmcekekle& entryWindow();

    // "Çeki Kullan": the program hands the cheque to the cash book's expense window.
    void setChequeUse(std::function<void(const Cheque&)> use) { use_ = std::move(use); }

    // The cheque on the current row; a cheque with key 0 when there is none.
    Cheque currentCheque();
    // Sets the menu's items for the current row, as each opening of the menu does.
    void prepareMenu() { prepareMenu(*menu()); }

protected:
    void pick() override;
    void prepareMenu(QMenu& menu) override;

private:
    void correct();
    void useCheque();
    void exportGrid();

    Tfrmcekekle* entry_ = nullptr;
    std::function<void(const Cheque&)> use_;
    QAction* odendi_ = nullptr;
    QAction* odenmedi_ = nullptr;
    QAction* tahsilEdildi_ = nullptr;
    QAction* tahsilEdilmedi_ = nullptr;
};

} // namespace kv
