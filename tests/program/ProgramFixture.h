#pragma once

#include "program/AppWindows.h"
#include "support/ProgramFolderFixture.h"

namespace kv::test {

// The windows of a run over a fresh program folder, with the platform scripted.
struct ProgramFixture : ProgramFolderFixture {
    AppWindows windows {app};
    ProgramFixture()
    {
        app.setEndProgram([] {});
    }
};

} // namespace kv::test
