#pragma once

#include <QtGlobal>

namespace kv {

// A window that receives the supplier chosen in the supplier finder. The finder's mode text
// says which receiver a choice goes to ("defter", "duzelt", "senet"); the receiver reads the
// supplier by its key. Key 0: the finder's list was empty, nothing is chosen.
class SupplierPickTarget {
public:
    virtual ~SupplierPickTarget() = default;
    virtual void supplierPicked(qint64 kimlik) = 0;
};

} // namespace kv
