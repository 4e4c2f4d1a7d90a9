#include "foundation/HeapWarmUp.h"

#include "foundation/ParallelJobs.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define CRV_HEAP_WARM_UP 1
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

namespace crv::misc {

namespace {

std::future<int> g_worker;
const char* g_from = nullptr;
const char* g_to = nullptr;

#ifdef CRV_HEAP_WARM_UP
// The allocator's own dynamic thresholds end here once the program has freed a large block: set from the start,
// blocks of pictures and textures come from the heap the worker maps instead of fresh mappings of their own, and
// a freed top is kept for the next one.
constexpr int kMmapThreshold = 32 << 20;
constexpr int kTrimThreshold = 2 * kMmapThreshold;
constexpr int kDefaultTopPad = 128 << 10;
// Larger than the free top of a young heap, so the allocation below must grow it.
constexpr std::size_t kProbeBytes = 1u << 20;

// Maps the range a megabyte at a time from its start, where the GUI thread takes its next blocks; 0 or errno.
int MapAhead(const char* from, const char* to)
{
    constexpr std::size_t kStep = 1u << 20;
    for (const char* at = from; at < to; at += kStep) {
        const std::size_t length = std::min<std::size_t>(kStep, static_cast<std::size_t>(to - at));
        if (madvise(const_cast<char*>(at), length, MADV_POPULATE_WRITE) != 0)
            return errno;
    }
    return 0;
}
#endif

} // namespace

void HeapWarmUp::Start(std::size_t bytes)
{
    if (g_worker.valid())
        return;
    g_from = g_to = nullptr;
#ifdef CRV_HEAP_WARM_UP
    // More than the kept top would be given back by the next free at the top.
    if (bytes == 0 || bytes + kProbeBytes >= static_cast<std::size_t>(kTrimThreshold))
        return;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || mallopt(M_MMAP_THRESHOLD, kMmapThreshold) != 1 || mallopt(M_TRIM_THRESHOLD, kTrimThreshold) != 1)
        return;
    // The next growth takes bytes more than asked for; freed at once, the probe leaves it all free at the top.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    void* probe = std::malloc(kProbeBytes);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    if (!probe)
        return;
    const auto mask = ~static_cast<std::uintptr_t>(page - 1);
    const auto from = reinterpret_cast<std::uintptr_t>(probe) & mask;
    std::free(probe);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & mask;
    // A probe that came from elsewhere (a free block inside the heap, its own mapping) leaves no range that is
    // surely heap: nothing is mapped then.
    if (to <= from || to - from > bytes + 2 * kProbeBytes)
        return;
    g_from = reinterpret_cast<const char*>(from);
    g_to = reinterpret_cast<const char*>(to);
    g_worker = ParallelJobs::RunKept([from = g_from, to = g_to] { return MapAhead(from, to); });
#else
    (void)bytes;
#endif
}

std::string HeapWarmUp::End()
{
    if (!g_worker.valid())
        return {};
    const int error = g_worker.get();
    // A kernel without the call (before Linux 5.14) only leaves the faults where they were.
    if (error == 0 || error == EINVAL)
        return {};
    return std::string("the heap could not be mapped ahead: ") + std::strerror(error);
}

std::pair<const char*, const char*> HeapWarmUp::LastRange()
{
    return { g_from, g_to };
}

} // namespace crv::misc
