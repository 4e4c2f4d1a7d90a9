#include "foundation/DrillRevision.h"

#include <atomic>

namespace crv {

namespace {
// Set by a change, taken back by the reading that turns it into a new number.
std::atomic<bool> g_changed { true };
std::atomic<std::uint64_t> g_revision { 0 };
} // namespace

void MarkDrillChanged()
{
    if (!g_changed.load(std::memory_order_relaxed))
        g_changed.store(true, std::memory_order_release);
}

std::uint64_t DrillRevision()
{
    if (g_changed.load(std::memory_order_acquire) && g_changed.exchange(false, std::memory_order_acq_rel))
        return g_revision.fetch_add(1, std::memory_order_relaxed) + 1;
    return g_revision.load(std::memory_order_relaxed);
}

} // namespace crv
