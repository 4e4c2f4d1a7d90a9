// The smallest program of the same kind as ours: a wx GTK frame, maximised as ours is, holding one OpenGL canvas
// that clears and swaps once when first painted. The start-up ratio bench times it from exec to that swap, so
// the program's own start-up is judged against what the toolkit and GL cost by themselves. It closes itself
// after the first paint.

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <GL/gl.h>

#include <memory>

namespace {

wxGLAttributes CanvasAttributes()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().MinRGBA(8, 8, 8, 8).DoubleBuffer().Depth(24).Stencil(8).EndList();
    return attributes;
}

class Canvas : public wxGLCanvas {
public:
    explicit Canvas(wxWindow* parent)
        : wxGLCanvas(parent, CanvasAttributes())
    {
        Bind(wxEVT_PAINT, &Canvas::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        if (!m_context)
            m_context = std::make_unique<wxGLContext>(this);
        SetCurrent(*m_context);
        const wxSize size = GetClientSize() * GetContentScaleFactor();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.2f, 0.45f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SwapBuffers();
        if (!m_closing) {
            m_closing = true;
            CallAfter([this] { GetParent()->Close(true); });
        }
    }

    std::unique_ptr<wxGLContext> m_context;
    bool m_closing = false;
};

class MinimalApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal GL window", wxPoint(0, 0), wxSize(980, 750));
        new Canvas(frame);
        frame->Maximize();
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(MinimalApp);
