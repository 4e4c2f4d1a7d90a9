#include "foundation/SlabPool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace crv::slab {

#if CRV_SLAB_POOLED

namespace {

constexpr std::size_t kBlockBytes = std::size_t(2) << 20;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargestSlot / kGrain;

struct Block {
    Block* prev;
    Block* next;
    // Slots given back, linked through their first bytes.
    void* freed;
    // The first slot never yet given out.
    char* fresh;
    std::size_t slot;
    std::uint32_t live;
    // The process that made the block: 0 for the first, one more for each fork.
    std::uint32_t generation;
    std::uint16_t sizeIndex;
    bool listed;
};

// The header's size keeps every slot aligned to 16.
constexpr std::size_t kHeaderBytes = (sizeof(Block) + kGrain - 1) / kGrain * kGrain;

char* End(Block* b)
{
    return reinterpret_cast<char*>(b) + kBlockBytes;
}

// Tells the processor the thread spins, where it can be told.
inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// A short spin: the lock is held for a few instructions, and seldom by two threads at once.
class SpinLock {
public:
    void lock() noexcept
    {
        while (m_held.exchange(true, std::memory_order_acquire))
            while (m_held.load(std::memory_order_relaxed))
                Pause();
    }
    void unlock() noexcept { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held { false };
};

struct SizeClass {
    SpinLock lock;
    // Blocks with a slot to give, most recently given back to first.
    Block* open = nullptr;
    // The one empty block kept.
    Block* spare = nullptr;
    std::size_t blocks = 0;
    std::size_t objects = 0;
};

SizeClass g_classes[kClasses];
std::uint32_t g_generation = 0;

// Empty blocks kept whole, with the pages their objects had, for the next blocks of any size: a drill opened
// after another makes its objects in the pages the other freed instead of having each page faulted in and
// cleared again (a quarter of a large drill's read). A forked child does not get them at all (the system leaves
// them out of its copy), so the fork neither copies their page tables nor has the parent copy a page it writes
// into later. Beyond kKeptBlocks they go back to the system.
constexpr int kKeptBlocks = 32;
SpinLock g_keptLock;
Block* g_kept = nullptr;
int g_keptCount = 0;

// Keeps an empty block taken out of its class; false when enough are kept (the caller unmaps it). A fork while
// it is on its way in or out of the list leaves it out of the child too, where nothing refers to it.
bool KeepBlock(Block* b)
{
    {
        const std::lock_guard<SpinLock> hold(g_keptLock);
        if (g_keptCount >= kKeptBlocks)
            return false;
    }
    madvise(b, kBlockBytes, MADV_DONTFORK);
    const std::lock_guard<SpinLock> hold(g_keptLock);
    b->next = g_kept;
    g_kept = b;
    ++g_keptCount;
    return true;
}

Block* TakeKeptBlock()
{
    Block* b = nullptr;
    {
        const std::lock_guard<SpinLock> hold(g_keptLock);
        b = g_kept;
        if (b) {
            g_kept = b->next;
            --g_keptCount;
        }
    }
    if (b)
        madvise(b, kBlockBytes, MADV_DOFORK);
    return b;
}

// The kept blocks' lock comes last: a class's lock is held while a block is kept.
void LockAll()
{
    for (SizeClass& c : g_classes)
        c.lock.lock();
    g_keptLock.lock();
}

void UnlockAll()
{
    g_keptLock.unlock();
    for (SizeClass& c : g_classes)
        c.lock.unlock();
}

// A forked child shares its parent's blocks until it writes to them, and each of those writes copies a page
// (and, with a second thread running, makes every processor drop its cached translations). So the child leaves
// them alone: it makes its objects in blocks of its own, and what it frees in its parent's blocks stays where it
// is until the child ends. A reading child lives for one read.
void ForkedChild()
{
    ++g_generation;
    // The kept blocks stayed with the parent.
    g_kept = nullptr;
    g_keptCount = 0;
    for (SizeClass& c : g_classes) {
        c.open = nullptr;
        c.spare = nullptr;
        c.blocks = 0;
        c.objects = 0;
    }
    UnlockAll();
}

// The parent's own blocks are shared with its child too until the child ends: the room left in a block that
// holds objects has pages already there (a huge page is there whole), and every first write to one of them
// copies it and makes every processor running the parent drop its cached translations. So the parent's next
// objects go to other blocks; a block put aside comes back once one of its objects is freed. The one empty
// block kept has none of its slots' pages: it stays.
void Unlink(SizeClass& c, Block* b);

void ParentAfterFork()
{
    for (SizeClass& c : g_classes) {
        Block* b = c.open;
        while (b) {
            Block* next = b->next;
            if (b != c.spare)
                Unlink(c, b);
            b = next;
        }
    }
    UnlockAll();
}

void BeforeFork()
{
    LockAll();
}

// A child forked while another thread held a lock would wait for it for ever: no lock is held across fork.
std::atomic<bool> g_watching { false };
std::mutex g_watchingMutex;

void WatchForks()
{
    if (g_watching.load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::mutex> hold(g_watchingMutex);
    if (!g_watching.load(std::memory_order_relaxed)) {
        pthread_atfork(BeforeFork, ParentAfterFork, ForkedChild);
        g_watching.store(true, std::memory_order_release);
    }
}

void Link(SizeClass& c, Block* b)
{
    b->prev = nullptr;
    b->next = c.open;
    if (c.open)
        c.open->prev = b;
    c.open = b;
    b->listed = true;
}

void Unlink(SizeClass& c, Block* b)
{
    if (b->prev)
        b->prev->next = b->next;
    else
        c.open = b->next;
    if (b->next)
        b->next->prev = b->prev;
    b->listed = false;
}

Block* MapBlock(std::size_t sizeIndex, std::size_t slot, bool huge)
{
    // A kept block serves as it is, whatever its pages are.
    Block* b = TakeKeptBlock();
    if (!b) {
        void* area = MapAligned(kBlockBytes, kBlockBytes);
        if (!area)
            throw std::bad_alloc();
        // A size's first block stays in small pages: a small drill should not cost a huge page for each size.
        if (huge)
            madvise(area, kBlockBytes, MADV_HUGEPAGE);
        b = static_cast<Block*>(area);
    }
    b->prev = b->next = nullptr;
    b->freed = nullptr;
    b->fresh = reinterpret_cast<char*>(b) + kHeaderBytes;
    b->slot = slot;
    b->live = 0;
    b->generation = g_generation;
    b->sizeIndex = static_cast<std::uint16_t>(sizeIndex);
    b->listed = false;
    return b;
}

// The spare gives its pages back: it may wait long for its next object, and a fork in between shares none of
// them. The header's page stays: writing the header into a dropped huge page would fault all
// 2 MB of it back in.
void EmptyBlock(Block* b)
{
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    madvise(reinterpret_cast<char*>(b) + page, kBlockBytes - page, MADV_DONTNEED);
    b->freed = nullptr;
    b->fresh = reinterpret_cast<char*>(b) + kHeaderBytes;
}

// A listed block whose last object went: kept as the spare when there is none, else taken out of the class and
// kept whole, or given for the caller to unmap once it let the lock go. The caller holds the class's lock.
Block* Emptied(SizeClass& c, Block* b)
{
    if (!c.spare) {
        c.spare = b;
        EmptyBlock(b);
        return nullptr;
    }
    Unlink(c, b);
    --c.blocks;
    return KeepBlock(b) ? nullptr : b;
}

bool IsFull(Block* b)
{
    return !b->freed && b->fresh + b->slot > End(b);
}

// Makes the class a block with a slot to give where it has none. hold holds the class's lock, and holds it again
// on return; meanwhile it is let go, so the system calls and the first touch of the block (all 2 MB of a huge
// page, cleared at once) keep no other thread that wants the size waiting. The threads of a cache, which make
// objects side by side, take small pages, each of which the thread touching it clears.
void MakeOpenBlock(SizeClass& c, std::unique_lock<SpinLock>& hold, std::size_t index, bool mayBeHuge)
{
    if (c.open)
        return;
    const bool huge = mayBeHuge && c.blocks > 0;
    hold.unlock();
    Block* b = MapBlock(index, (index + 1) * kGrain, huge);
    hold.lock();
    ++c.blocks;
    Link(c, b);
}

Block* BlockOf(void* p)
{
    return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockBytes - 1));
}

// Puts the slot back in its block; the caller holds the class's lock. Gives the block when that emptied it and
// it is to go, for the caller to unmap once it let the lock go.
Block* GiveBackLocked(SizeClass& c, Block* b, void* p)
{
    *static_cast<void**>(p) = b->freed;
    b->freed = p;
    --c.objects;
    if (!b->listed)
        Link(c, b);
    return --b->live == 0 ? Emptied(c, b) : nullptr;
}

// Counts n slots of the block as given out; the caller holds the class's lock.
void GiveOut(SizeClass& c, Block* b, std::uint32_t n)
{
    if (b->live == 0 && c.spare == b)
        c.spare = nullptr;
    b->live += n;
    c.objects += n;
    if (IsFull(b))
        Unlink(c, b);
}

// One slot of the class; the caller holds the class's lock, and the class has an open block.
void* TakeLocked(SizeClass& c)
{
    Block* b = c.open;
    void* p;
    if (b->freed) {
        p = b->freed;
        b->freed = *static_cast<void**>(p);
    } else {
        p = b->fresh;
        b->fresh += b->slot;
    }
    GiveOut(c, b, 1);
    return p;
}

// What a thread with a cache takes at once: up to this many slots given back, or the block's never used rest,
// which it then gives out one after another without the lock. The rest's pages come as the thread touches them,
// so a block a thread took costs no more than it used.
constexpr int kCachedFreed = 32;

} // namespace

struct Cache {
    struct Class {
        void* freed[kCachedFreed];
        int freedCount = 0;
        // The run of fresh slots still to give, in block.
        Block* block = nullptr;
        char* next = nullptr;
        char* end = nullptr;
    };
    Class classes[kClasses];
};

namespace {

thread_local Cache* t_cache = nullptr;

// Fills the thread's cache for the class; the caller holds the class's lock, and the class has an open block.
void Refill(SizeClass& c, Cache::Class& cached)
{
    Block* b = c.open;
    if (b->freed) {
        std::uint32_t n = 0;
        while (b->freed && n < kCachedFreed) {
            cached.freed[cached.freedCount++] = b->freed;
            b->freed = *static_cast<void**>(b->freed);
            ++n;
        }
        GiveOut(c, b, n);
        return;
    }
    const std::size_t n = std::max<std::size_t>(1, static_cast<std::size_t>(End(b) - b->fresh) / b->slot);
    cached.block = b;
    cached.next = b->fresh;
    b->fresh += n * b->slot;
    cached.end = b->fresh;
    GiveOut(c, b, static_cast<std::uint32_t>(n));
}

} // namespace

void* Allocate(std::size_t bytes)
{
    if (bytes == 0 || bytes > kLargestSlot)
        return ::operator new(bytes);
    WatchForks();
    const std::size_t index = (bytes - 1) / kGrain;
    SizeClass& c = g_classes[index];
    if (Cache* cache = t_cache) {
        Cache::Class& cached = cache->classes[index];
        for (;;) {
            if (cached.freedCount > 0)
                return cached.freed[--cached.freedCount];
            if (cached.next != cached.end) {
                void* p = cached.next;
                cached.next += (index + 1) * kGrain;
                return p;
            }
            std::unique_lock<SpinLock> hold(c.lock);
            MakeOpenBlock(c, hold, index, false);
            Refill(c, cached);
        }
    }
    std::unique_lock<SpinLock> hold(c.lock);
    MakeOpenBlock(c, hold, index, true);
    return TakeLocked(c);
}

ThreadCache::ThreadCache()
{
    if (!t_cache)
        t_cache = m_cache = new Cache;
}

ThreadCache::~ThreadCache()
{
    if (!m_cache)
        return;
    t_cache = nullptr;
    for (std::size_t index = 0; index < kClasses; ++index) {
        Cache::Class& cached = m_cache->classes[index];
        const std::size_t slot = (index + 1) * kGrain;
        for (int i = 0; i < cached.freedCount; ++i)
            Free(cached.freed[i], slot);
        if (cached.next == cached.end)
            continue;
        SizeClass& c = g_classes[index];
        Block* b = cached.block;
        bool rolledBack = false;
        Block* release = nullptr;
        {
            const std::lock_guard<SpinLock> hold(c.lock);
            // The run's rest lies at the end of what the block gave out: it becomes fresh again, unless the
            // block is a parent's (then it stays as the child found it).
            const auto unused = static_cast<std::uint32_t>((cached.end - cached.next) / slot);
            if (b->generation == g_generation && b->fresh == cached.end && b->live >= unused) {
                b->fresh = cached.next;
                c.objects -= unused;
                b->live -= unused;
                rolledBack = true;
                if (!b->listed)
                    Link(c, b);
                // Nothing else lives in it: it goes as a block emptied by a free goes.
                if (b->live == 0)
                    release = Emptied(c, b);
            }
        }
        if (release)
            munmap(release, kBlockBytes);
        if (!rolledBack)
            for (char* p = cached.next; p != cached.end; p += slot)
                Free(p, slot);
    }
    delete m_cache;
}

void Free(void* p, std::size_t bytes) noexcept
{
    if (!p)
        return;
    if (bytes == 0 || bytes > kLargestSlot) {
        ::operator delete(p);
        return;
    }
    Block* b = BlockOf(p);
    SizeClass& c = g_classes[b->sizeIndex];
    // A thread with a cache keeps what it frees for its next objects of the size, and gives half of it back at
    // once when it holds too many: threads that make and drop objects side by side (the jobs of a read) do not
    // queue for the size's lock at every free. A kept slot stays given out until then. The block's size and
    // process never change, so they are read without the lock.
    if (Cache* cache = t_cache; cache && b->generation == g_generation) {
        Cache::Class& cached = cache->classes[b->sizeIndex];
        if (cached.freedCount == kCachedFreed) {
            Block* released[kCachedFreed / 2];
            int releases = 0;
            {
                const std::lock_guard<SpinLock> hold(c.lock);
                for (int i = 0; i < kCachedFreed / 2; ++i) {
                    void* kept = cached.freed[--cached.freedCount];
                    if (Block* release = GiveBackLocked(c, BlockOf(kept), kept))
                        released[releases++] = release;
                }
            }
            for (int i = 0; i < releases; ++i)
                munmap(released[i], kBlockBytes);
        }
        cached.freed[cached.freedCount++] = p;
        return;
    }
    Block* release = nullptr;
    {
        const std::lock_guard<SpinLock> hold(c.lock);
        if (b->generation != g_generation)
            return;
        release = GiveBackLocked(c, b, p);
    }
    if (release)
        munmap(release, kBlockBytes);
}

Stats GetStats()
{
    Stats stats;
    for (SizeClass& c : g_classes) {
        const std::lock_guard<SpinLock> hold(c.lock);
        stats.blocks += c.blocks;
        stats.objects += c.objects;
    }
    const std::lock_guard<SpinLock> hold(g_keptLock);
    stats.kept = static_cast<std::size_t>(g_keptCount);
    return stats;
}

void ReleaseKept()
{
    Block* kept = nullptr;
    {
        const std::lock_guard<SpinLock> hold(g_keptLock);
        kept = g_kept;
        g_kept = nullptr;
        g_keptCount = 0;
    }
    while (kept) {
        Block* next = kept->next;
        munmap(kept, kBlockBytes);
        kept = next;
    }
}

void WatchForksNow()
{
    WatchForks();
}

#else
void* Allocate(std::size_t bytes)
{
    return ::operator new(bytes);
}

ThreadCache::ThreadCache() = default;
ThreadCache::~ThreadCache() = default;

void Free(void* p, std::size_t) noexcept
{
    ::operator delete(p);
}

Stats GetStats()
{
    return {};
}

void ReleaseKept() { }

void WatchForksNow() { }

#endif

void* MapAligned(std::size_t bytes, std::size_t alignment)
{
    // Room for an aligned run to lie inside; the rest goes back at once.
    void* area = mmap(nullptr, bytes + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + alignment - 1) & ~(alignment - 1);
    if (aligned > start)
        munmap(area, aligned - start);
    if (start + alignment > aligned)
        munmap(reinterpret_cast<void*>(aligned + bytes), start + alignment - aligned);
    return reinterpret_cast<void*>(aligned);
}

} // namespace crv::slab
