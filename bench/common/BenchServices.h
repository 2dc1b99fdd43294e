#pragma once

#include "base/db/Database.h"
#include "base/platform/MessageService.h"

#include <functional>
#include <memory>

namespace kv::bench {

// Benchmarks show no boxes; one would mean a failure the figures must not hide, so it
// ends the run.
class FailOnMessage final : public MessageService {
public:
    using MessageService::show;
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                   MsgAnswer defaultButton) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value,
                                 bool masked) override;
};

// The data file of the folder named on the command line ("<program> <folder>"), opened
// with that folder's installation password; nothing (and the usage printed) otherwise.
std::unique_ptr<db::Database> openBenchFolder(int argc, char* argv[]);
// Opens the same folder's data file again, as the program opens a connection for a read
// behind the window (call after openBenchFolder succeeded).
std::function<std::unique_ptr<db::Database>()> benchFolderOpener(char* argv[]);

} // namespace kv::bench
