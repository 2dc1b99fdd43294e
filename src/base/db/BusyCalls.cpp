#include "base/db/BusyCalls.h"

#include "base/db/Database.h"

#include <sqlite3.h>

namespace kv::db {

BusyCalls::BusyCalls(Database& db, std::function<void()> busy) : db_(db), busy_(std::move(busy))
{
    if (busy_) sqlite3_progress_handler(db_.handle(), 50000, &BusyCalls::call, this);
}

BusyCalls::~BusyCalls()
{
    if (busy_) sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr);
}

int BusyCalls::call(void* self)
{
    const auto* calls = static_cast<BusyCalls*>(self);
    if (std::this_thread::get_id() == calls->thread_) calls->busy_();
    return 0; // never interrupts
}

} // namespace kv::db
