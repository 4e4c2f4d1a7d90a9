#include "foundation/AllocationCap.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace crv::misc {

namespace {

thread_local size_t t_cap = std::numeric_limits<size_t>::max();

// The counts alive and the allocations they have seen: a relaxed load per allocation while none counts.
std::atomic<int> g_counts { 0 };
std::atomic<long> g_live { 0 };

} // namespace

AllocationCap::AllocationCap(size_t maxBytes)
    : m_outer(t_cap)
{
    t_cap = std::min(t_cap, maxBytes);
}

AllocationCap::~AllocationCap()
{
    t_cap = m_outer;
}

size_t AllocationCap::ForInput(size_t inputBytes)
{
    constexpr size_t kFloor = size_t(64) << 20;
    const size_t scaled = inputBytes > (std::numeric_limits<size_t>::max() - kFloor) / 4
        ? std::numeric_limits<size_t>::max()
        : kFloor + 4 * inputBytes;
    return scaled;
}

size_t AllocationCap::Current()
{
    return t_cap;
}

AllocationCount::AllocationCount()
{
    g_counts.fetch_add(1);
    m_start = g_live.load();
}

AllocationCount::~AllocationCount()
{
    g_counts.fetch_sub(1);
}

long AllocationCount::Live() const
{
    return g_live.load() - m_start;
}

} // namespace crv::misc

// The program's allocation functions: the standard library's, with the cap in force on the calling thread. Only
// the plain forms are replaced; the aligned ones stay the library's (each pair frees what it made).
namespace {

void* CappedAllocate(std::size_t size)
{
    if (size > crv::misc::t_cap)
        throw std::bad_alloc();
    for (;;) {
        if (void* p = std::malloc(size ? size : 1)) {
            if (crv::misc::g_counts.load(std::memory_order_relaxed) != 0)
                crv::misc::g_live.fetch_add(1, std::memory_order_relaxed);
            return p;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void Free(void* p)
{
    if (p && crv::misc::g_counts.load(std::memory_order_relaxed) != 0)
        crv::misc::g_live.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}

} // namespace

void* operator new(std::size_t size)
{
    return CappedAllocate(size);
}

void* operator new[](std::size_t size)
{
    return CappedAllocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CappedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CappedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept
{
    Free(p);
}

void operator delete[](void* p) noexcept
{
    Free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    Free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    Free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Free(p);
}
