#pragma once

namespace kv {

// Shown while a customer's running balances are walked: one step per row.
class RecomputeProgress {
public:
    virtual ~RecomputeProgress() = default;
    virtual void begin(int rows) = 0;
    virtual void advance() = 0;
    virtual void end() = 0;
};

} // namespace kv
