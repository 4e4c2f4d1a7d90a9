#pragma once
// Bounds what a reader of outside bytes may ask for at once: while a cap lives on a thread, one allocation on that
// thread larger than the cap fails with std::bad_alloc before any memory is taken. The archive library sizes its
// strings and collections from lengths in the file, so a few crafted bytes could otherwise ask for gigabytes (and
// under a sanitizer end the process); the readers' own handling of std::bad_alloc then refuses the file.

#include <cstddef>

namespace crv::misc {

class AllocationCap {
public:
    // Caps nest: the smallest one in force holds.
    explicit AllocationCap(size_t maxBytes);
    ~AllocationCap();
    AllocationCap(const AllocationCap&) = delete;
    AllocationCap& operator=(const AllocationCap&) = delete;

    // What a reader of inputBytes may ask for at once: far above what any record of a real file needs (64 MiB
    // and four times the input).
    static size_t ForInput(size_t inputBytes);
    // The cap in force on this thread (the largest size when none is).
    static size_t Current();

private:
    size_t m_outer;
};

// Counts the program's allocations made and freed on every thread while one lives, so that a test can see what a
// reader left behind (the allocation functions above count only then).
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations made since the count began less those freed (an allocation made before it and freed since
    // counts as -1).
    long Live() const;

private:
    long m_start;
};

} // namespace crv::misc
