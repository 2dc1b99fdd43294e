#pragma once

#include <QtGlobal>

namespace kv {

// A window that receives the customer chosen in the customer finder. The finder's mode
// text says which receiver a choice goes to ("defter", "Ekle", "duzelt", "isemirleri",
// "senet"); the receiver reads the customer by its key.
class CustomerPickTarget {
public:
    virtual ~CustomerPickTarget() = default;
    virtual void customerPicked(qint64 sirano) = 0;
};

} // namespace kv
