#include "foundation/SlabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using crv::slab::Allocate;
using crv::slab::Free;
using crv::slab::GetStats;

struct Piece {
    void* p;
    std::size_t bytes;
    std::uint8_t mark;
};

void Fill(const Piece& piece)
{
    std::memset(piece.p, piece.mark, piece.bytes);
}

bool Intact(const Piece& piece)
{
    const auto* b = static_cast<const std::uint8_t*>(piece.p);
    return std::all_of(b, b + piece.bytes, [&](std::uint8_t v) { return v == piece.mark; });
}

// Many objects of mixed sizes, filled and freed in random order: no two share a byte, each is aligned, and a
// freed drill's blocks leave their sizes but for one spare per size.
TEST(SlabPool, ObjectsOfMixedSizesNeverOverlapAndEmptyBlocksGoBack)
{
    if (!crv::slab::kPooled)
        GTEST_SKIP() << "sanitizer build: the global operator new serves every size";
    const auto before = GetStats();
    std::mt19937 random(7);
    const std::size_t sizes[] = { 8, 24, 56, 120, 296, 512 };
    std::vector<Piece> pieces;
    for (int i = 0; i < 120000; ++i) {
        const std::size_t bytes = sizes[random() % std::size(sizes)];
        Piece piece { Allocate(bytes), bytes, static_cast<std::uint8_t>(i) };
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(piece.p) % 16, 0u);
        Fill(piece);
        pieces.push_back(piece);
    }
    EXPECT_EQ(GetStats().objects, before.objects + pieces.size());
    EXPECT_GT(GetStats().blocks, before.blocks + std::size(sizes));
    std::shuffle(pieces.begin(), pieces.end(), random);
    // Half freed and made again: the freed slots are reused, no block is added.
    const std::size_t half = pieces.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        ASSERT_TRUE(Intact(pieces[i])) << i;
        Free(pieces[i].p, pieces[i].bytes);
    }
    const auto afterHalf = GetStats();
    for (std::size_t i = 0; i < half; ++i) {
        pieces[i].p = Allocate(pieces[i].bytes);
        Fill(pieces[i]);
    }
    EXPECT_EQ(GetStats().blocks, afterHalf.blocks);
    for (const Piece& piece : pieces) {
        ASSERT_TRUE(Intact(piece));
        Free(piece.p, piece.bytes);
    }
    EXPECT_EQ(GetStats().objects, before.objects);
    EXPECT_LE(GetStats().blocks, before.blocks + std::size(sizes));
}

// Sizes beyond the largest slot, and arrays through the allocator, go to the global operator new.
TEST(SlabPool, LargeSizesAndArraysTakeNoSlot)
{
    const auto before = GetStats();
    void* large = Allocate(crv::slab::kLargestSlot + 1);
    crv::slab::Allocator<std::uint64_t> allocator;
    std::uint64_t* array = allocator.allocate(3);
    EXPECT_EQ(GetStats().objects, before.objects);
    allocator.deallocate(array, 3);
    Free(large, crv::slab::kLargestSlot + 1);
}

struct Pooled {
    CRV_SLAB_ALLOCATED
    virtual ~Pooled() = default;
    int value = 1;
};

struct Derived : Pooled {
    char more[200] {};
};

// A class's objects, derived ones by their own size, map nodes and shared objects come from slots and go back.
TEST(SlabPool, ClassesContainersAndSharedObjectsUseSlots)
{
    if (!crv::slab::kPooled)
        GTEST_SKIP() << "sanitizer build: the global operator new serves every size";
    const auto before = GetStats();
    {
        std::unique_ptr<Pooled> derived = std::make_unique<Derived>();
        auto plain = std::make_unique<Pooled>();
        std::map<int, int, std::less<int>, crv::slab::Allocator<std::pair<const int, int>>> map;
        for (int i = 0; i < 10; ++i)
            map[i] = i;
        auto shared = std::allocate_shared<Pooled>(crv::slab::Allocator<Pooled>());
        EXPECT_EQ(GetStats().objects, before.objects + 13);
        // Placement new still builds in memory the caller holds.
        alignas(Pooled) unsigned char place[sizeof(Pooled)];
        auto* inPlace = new (place) Pooled;
        EXPECT_EQ(inPlace->value, 1);
        inPlace->~Pooled();
    }
    EXPECT_EQ(GetStats().objects, before.objects);
}

// Threads making and freeing objects at once, each other's included, lose none and corrupt none.
// With and without each thread keeping slots of its own: what a cache kept goes back when its thread ends.
TEST(SlabPool, ThreadsShareThePool)
{
    for (const bool cached : { false, true }) {
        SCOPED_TRACE(cached ? "threads with caches" : "threads without caches");
        const auto before = GetStats();
        std::vector<std::vector<Piece>> made(4);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([t, cached, &made] {
                std::optional<crv::slab::ThreadCache> cache;
                if (cached)
                    cache.emplace();
                std::mt19937 random(t);
                std::vector<Piece>& mine = made[t];
                for (int i = 0; i < 60000; ++i) {
                    if (!mine.empty() && random() % 3 == 0) {
                        const std::size_t at = random() % mine.size();
                        if (!Intact(mine[at]))
                            std::abort();
                        Free(mine[at].p, mine[at].bytes);
                        mine[at] = mine.back();
                        mine.pop_back();
                    } else {
                        const std::size_t bytes = 16 * (1 + random() % 8);
                        Piece piece { Allocate(bytes), bytes, static_cast<std::uint8_t>(t * 50 + i % 50) };
                        Fill(piece);
                        mine.push_back(piece);
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // Freed by another thread than the one that made them.
        for (const auto& mine : made)
            for (const Piece& piece : mine) {
                ASSERT_TRUE(Intact(piece));
                Free(piece.p, piece.bytes);
            }
        EXPECT_EQ(GetStats().objects, before.objects);
        // At most the one empty block kept for each of the eight sizes.
        EXPECT_LE(GetStats().blocks, before.blocks + 8);
    }
}

// A thread with a cache took whole blocks' rests: once all its objects were freed, its blocks go back as any
// emptied block goes (one kept empty), and no page of what it never used stays.
TEST(SlabPool, ACacheWhoseObjectsWereAllFreedLeavesNoBlockBehind)
{
    if (!crv::slab::kPooled)
        GTEST_SKIP() << "sanitizer build: the global operator new serves every size";
    const auto before = GetStats();
    std::thread([] {
        const crv::slab::ThreadCache cache;
        std::vector<void*> made;
        for (int i = 0; i < 100000; ++i)
            made.push_back(Allocate(96));
        for (void* p : made)
            Free(p, 96);
    }).join();
    EXPECT_EQ(GetStats().objects, before.objects);
    EXPECT_LE(GetStats().blocks, before.blocks + 1);
}

// The freeing thread with a cache keeps some of what it frees for itself, and gives it back when the cache ends.
TEST(SlabPool, ObjectsFreedOnAnotherThreadWhileItsMakerGoesOn)
{
    for (const bool cached : { false, true }) {
        SCOPED_TRACE(cached ? "the freeing thread with a cache" : "the freeing thread without a cache");
        const auto before = GetStats();
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<Piece> queue;
        bool made = false;
        std::thread freeing([&] {
            std::optional<crv::slab::ThreadCache> cache;
            if (cached)
                cache.emplace();
            std::unique_lock<std::mutex> lock(mutex);
            for (;;) {
                ready.wait(lock, [&] { return made || !queue.empty(); });
                if (queue.empty())
                    return;
                const Piece piece = queue.front();
                queue.pop_front();
                lock.unlock();
                if (!Intact(piece))
                    std::abort();
                Free(piece.p, piece.bytes);
                lock.lock();
            }
        });
        std::mt19937 random(3);
        std::vector<Piece> kept;
        for (int i = 0; i < 100000; ++i) {
            const std::size_t bytes = 16 * (1 + random() % 32);
            Piece piece { Allocate(bytes), bytes, static_cast<std::uint8_t>(i) };
            Fill(piece);
            if (i % 4 == 0) {
                kept.push_back(piece);
                continue;
            }
            const std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(piece);
            ready.notify_one();
        }
        {
            const std::lock_guard<std::mutex> lock(mutex);
            made = true;
            ready.notify_one();
        }
        freeing.join();
        for (const Piece& piece : kept) {
            ASSERT_TRUE(Intact(piece));
            Free(piece.p, piece.bytes);
        }
        EXPECT_EQ(GetStats().objects, before.objects);
    }
}

// No other test makes slots of this size, so its blocks are this test's alone.
constexpr std::size_t kSpareBytes = 448;
constexpr std::uintptr_t kBlockBytes = std::uintptr_t(2) << 20;

// Once every object is freed, the size's spare keeps no more than its header's page resident, huge-page blocks
// included; the other blocks are kept whole until a fork, which gives them back before the child could share
// them.
TEST(SlabPool, TheSpareKeepsNoPagesAndTheBlocksKeptWholeStayOutOfAForkedChild)
{
    if (!crv::slab::kPooled)
        GTEST_SKIP() << "sanitizer build: the global operator new serves every size";
    crv::slab::ReleaseKept();
    std::vector<void*> made;
    for (int i = 0; i < 15000; ++i) {
        made.push_back(Allocate(kSpareBytes));
        std::memset(made.back(), 0x5A, kSpareBytes);
    }
    std::set<std::uintptr_t> blocks;
    for (void* p : made)
        blocks.insert(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockBytes - 1));
    ASSERT_GE(blocks.size(), 3u);
    // Last made first freed: the block kept is a later one, backed by a huge page.
    for (auto p = made.rbegin(); p != made.rend(); ++p)
        Free(*p, kSpareBytes);
    const std::size_t kept = GetStats().kept;
    EXPECT_GE(kept, blocks.size() - 1);
    const long page = sysconf(_SC_PAGESIZE);
    // Per block: unmapped (-1), or how many of its pages are in memory.
    const auto residentPages = [&blocks, page] {
        std::vector<long> counts;
        std::vector<unsigned char> resident(kBlockBytes / page);
        for (std::uintptr_t block : blocks)
            counts.push_back(mincore(reinterpret_cast<void*>(block), kBlockBytes, resident.data()) != 0
                    ? -1
                    : std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
        return counts;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only the spare, with at most its header's page.
        const std::vector<long> counts = residentPages();
        const long mapped = std::count_if(counts.begin(), counts.end(), [](long n) { return n >= 0; });
        const bool spareOnly = mapped == 1 && *std::max_element(counts.begin(), counts.end()) <= 1;
        _exit(spareOnly && GetStats().kept == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child got kept blocks or the spare's pages";
    // The parent keeps them, pages and all.
    EXPECT_EQ(GetStats().kept, kept);
    const std::vector<long> counts = residentPages();
    EXPECT_EQ(std::count_if(counts.begin(), counts.end(), [](long n) { return n > 1; }), static_cast<long>(kept));
    EXPECT_EQ(std::count_if(counts.begin(), counts.end(), [](long n) { return n >= 0 && n <= 1; }), 1);
}

// No other test makes slots of these sizes either.
constexpr std::size_t kFirstDrillBytes = 432;
constexpr std::size_t kNextDrillBytes = 416;

// Objects made after others were all freed take the blocks those left, pages and all, whatever their size: no
// block is mapped anew and no page faulted in again.
TEST(SlabPool, ObjectsMadeAfterOthersWereFreedTakeTheirBlocks)
{
    if (!crv::slab::kPooled)
        GTEST_SKIP() << "sanitizer build: the global operator new serves every size";
    crv::slab::ReleaseKept();
    const auto blocksOf = [](const std::vector<void*>& made) {
        std::set<std::uintptr_t> blocks;
        for (void* p : made)
            blocks.insert(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockBytes - 1));
        return blocks;
    };
    std::vector<void*> first;
    for (int i = 0; i < 15000; ++i)
        std::memset(first.emplace_back(Allocate(kFirstDrillBytes)), 0x11, kFirstDrillBytes);
    const std::set<std::uintptr_t> firstBlocks = blocksOf(first);
    ASSERT_GE(firstBlocks.size(), 3u);
    for (void* p : first)
        Free(p, kFirstDrillBytes);
    // All but the size's spare are kept.
    const std::size_t kept = GetStats().kept;
    EXPECT_GE(kept, firstBlocks.size() - 1);

    std::vector<void*> next;
    for (int i = 0; i < 15000; ++i)
        std::memset(next.emplace_back(Allocate(kNextDrillBytes)), 0x22, kNextDrillBytes);
    const std::set<std::uintptr_t> nextBlocks = blocksOf(next);
    std::size_t reused = 0;
    for (std::uintptr_t b : nextBlocks)
        reused += firstBlocks.count(b);
    // The one block that may not be the first objects' is the size's own spare.
    EXPECT_GE(reused + 1, nextBlocks.size());
    EXPECT_EQ(GetStats().kept, kept - reused);
    for (void* p : next)
        Free(p, kNextDrillBytes);
    crv::slab::ReleaseKept();
    EXPECT_EQ(GetStats().kept, 0u);
}

// A forked child (the reading child) makes and frees objects of its own and frees its parent's: the parent's
// objects, which the child shares until it writes, are left as they were, and the parent goes on with them.
TEST(SlabPool, AForkedChildLeavesItsParentsObjectsAlone)
{
    if (!crv::slab::kPooled)
        GTEST_SKIP() << "sanitizer build: the global operator new serves every size";
    std::vector<Piece> parents;
    for (int i = 0; i < 5000; ++i) {
        parents.push_back({ Allocate(64), 64, static_cast<std::uint8_t>(i) });
        Fill(parents.back());
    }
    const auto before = GetStats();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child starts with no blocks of its own.
        bool ok = GetStats().blocks == 0;
        for (const Piece& piece : parents) {
            ok = ok && Intact(piece);
            Free(piece.p, piece.bytes);
        }
        std::vector<Piece> own;
        for (int i = 0; i < 5000; ++i) {
            own.push_back({ Allocate(64), 64, 0xA5 });
            Fill(own.back());
        }
        // Freed slots of the parent's blocks are not handed out again: they are the parent's pages.
        for (const Piece& piece : parents)
            ok = ok && Intact(piece);
        for (const Piece& piece : own)
            Free(piece.p, piece.bytes);
        ok = ok && GetStats().objects == 0;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(GetStats().objects, before.objects);
    for (const Piece& piece : parents) {
        ASSERT_TRUE(Intact(piece));
        Free(piece.p, piece.bytes);
    }
}

std::uintptr_t BlockOf(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p) & ~((std::uintptr_t(2) << 20) - 1);
}

// The pages of a block in use are shared with the child after a fork: the parent's next objects go elsewhere,
// and the block takes objects again once one of its own was freed.
TEST(SlabPool, AForkingParentMakesItsNextObjectsInBlocksItDoesNotShare)
{
    if (!crv::slab::kPooled)
        GTEST_SKIP() << "sanitizer build: the global operator new serves every size";
    void* kept = Allocate(80);
    void* freed = Allocate(80);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    void* next = Allocate(80);
    EXPECT_NE(BlockOf(next), BlockOf(kept));
    Free(freed, 80);
    void* again = Allocate(80);
    EXPECT_EQ(again, freed);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (void* p : { kept, next, again })
        Free(p, 80);
}

} // namespace
