#pragma once

#include "customers/records/CustomerRecord.h"

namespace kv {

// The customer whose account is open: one customer row as the records windows keep it.
using AccountCustomer = CustomerRecord;

} // namespace kv
