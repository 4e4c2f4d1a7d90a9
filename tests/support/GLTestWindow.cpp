#include "support/GLTestWindow.h"

#include <GL/glu.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace crvtest {

bool WaitUntilMapped(wxWindow& window)
{
    // The toolkit's own answer, looked up in the loaded toolkit: its headers are not among the tests' paths.
    static const auto mapped = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    if (!mapped)
        return false;
    return RunEventsUntil([&window] { return mapped(window.GetHandle()) != 0; });
}

bool WaitUntilRealised(wxGLCanvas& canvas, wxSize atLeast)
{
    const bool realised = RunEventsUntil([&canvas, atLeast] {
        const wxSize size = canvas.GetClientSize();
        if (!canvas.IsShownOnScreen() || canvas.GetXWindow() == 0 || size.x < atLeast.x || size.y < atLeast.y)
            return false;
        // GL draws into the X window, which follows the canvas's size only once the toolkit has handed it on.
        // A window manager sizes the window before it maps it, and the field view sets its GL up once mapped.
        XWindowAttributes attributes;
        return XGetWindowAttributes(wxGetX11Display(), canvas.GetXWindow(), &attributes)
            && attributes.width == size.x && attributes.height == size.y && attributes.map_state == IsViewable;
    });
    wxTheApp->Yield(true);
    return realised;
}

GLTestWindow::GLTestWindow(int width, int height, const char* title, bool stencil)
    : m_width(width)
    , m_height(height)
{
    m_frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(width, height));
    wxGLAttributes attrs;
    attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(16);
    if (stencil)
        attrs.Stencil(8);
    attrs.EndList();
    m_canvas = new wxGLCanvas(m_frame, attrs, wxID_ANY, wxPoint(0, 0), wxSize(width, height));
    // The canvas fills the frame: asked by its inside, the frame gives the canvas the asked size whatever a
    // window manager puts around it, so a picture's layout never depends on the desktop.
    m_frame->SetClientSize(width, height);
    m_frame->Show();
    m_realised = WaitUntilRealised(*m_canvas, wxSize(width, height));
    m_context = new wxGLContext(m_canvas);
    MakeCurrent();
}

GLTestWindow::~GLTestWindow()
{
    delete m_context;
    m_frame->Destroy();
    wxTheApp->Yield();
}

bool GLTestWindow::MakeCurrent()
{
    if (!m_realised || !m_context || !m_canvas->SetCurrent(*m_context))
        return false;
    const wxSize size = m_canvas->GetClientSize();
    m_width = size.x;
    m_height = size.y;
    glViewport(0, 0, m_width, m_height);
    return true;
}

void GLTestWindow::SetOrtho(double left, double right, double bottom, double top)
{
    m_left = left;
    m_right = right;
    m_bottom = bottom;
    m_top = top;
}

void GLTestWindow::Project(const double* pickAt, double pickSize)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (pickAt) {
        GLint viewport[4] = { 0, 0, m_width, m_height };
        double winX = 0, winY = 0;
        ToWindow(pickAt[0], pickAt[1], winX, winY);
        gluPickMatrix(winX, winY, pickSize, pickSize, viewport);
    }
    glOrtho(m_left, m_right, m_bottom, m_top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLTestWindow::Clear(float r, float g, float b)
{
    glDisable(GL_DEPTH_TEST);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Project();
}

void GLTestWindow::ToWindow(double x, double y, double& winX, double& winY) const
{
    winX = (x - m_left) / (m_right - m_left) * m_width;
    winY = (y - m_bottom) / (m_top - m_bottom) * m_height;
}

std::array<int, 3> GLTestWindow::PixelAt(double x, double y, int dy)
{
    glFinish();
    double winX = 0, winY = 0;
    ToWindow(x, y, winX, winY);
    unsigned char rgba[4] = { 0, 0, 0, 0 };
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(winX), static_cast<GLint>(winY) + dy, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return { rgba[0], rgba[1], rgba[2] };
}

std::vector<GLTestWindow::Hit> GLTestWindow::Pick(
    double x, double y, const std::function<void()>& draw, double pickSize, int outerName)
{
    std::vector<GLuint> buffer(4096);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    const double at[2] = { x, y };
    Project(at, pickSize);
    if (outerName >= 0)
        glPushName(static_cast<GLuint>(outerName));
    draw();
    if (outerName >= 0)
        glPopName();
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<Hit> result;
    size_t k = 0;
    for (GLint h = 0; h < hits && k < buffer.size(); ++h) {
        const GLuint count = buffer[k];
        Hit hit;
        hit.minDepth = buffer[k + 1];
        hit.names.assign(buffer.begin() + k + 3, buffer.begin() + k + 3 + count);
        result.push_back(std::move(hit));
        k += 3 + count;
    }
    return result;
}

std::vector<GLuint> GLTestWindow::Nearest(const std::vector<Hit>& hits)
{
    const Hit* best = nullptr;
    for (const Hit& h : hits)
        if (!best || h.minDepth < best->minDepth)
            best = &h;
    return best ? best->names : std::vector<GLuint>();
}

} // namespace crvtest
