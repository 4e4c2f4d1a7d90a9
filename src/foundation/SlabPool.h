#pragma once
// Small objects the model makes by the ten thousand (a drill's set data, their motions, paths and count events)
// come from 2 MB blocks that each hold slots of one size. Taking a slot is a few instructions under a lock no one
// else usually holds, a block after a size's first is backed by a huge page (one fault instead of 512) unless a
// thread with a cache made it, and a drill's objects of a kind lie together. A block whose slots are all free is
// kept as its size's spare (without its pages) so that a drill growing and shrinking at a block's edge does not
// map and unmap it each time, or kept whole for the next blocks of any size, a few dozen at most (a forked child
// gets none of them), or goes back to the system. Sizes above kLargestSlot, and every size in a sanitizer build (so its
// checks see each object), go to the global operator new.

#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define CRV_SLAB_POOLED 0
#endif
#endif
#if !defined(CRV_SLAB_POOLED) && (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__))
#define CRV_SLAB_POOLED 0
#endif
#ifndef CRV_SLAB_POOLED
#define CRV_SLAB_POOLED 1
#endif

namespace crv::slab {

// Large enough for a performer (with its shared count) and for a drill's list of set data up to 256 sets.
constexpr std::size_t kLargestSlot = 2048;
// False in a sanitizer build: every size goes to the global operator new.
constexpr bool kPooled = CRV_SLAB_POOLED;

// Memory for an object of the given size, aligned for any type up to 16 bytes; throws std::bad_alloc.
void* Allocate(std::size_t bytes);
// Gives back what Allocate(bytes) returned, with the same bytes.
void Free(void* p, std::size_t bytes) noexcept;

// While it lives, the thread that made it takes the never used rest of a block (or a few slots given back) at
// once and gives out its next objects from there, so threads making many objects side by side seldom wait for a
// size's lock nor fault pages of the same block. It keeps a few of the thread's frees of each size for the
// thread's next objects of that size; what it kept goes back when it ends. One at a time per thread (an inner
// one does nothing).
class ThreadCache {
public:
    ThreadCache();
    ~ThreadCache();
    ThreadCache(const ThreadCache&) = delete;
    ThreadCache& operator=(const ThreadCache&) = delete;

private:
    struct Cache* m_cache = nullptr;
};

struct Stats {
    std::size_t blocks = 0;
    std::size_t objects = 0;
    std::size_t kept = 0;
};
// The blocks held and the objects living in them, over every size, and the empty blocks kept whole.
Stats GetStats();
// Gives the empty blocks kept whole back to the system now.
void ReleaseKept();
// Registers the pool's fork handlers now, not at the first object: a fork's handlers registered after them run
// before them, so those may wait for threads that make objects.
void WatchForksNow();

// Fresh pages for bytes, starting at a multiple of alignment (a power of two, a multiple of the page size), as
// the blocks are made (a huge page's worth lies whole in one huge page); nullptr when the system has none.
// munmap gives them back.
void* MapAligned(std::size_t bytes, std::size_t alignment);

// An allocator for containers and allocate_shared whose elements are made one by one (map nodes, shared
// objects): single elements take slots, arrays the global operator new.
template <class T> class Allocator {
public:
    using value_type = T;
    Allocator() noexcept = default;
    template <class U> Allocator(const Allocator<U>&) noexcept { }

    T* allocate(std::size_t n)
    {
        if (n == 1)
            return static_cast<T*>(Allocate(sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n == 1)
            Free(p, sizeof(T));
        else
            ::operator delete(p);
    }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const Allocator<U>&) const noexcept { return false; }
};

// An allocator for containers that hold their elements in one array (a performer's list of set data): the whole
// array takes one slot, so arrays made one after another lie one after another; beyond kLargestSlot the global
// operator new.
template <class T> class ArrayAllocator {
public:
    using value_type = T;
    ArrayAllocator() noexcept = default;
    template <class U> ArrayAllocator(const ArrayAllocator<U>&) noexcept { }

    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const ArrayAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const ArrayAllocator<U>&) const noexcept { return false; }
};

} // namespace crv::slab

// Inside a class: its objects (and those of classes derived from it, by their own size) are made in the pool.
// Deleting through a base pointer needs a virtual destructor, as it does anyway. Placement new still works.
// clang-format off
#define CRV_SLAB_ALLOCATED                                                                                         \
    static void* operator new(std::size_t bytes) { return ::crv::slab::Allocate(bytes); }                        \
    static void operator delete(void* p, std::size_t bytes) noexcept { ::crv::slab::Free(p, bytes); }             \
    static void* operator new(std::size_t, void* where) noexcept { return where; }                               \
    static void operator delete(void*, void*) noexcept { }
// clang-format on
