#include "foundation/AllocationCap.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

namespace crv::misc {

namespace {

thread_local size_t t_cap = std::numeric_limits<size_t>::max();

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

} // namespace crv::misc

// The program's allocation functions: the standard library's, with the cap in force on the calling thread. Only
// the plain forms are replaced; the aligned ones stay the library's (each pair frees what it made).
namespace {

void* CappedAllocate(std::size_t size)
{
    if (size > crv::misc::t_cap)
        throw std::bad_alloc();
    for (;;) {
        if (void* p = std::malloc(size ? size : 1))
            return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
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
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
