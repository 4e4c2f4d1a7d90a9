#pragma once
// A shown frame with an OpenGL canvas for drawing tests under Xvfb: an orthographic window onto field
// coordinates, pixel read-back from the back buffer and picking through the GL selection buffer.

#include "support/TestEnvironment.h"

#include <GL/gl.h>
#include <array>
#include <functional>
#include <vector>
#include <wx/gdicmn.h>

class wxFrame;
class wxWindow;
class wxGLCanvas;
class wxGLContext;

namespace crvtest {

// Until the toolkit has mapped the window (and so its parents): a window manager maps a new top-level window
// late, and capturing the mouse needs the window mapped.
bool WaitUntilMapped(wxWindow& window);
// Until the toolkit has made the canvas's drawable, so that a GL context can be made current on it, and both
// canvas and drawable are at least as large as asked (a window manager may first give the window a passing size),
// and the X server shows it.
bool WaitUntilRealised(wxGLCanvas& canvas, wxSize atLeast);

class GLTestWindow {
public:
    struct Hit {
        GLuint minDepth = 0;
        std::vector<GLuint> names;
    };

    // A canvas of exactly width x height; with stencil, it has an 8-bit stencil buffer too.
    GLTestWindow(int width, int height, const char* title = "gl test", bool stencil = false);
    ~GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    // Makes the context current and sets the viewport to the whole canvas; false when GL is not to be had (the
    // window never got its drawable at the asked size).
    bool MakeCurrent();
    wxGLCanvas* GetCanvas() const { return m_canvas; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The field rectangle the canvas shows.
    void SetOrtho(double left, double right, double bottom, double top);
    // Loads the orthographic projection (narrowed to a pick square around a field point when one is given) and an
    // identity model-view matrix.
    void Project(const double* pickAt = nullptr, double pickSize = 5.0);
    // Clears colour and depth to the colour and projects; depth testing off.
    void Clear(float r, float g, float b);
    // Window pixel of a field point.
    void ToWindow(double x, double y, double& winX, double& winY) const;
    // RGB of the back buffer at a field point (dy pixels above it).
    std::array<int, 3> PixelAt(double x, double y, int dy = 0);
    // Every hit when drawing in selection mode around a field point; with outerName >= 0 that name is pushed
    // first, as a caller's own level would be.
    std::vector<Hit> Pick(
        double x, double y, const std::function<void()>& draw, double pickSize = 5.0, int outerName = -1);
    // The names of the hit nearest the viewer, or none.
    static std::vector<GLuint> Nearest(const std::vector<Hit>& hits);

private:
    wxFrame* m_frame = nullptr;
    wxGLCanvas* m_canvas = nullptr;
    wxGLContext* m_context = nullptr;
    bool m_realised = false;
    int m_width = 0;
    int m_height = 0;
    double m_left = -1, m_right = 1, m_bottom = -1, m_top = 1;
};

} // namespace crvtest
