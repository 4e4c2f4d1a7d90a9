#include "foundation/HeapWarmUp.h"

#include "foundation/ParallelJobs.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
#include <unistd.h>
#define CRV_HEAP_WARM_UP 1
#endif

namespace crv::misc {

namespace {

std::future<void> g_worker;
const char* g_from = nullptr;
const char* g_to = nullptr;

#ifdef CRV_HEAP_WARM_UP
// Blocks up to a few megabytes (pictures, textures) come from the heap the worker maps, not from fresh mappings
// of their own; as the allocator's dynamic rule does, a free top up to twice that is kept afterwards. During the
// start-up the whole mapped top is kept.
constexpr int kMmapThreshold = 4 << 20;
constexpr int kTrimThreshold = 2 * kMmapThreshold;
constexpr int kStartUpTrimThreshold = 64 << 20;
constexpr int kDefaultTopPad = 128 << 10;
// Larger than the free top of a young heap, so the allocation below must grow it.
constexpr std::size_t kProbeBytes = 1u << 20;

// Writes every page of the range from its start, where the GUI thread takes its next blocks, so the kernel maps
// it now. Each write adds nothing to a word with one locked instruction: whatever the GUI thread wrote there,
// before or meanwhile, stays (as a garbage collector touches a heap in use). Unlike asking the kernel to map the
// range, a write fault holds only the heap's own lock, so the GUI thread's and the GL driver's mappings do not
// queue behind it.
void MapAhead(const char* from, const char* to, std::size_t page)
{
    for (const char* at = from; at < to; at += page)
        __atomic_fetch_add(reinterpret_cast<volatile int*>(const_cast<char*>(at)), 0, __ATOMIC_RELAXED);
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
    if (bytes == 0 || bytes + kProbeBytes >= static_cast<std::size_t>(kStartUpTrimThreshold))
        return;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0 || mallopt(M_MMAP_THRESHOLD, kMmapThreshold) != 1
        || mallopt(M_TRIM_THRESHOLD, kStartUpTrimThreshold) != 1)
        return;
    // The next growth takes bytes more than asked for; freed at once, the probe leaves it all free at the top,
    // where it stays: only a free that leaves more than the trim threshold there gives it back.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    void* probe = std::malloc(kProbeBytes);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    if (!probe)
        return;
    const auto mask = ~static_cast<std::uintptr_t>(page - 1);
    // From the page after the probe's header, which the allocator may be writing.
    const auto from = (reinterpret_cast<std::uintptr_t>(probe) & mask) + static_cast<std::uintptr_t>(page);
    std::free(probe);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & mask;
    // A probe that came from elsewhere (a free block inside the heap, its own mapping) leaves no range that is
    // surely heap: nothing is mapped then.
    if (to <= from || to - from > bytes + 2 * kProbeBytes)
        return;
    g_from = reinterpret_cast<const char*>(from);
    g_to = reinterpret_cast<const char*>(to);
    g_worker = ParallelJobs::RunKept(
        [from = g_from, to = g_to, page = static_cast<std::size_t>(page)] { MapAhead(from, to, page); });
#else
    (void)bytes;
#endif
}

void HeapWarmUp::Wait()
{
    if (g_worker.valid())
        g_worker.wait();
}

void HeapWarmUp::End()
{
    if (!g_worker.valid())
        return;
    g_worker.get();
#ifdef CRV_HEAP_WARM_UP
    // What the first frame did not take goes back: kept, it stayed in memory for the whole run.
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    malloc_trim(0);
#endif
}

std::pair<const char*, const char*> HeapWarmUp::LastRange()
{
    return { g_from, g_to };
}

} // namespace crv::misc
