#pragma once
// The program's main window for a benchmark, as start-up makes it: a home of its own for the settings and the
// product folder, wx started, every port wired, the generated assets beside the program. Null without a display
// or when the window cannot be made.

#include "app/Corvanta.h"
#include "frame/DrillFrame.h"
#include "wiring/WirePorts.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchsupport {

// programName must outlive the toolkit (a string literal). The window builds its menus, bars and panes after its
// first paint; complete builds them at once, so the benchmark works on the whole window.
inline DrillFrame* OpenMainWindow(char* programName, bool complete = true)
{
    if (!std::getenv("DISPLAY"))
        return nullptr;
    std::string home = (std::filesystem::temp_directory_path() / "corvanta-bench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return nullptr;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    // A user's start reads the plugin list GStreamer keeps in their cache folder; in a throwaway home every start
    // would scan all plugins first. One list in the temporary folder serves every run after the first.
    const std::string registry = (std::filesystem::temp_directory_path() / "corvanta-bench-gstreamer.bin").string();
    setenv("GST_REGISTRY", registry.c_str(), 0);
    wxLog::EnableLogging(false);
    wxFileName dir(wxStandardPaths::Get().GetExecutablePath());
    dir.RemoveLastDir();
    wxApp::SetInstance(new wxApp);
    static int argc = 1;
    static char* argv[] = { programName, nullptr };
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return nullptr;
    crv::WirePorts();
    Corvanta::PrepareProgramFolder(dir.GetPath());
    auto* frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
    if (frame && complete)
        frame->CompleteWindow();
    return frame;
}

// Lets the toolkit run until the window is on the screen (a window manager maps it some events later), for at most
// a hundred rounds.
inline void WaitUntilShown(wxWindow* window)
{
    for (int i = 0; window && i < 100 && !window->IsShownOnScreen(); ++i)
        wxTheApp->Yield();
}

} // namespace benchsupport
