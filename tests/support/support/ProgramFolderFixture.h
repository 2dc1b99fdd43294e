#pragma once

#include "base/db/Database.h"
#include "base/install/AppContext.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <memory>

namespace kv::test {

// A fresh program folder with its own connection to the data file, scripted platform
// services and the context the windows are built with: what nearly every test starts from.
struct ProgramFolderFixture {
    TestFolder folder;
    std::unique_ptr<db::Database> db = folder.open();
    FakePlatform fake;
    AppContext app {folder.path(), *db, fake.platform()};
};

} // namespace kv::test
