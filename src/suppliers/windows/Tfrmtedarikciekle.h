#pragma once

#include "core/ui/RecordWindow.h"
#include "suppliers/records/SupplierRecord.h"

namespace kv {

class SupplierFields;

// "Tedarikçi Ekle": a new supplier. After each save the boxes are emptied for the next one.
class Tfrmtedarikciekle : public RecordWindow {
    Q_OBJECT
public:
    explicit Tfrmtedarikciekle(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmtedarikciekle() override;

    // "Kaydet" and F5.
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SupplierStore store_;
    SupplierFields* fields_;
};

// The refusal of a supplier without a name, shared by the add and change windows.
void tellEmptySupplierName(AppContext& app);

} // namespace kv
