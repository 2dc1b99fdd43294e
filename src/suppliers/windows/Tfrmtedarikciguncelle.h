#pragma once

#include "core/ui/RecordWindow.h"
#include "suppliers/SupplierPick.h"
#include "suppliers/records/SupplierRecord.h"

#include <QPointer>

namespace kv {

class SupplierFields;
class Tfrmtedarikcibul;

// "Tedarikçi Güncelle Sil": changes or deletes the supplier last handed over by the finder
// in mode "duzelt". The boxes keep what they showed between openings.
class Tfrmtedarikciguncelle : public RecordWindow, public SupplierPickTarget {
    Q_OBJECT
public:
    // Registers itself as the finder's receiver in mode "duzelt".
    Tfrmtedarikciguncelle(AppContext& app, Tfrmtedarikcibul& finder, QWidget* parent = nullptr);
    ~Tfrmtedarikciguncelle() override;

    void supplierPicked(qint64 kimlik) override;
    qint64 chosen() const { return chosen_; }

    void findSupplier(); // "Tedarikçi Bul"
    void save(); // "Kaydet", F5
    void remove(); // "Sil"

private:
    bool supplierChosen();
    void showSupplier(qint64 kimlik);

    QPointer<Tfrmtedarikcibul> finder_;
    SupplierStore store_;
    SupplierFields* fields_;
    qint64 chosen_ = 0;
};

} // namespace kv
