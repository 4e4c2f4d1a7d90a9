#pragma once
// Saves the whole screen as <CORVANTA_SCREENSHOT_DIR>/<name>.png when that variable is set (screenshots for a
// person to look at; no test depends on them). settle runs first, to let the windows paint.

#include <wx/string.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace crvtest {

inline void SaveScreenshot(const std::string& name, const std::function<void()>& settle = {})
{
    const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR");
    if (!dir)
        return;
    if (settle)
        settle();
    wxString display;
    wxGetEnv("DISPLAY", &display);
    wxExecute(wxString::Format("import -display %s -window root %s/%s.png", display, dir, name), wxEXEC_SYNC);
}

} // namespace crvtest
