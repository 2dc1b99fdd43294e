#pragma once

#include "base/db/Database.h"

#include <QString>
#include <memory>

namespace kv::test {

// A data file of an older layout: the base layout brought up to version by the upgrade's
// own steps, as a workshop's file of that age would be.
std::unique_ptr<db::Database> makeFileAtVersion(const QString& path, int version);

} // namespace kv::test
