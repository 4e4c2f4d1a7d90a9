#pragma once
// A block of kBytes taken from a small shared stock and given back to it when it goes: files are written and
// hashed in blocks of this size, and a save that took fresh memory for its blocks each time spent more on the
// first touch of each page than on the copies into them.

#include <cstddef>

namespace crv::misc {

class ReusedBlock {
public:
    static constexpr size_t kBytes = size_t(256) * 1024;

    // Takes a block from the stock, or makes one when the stock is empty; its bytes are whatever they were.
    ReusedBlock();
    // Gives the block back, or frees it when the stock is full.
    ~ReusedBlock();
    ReusedBlock(const ReusedBlock&) = delete;
    ReusedBlock& operator=(const ReusedBlock&) = delete;

    char* Data() const { return m_bytes; }

    // Blocks kept for reuse at most: what one save and its hashing hold at once.
    static constexpr size_t kKept = 8;

    // Registers the stock's fork handlers now, not at the first block: a fork's handlers registered after them
    // run before them, so those may wait for threads that take blocks.
    static void WatchForksNow();

private:
    char* m_bytes;
};

} // namespace crv::misc
