#pragma once
// Lets the main window's event loop run for a while in a test: the music and the frame's idle work go on.

#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdint>
#include <functional>

namespace frametest {

inline int64_t Now()
{
    return wxGetUTCTimeMillis().GetValue();
}

// Lets the window run for ms, or until done answers true; returns whether done did.
inline bool RunUntil(int64_t ms, const std::function<bool()>& done = {})
{
    const int64_t start = Now();
    while (Now() - start < ms) {
        if (done && done())
            return true;
        wxTheApp->Yield();
        wxMilliSleep(2);
    }
    return done && done();
}

} // namespace frametest
