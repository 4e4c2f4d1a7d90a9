#pragma once
// Until its first frame the GUI thread grows the heap by tens of megabytes (pictures, textures, the GL driver's
// own copies), and the kernel stops it at each new page to map it: thousands of faults, a fifth of its time. The
// warm-up takes that much heap at once and has a worker map it ahead, so the GUI thread finds its pages ready.
// Mapping ahead never changes what a page holds, so the heap may be used meanwhile.

#include <cstddef>
#include <future>
#include <utility>

namespace crv::misc {

class HeapWarmUp {
public:
    // The heap the GUI thread takes between the toolkit's start and the first frame, with some to spare.
    static constexpr std::size_t kStartUpBytes = 48u << 20;

    // Grows the heap by bytes and has a kept thread map those pages. Called after the toolkit has started: it
    // forks a helper while it starts, and a fork makes every page mapped before it fault again once written.
    // Does nothing under another allocator (a sanitizer's).
    static void Start(std::size_t bytes = kStartUpBytes);
    // Waits for the worker, before anything may give heap back (a trim): the range must stay mapped while it works.
    // Then gives back the pages the start-up did not take. Once the first frame is shown.
    static void End();
    // Only waits for the worker.
    static void Wait();

    // The pages the last Start gave the worker (empty when none), for a test to look at.
    static std::pair<const char*, const char*> LastRange();
};

} // namespace crv::misc
