#pragma once

namespace kv {

class AppContext;

// What every close of the main window does before the program ends, whatever asked for
// it: the day's automatic backup when it is on, then saklavan when the user wants to be
// asked about a backup at every close. It never refuses the close. A backup that could not
// be written is told, and a damaged data file is named as the cause when it is one.
class CloseRequest {
public:
    explicit CloseRequest(AppContext& app) : app_(app) {}
    void run();

private:
    AppContext& app_;
};

} // namespace kv
