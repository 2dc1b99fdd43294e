#pragma once

#include "base/install/AppContext.h"
#include "program/AppWindows.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

namespace kv::test {

// The windows of a run over a fresh program folder, with the platform scripted.
struct ProgramFixture {
    TestFolder folder;
    std::unique_ptr<db::Database> db = folder.open();
    FakePlatform fake;
    AppContext app{folder.path(), *db, fake.platform()};
    AppWindows windows{app};
    ProgramFixture() { app.setEndProgram([] {}); }
};

} // namespace kv::test
