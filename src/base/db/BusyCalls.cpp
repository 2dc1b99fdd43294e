/*
 * Sets a callback on the engine for the life of the object and passes on calls from the thread
 * that made it.
 */
#include "base/db/BusyCalls.h"

#include "base/db/Database.h"
#include "base/db/Engine.h"

namespace kv::db {

BusyCalls::BusyCalls(Database& db, std::function<void()> busy) : db_(db), busy_(std::move(busy))
{
    if (busy_) db_.engine().setBusyCall(&BusyCalls::call, this);
}

BusyCalls::~BusyCalls()
{
    // The engine holds a plain pointer to this object, so it is cleared here.
    if (busy_) db_.engine().setBusyCall(nullptr, nullptr);
}

int BusyCalls::call(void* self)
{
    const auto* calls = static_cast<BusyCalls*>(self);
    if (std::this_thread::get_id() == calls->thread_) calls->busy_();
    return 0; // never interrupts
}

} // namespace kv::db
