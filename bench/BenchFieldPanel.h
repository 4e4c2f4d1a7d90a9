#pragma once
// The GL benches' window: the toolkit started as the program starts it, and one shown frame holding the main view
// panel, with the field view and the performers' motions registered as the program wires them.

#include "frame/PanelMain.h"
#include "motion/MotionRegistration.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <cstdlib>

namespace benchgl {

// Opens the frame (name: the program name the toolkit is given, kept for the process); nullptr without a display
// or when the toolkit does not start. The panel is initialised; its view may still have no GL context.
inline PanelMain* OpenFieldPanel(char* name, wxFrame*& frame)
{
    if (!std::getenv("DISPLAY"))
        return nullptr;
    wxLog::EnableLogging(false);
    // The generated data/ and bitmaps/ folders sit beside the program, one level above the benchmarks.
    wxFileName dir(wxStandardPaths::Get().GetExecutablePath());
    dir.RemoveLastDir();
    wxSetWorkingDirectory(dir.GetPath());
    wxApp::SetInstance(new wxApp);
    static int argc = 1;
    static char* argv[] = { name, nullptr };
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return nullptr;
    crv::RegisterFieldView();
    // Without the performers' motions, moving performers would slide in the rest pose.
    crv::RegisterMotionExtensions();
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
    auto* panel = new PanelMain(frame);
    frame->Show();
    for (int i = 0; i < 100 && !panel->GetGLWindow()->IsShownOnScreen(); ++i)
        wxTheApp->Yield();
    panel->Initialize();
    return panel;
}

} // namespace benchgl
