#include "foundation/HeapWarmUp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using crv::misc::HeapWarmUp;

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Pages of [from, to) the process has in memory.
size_t ResidentPages(const char* from, const char* to)
{
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = static_cast<size_t>(to - from) / page;
    std::vector<unsigned char> resident(pages);
    if (mincore(const_cast<char*>(from), pages * page, resident.data()) != 0)
        return 0;
    size_t count = 0;
    for (unsigned char r : resident)
        count += r & 1;
    return count;
}

// The worker maps the pages the heap grew by while this thread allocates from them: every block keeps what was
// written to it, once the worker is done every page of the range is in memory, and the end gives back the pages
// no block took.
TEST(HeapWarmUp, MapsTheGrownHeapWhileItIsUsed)
{
    constexpr size_t kBytes = 16u << 20;
    HeapWarmUp::Start(kBytes);
    const auto [from, to] = HeapWarmUp::LastRange();
    ASSERT_NE(from, nullptr);
    EXPECT_GE(static_cast<size_t>(to - from), kBytes);
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    std::vector<size_t> sizes;
    for (size_t i = 0; i < 100; ++i) {
        const size_t size = 64 + (i * 7919) % (96u << 10);
        blocks.emplace_back(new unsigned char[size]);
        std::memset(blocks.back().get(), static_cast<int>(i & 0xff), size);
        sizes.push_back(size);
    }
    HeapWarmUp::Wait();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const unsigned char* block = blocks[i].get();
        ASSERT_EQ(block[0], i & 0xff) << "block " << i;
        ASSERT_EQ(block[sizes[i] / 2], i & 0xff) << "block " << i;
        ASSERT_EQ(block[sizes[i] - 1], i & 0xff) << "block " << i;
    }
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = static_cast<size_t>(to - from) / page;
    EXPECT_EQ(ResidentPages(from, to), pages);
    HeapWarmUp::End();
    EXPECT_LT(ResidentPages(from, to), pages / 2) << "the pages no block took stayed";
    EXPECT_EQ(blocks.back()[sizes.back() - 1], (blocks.size() - 1) & 0xff);
}
#endif

// A size the kept top could not hold maps nothing, and ending a warm-up that never began returns at once.
TEST(HeapWarmUp, TakesNothingItCouldNotKeep)
{
    HeapWarmUp::Start(std::size_t(1) << 30);
    EXPECT_EQ(HeapWarmUp::LastRange().first, nullptr);
    HeapWarmUp::End();
    HeapWarmUp::End();
}

} // namespace
