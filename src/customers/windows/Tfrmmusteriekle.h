#pragma once

#include "core/ui/RecordWindow.h"
#include "customers/records/CustomerRecord.h"

#include <QPointer>

class QCheckBox;

namespace kv {

class CustomerFields;
class Tfrmmusteribul;

// "Müşteri Ekle": a new customer with its vehicle. After each save the fields are emptied
// for the next one; with "Hesabını Aç" ticked the window closes and the account book opens
// on the new customer through the finder's mode "Ekle".
class Tfrmmusteriekle : public RecordWindow {
    Q_OBJECT
public:
    Tfrmmusteriekle(AppContext& app, Tfrmmusteribul& finder, QWidget* parent = nullptr);
    ~Tfrmmusteriekle() override;

    // "Kaydet" and F5.
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void afterSave(bool openAccount);

    QPointer<Tfrmmusteribul> finder_;
    CustomerStore store_;
    CustomerFields* fields_;
    QCheckBox* openAccount_;
};

} // namespace kv
