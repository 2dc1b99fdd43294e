#pragma once

#include "core/ui/PaperPick.h"

#include <functional>
#include <memory>

namespace kv {

class AppContext;
class PaperReports;
class Tfrmcekdefteri;
class Tfrmkasa;
class Tfrmmusteribul;
class Tfrmsenetdefteri;
class SupplierPickTarget;

// The cheque and note books of the run, and the ways from them: "Çeki Kullan" into the
// cash book's expense window, "Listeden Bul" into the customer finder, and the picks for
// the collection and supplier payment windows.
class PaperWindows : public PaperBooks {
public:
    // The cash book and the customer and supplier finders are reached only when used.
    PaperWindows(AppContext& app, std::function<Tfrmkasa&()> cashBook, std::function<Tfrmmusteribul&()> finder,
                 std::function<void(SupplierPickTarget&)> pickSupplier);
    ~PaperWindows() override;

    PaperReports& reports();
    Tfrmcekdefteri& chequeBook();
    Tfrmsenetdefteri& noteBook();

    // The main window's buttons: the books without a mode.
    void openChequeBook();
    void openNoteBook();

    void pickCheque(const QString& gelen, PaperPickTarget& target) override;
    void pickNote(const QString& gelen, PaperPickTarget& target) override;

private:
    class DebtorHandover;
    class CreditorHandover;
    AppContext& app_;
    std::function<Tfrmkasa&()> cashBook_;
    std::function<Tfrmmusteribul&()> finder_;
    std::function<void(SupplierPickTarget&)> pickSupplier_;
    std::unique_ptr<PaperReports> reports_;
    std::unique_ptr<Tfrmcekdefteri> chequeBook_;
    std::unique_ptr<Tfrmsenetdefteri> noteBook_;
    std::unique_ptr<DebtorHandover> debtor_;
    std::unique_ptr<CreditorHandover> creditor_;
};

} // namespace kv
