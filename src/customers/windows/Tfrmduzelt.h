#pragma once

#include "core/ui/RecordWindow.h"
#include "customers/CustomerPick.h"
#include "customers/records/CustomerRecord.h"

#include <QPointer>

namespace kv {

class CustomerFields;
class Tfrmmusteribul;

// "Müşteri Düzenle": corrects or deletes a customer chosen with "F1-Müşteri Bul". The
// window keeps the chosen customer itself, so that whatever other windows do with the
// finder, "Kaydet" and "Sil" act only on a customer chosen here since it was last emptied.
class Tfrmduzelt : public RecordWindow, public CustomerPickTarget {
    Q_OBJECT
public:
    // Registers itself as the finder's receiver in mode "duzelt".
    Tfrmduzelt(AppContext& app, Tfrmmusteribul& finder, QWidget* parent = nullptr);
    ~Tfrmduzelt() override;

    // The finder's choice: the customer's fields fill the window.
    void customerPicked(qint64 sirano) override;
    // The key of the chosen customer, 0 when none.
    qint64 chosen() const { return chosen_; }

    void findCustomer(); // "F1-Müşteri Bul"
    void save(); // "Kaydet", F5
    void remove(); // "Sil"

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool customerChosen(const QString& title);
    void empty();

    QPointer<Tfrmmusteribul> finder_;
    CustomerStore store_;
    CustomerFields* fields_;
    qint64 chosen_ = 0;
};

} // namespace kv
