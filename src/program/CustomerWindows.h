#pragma once

#include <memory>

namespace kv {

class AppContext;
class CustomerLists;
class Tfrmdefter;
class Tfrmduzelt;
class Tfrmmusteribul;
class Tfrmmusteriekle;
class Tfrmtahsilat;
class Tfrmislemdetay;
class Tfrmborcekle;
class Tfrmekstre_ayarla;
class Tfrmdetaysecim;
class PaperBooks;

// The customer windows of the run and the ways between them: the finder hands its choice
// to the account book or the correction window by its mode, the add window hands a new
// customer to the account book.
class CustomerWindows {
public:
    explicit CustomerWindows(AppContext& app);
    ~CustomerWindows();

    Tfrmmusteribul& finder();
    Tfrmdefter& accountBook();
    Tfrmmusteriekle& addWindow();
    Tfrmduzelt& correctionWindow();
    CustomerLists& lists();
    Tfrmtahsilat& collectionWindow();
    Tfrmislemdetay& lineItemsWindow();
    Tfrmborcekle& debtWindow();
    Tfrmekstre_ayarla& statementWindow();
    Tfrmdetaysecim& debtorListWindow();

    // The cheque and note books the collection window's "Çek Ekle" / "Senet Ekle" open.
    void setPaperBooks(PaperBooks* books);

    // Main window buttons.
    void openAdd();
    void openCorrection();
    void printCustomerList();
    void openDebtorList();
    // The account book shown, then the finder in mode "defter" over it.
    void openAccountBook();

private:
    class NewAccountHandover;
    AppContext& app_;
    PaperBooks* paperBooks_ = nullptr;
    std::unique_ptr<Tfrmmusteribul> finder_;
    std::unique_ptr<Tfrmdefter> accountBook_;
    std::unique_ptr<Tfrmmusteriekle> add_;
    std::unique_ptr<Tfrmduzelt> correction_;
    std::unique_ptr<CustomerLists> lists_;
    std::unique_ptr<NewAccountHandover> newAccount_;
    // Entry windows are children of the account book: declared after it, destroyed first.
    std::unique_ptr<Tfrmtahsilat> collection_;
    std::unique_ptr<Tfrmislemdetay> lineItems_;
    std::unique_ptr<Tfrmborcekle> debt_;
    std::unique_ptr<Tfrmekstre_ayarla> statement_;
    std::unique_ptr<Tfrmdetaysecim> debtorList_;
};

} // namespace kv
