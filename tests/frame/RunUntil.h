#pragma once
// Lets the main window's event loop run for a while in a test: the music and the frame's idle work go on.

#include "support/TestEnvironment.h"

#include <cstdint>
#include <functional>

#include <wx/app.h>
#include <wx/time.h>

namespace frametest {

inline int64_t Now()
{
    return wxGetUTCTimeMillis().GetValue();
}

// Lets the window run for ms, or until done answers true; returns whether done did.
inline bool RunUntil(int64_t ms, const std::function<bool()>& done = {})
{
    if (!done) {
        crvtest::RunEventsUntil([] { return false; }, static_cast<int>(ms));
        return false;
    }
    return crvtest::RunEventsUntil(done, static_cast<int>(ms));
}

// Runs the event loop until everything queued so far has been handled: a marker queued now runs after it. A check
// that nothing more happens (a dropped start, a stale event) comes after this instead of after a fixed time.
inline bool HandleQueuedEvents()
{
    bool reached = false;
    wxTheApp->CallAfter([&reached] { reached = true; });
    return crvtest::RunEventsUntil([&reached] { return reached; });
}

} // namespace frametest
