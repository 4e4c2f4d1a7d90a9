#pragma once
// Shared helpers of the field-view tests in a shown window: the window with its main panel, and the frame the
// view has just drawn.

#include "frame/PanelMain.h"
#include "support/GLTestWindow.h"
#include "view/GL_Window.h"

#include <GL/gl.h>
#include <cmath>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>

namespace viewtest {

struct FieldViewWindow {
    wxFrame* frame = nullptr;
    PanelMain* panel = nullptr;
    GL_Window* view = nullptr;
};

// The client size of the field view's window; the view fills it.
constexpr int kViewWidth = 840;
constexpr int kViewHeight = 640;

// Lets the event loop run until the view's window is on screen, realised (a GL context needs its drawable; a
// window manager shows the window late) and at least as large as asked, then once more.
inline void WaitUntilShown(GL_Window& view, wxSize atLeast = wxSize(1, 1))
{
    crvtest::WaitUntilRealised(view, atLeast);
}

// A shown top-level window whose main panel is initialised, its field view ready to draw.
inline FieldViewWindow OpenFieldView(const wxString& title)
{
    FieldViewWindow w;
    w.frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize);
    w.panel = new PanelMain(w.frame);
    w.frame->SetClientSize(kViewWidth, kViewHeight);
    w.frame->Show();
    WaitUntilShown(*w.panel->GetGLWindow(), wxSize(kViewWidth, kViewHeight));
    w.panel->Initialize();
    w.view = w.panel->GetGLWindow();
    return w;
}

// The frame the view has just drawn (its back buffer), top row first.
inline wxImage ReadFrame(GL_Window& view)
{
    view.SetCurrentContext();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    wxImage image(viewport[2], viewport[3]);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    return image.Mirror(false);
}

// A mouse event of the left button at a window point, dispatched by the toolkit to the handlers the view bound.
inline void SendMouse(GL_Window& view, wxEventType type, wxPoint at, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(&view);
    event.SetId(view.GetId());
    view.GetEventHandler()->ProcessEvent(event);
}

// A field point turned about a centre by an angle in degrees, counter-clockwise.
inline VECTOR2 Turned(VECTOR2 p, VECTOR2 centre, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const double x = p.x - centre.x, y = p.y - centre.y;
    return VECTOR2(static_cast<float>(centre.x + x * std::cos(a) - y * std::sin(a)),
        static_cast<float>(centre.y + x * std::sin(a) + y * std::cos(a)));
}

} // namespace viewtest
