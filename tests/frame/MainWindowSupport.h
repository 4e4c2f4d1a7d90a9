#pragma once
// The program's main window as the frame tests open and close it: the frame, the tool framework and the field
// view wired as start-up wires them, the window shown.

#include "app/Corvanta.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "support/GLTestWindow.h"
#include "support/TestEnvironment.h"
#include "timeline/PanelTimeline.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"

#include <wx/app.h>

namespace frametest {

// Until the toolkit has really shown the window (a window manager shows it late), the window has built what it
// builds after its first paint (menus, bars, panes), and its field view, if it has one, has its GL context and a
// usable size: a window manager maximises the window after it has shown it at a passing size (a couple of pixels,
// or the window's natural size), and the view's starting view waits for the size the window settles at.
inline bool WaitUntilOnScreen(DrillFrame* frame)
{
    const bool shown = crvtest::RunEventsUntil([frame] {
        GL_Window* view = frame->GetPanelMain() ? frame->GetPanelMain()->GetGLWindow() : nullptr;
        return frame->IsOnScreen() && frame->IsComplete() && (!view || view->HasContext()) && !frame->IsFieldFitHeld();
    });
    GL_Window* view = frame->GetPanelMain() ? frame->GetPanelMain()->GetGLWindow() : nullptr;
    return shown && (!view || crvtest::WaitUntilRealised(*view, wxSize(320, 200)));
}

// The wiring every main window needs before it is made: the frame's ports, the tool framework and the field
// view (withModels loads the 3D performers' models).
inline void WireMainWindow(bool withModels = true)
{
    crv::WireFrame();
    crv::RegisterToolFramework();
    crv::RegisterFieldView(withModels);
}

// Null when the window could not be made; withModels loads the 3D performers' models.
inline DrillFrame* OpenMainWindow(bool withModels = true)
{
    WireMainWindow(withModels);
    PanelTimeline::Register();
    Corvanta::PrepareProgramFolder(crvtest::BinaryDir());
    auto* frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
    if (frame)
        WaitUntilOnScreen(frame);
    return frame;
}

// Closes the window without asking about the drill, when it is still the program's frame.
inline void CloseMainWindow(DrillFrame* frame)
{
    if (frame && GetDrillFrame() == frame) {
        UndoSingleton::GetInstance().SetSaved(true);
        frame->Close(true);
    }
    wxTheApp->Yield();
}

} // namespace frametest
