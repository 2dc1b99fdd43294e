#pragma once

#include <memory>

namespace kv {

class AppContext;
class PaperBooks;
class SupplierPickTarget;
class SupplierReports;
class Tfrmgelenodemeler;
class Tfrmtdborcekle;
class Tfrmtddetaysecim;
class Tfrmtdodemeekle;
class Tfrmtdtariharasi;
class Tfrmtedarikcibul;
class Tfrmtedarikcidefteri;
class Tfrmtedarikciekle;
class Tfrmtedarikciguncelle;

// The supplier windows of the run and the ways between them: the finder hands its choice
// to the account book or the change window by its mode, the book opens its entry windows
// and the statement, the main window opens the records, the book and the lists.
class SupplierWindows {
public:
    explicit SupplierWindows(AppContext& app);
    ~SupplierWindows();

    Tfrmtedarikcibul& finder();
    Tfrmtedarikcidefteri& accountBook();
    Tfrmtedarikciekle& addWindow();
    Tfrmtedarikciguncelle& changeWindow();
    Tfrmtdborcekle& debtWindow();
    Tfrmtdodemeekle& paymentWindow();
    Tfrmtdtariharasi& statementWindow();
    Tfrmtddetaysecim& creditorWindow();
    Tfrmgelenodemeler& duesWindow();
    SupplierReports& reports();

    // The cheque and note books behind the payment window's "Çek Ekle" and "Senet Ekle".
    void setPaperBooks(PaperBooks* books);
    // The note entry window picks the supplier of an issued note through the finder: mode
    // "senet" with this receiver; "Seç" or a double click hands the supplier's key over.
    void pickForNote(SupplierPickTarget& target);

    // Main window buttons.
    void openAdd();
    void openChange();
    // The book shown, then the finder in mode "defter" over it.
    void openAccountBook();
    void openCreditors();
    void openDues();
    void printSupplierList();

private:
    AppContext& app_;
    PaperBooks* paperBooks_ = nullptr;
    std::unique_ptr<SupplierReports> reports_;
    std::unique_ptr<Tfrmtedarikcibul> finder_;
    std::unique_ptr<Tfrmtedarikcidefteri> accountBook_;
    std::unique_ptr<Tfrmtedarikciekle> add_;
    std::unique_ptr<Tfrmtedarikciguncelle> change_;
    // Entry and print windows are children of the book: declared after it, destroyed first.
    std::unique_ptr<Tfrmtdborcekle> debt_;
    std::unique_ptr<Tfrmtdodemeekle> payment_;
    std::unique_ptr<Tfrmtdtariharasi> statement_;
    std::unique_ptr<Tfrmtddetaysecim> creditors_;
    std::unique_ptr<Tfrmgelenodemeler> dues_;
};

} // namespace kv
