#pragma once
// Lets the main window's event loop run for a while in a test: the music and the frame's idle work go on.

#include "support/TestEnvironment.h"

#include <cstdint>
#include <functional>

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

} // namespace frametest
