#pragma once
// The OpenGL view of the field in 2D and 3D: draws one frame in a fixed order of layers, turns mouse points into
// field points, picks what lies under the cursor and hands presses, drags and releases to the model and the
// current tool.

#include "foundation/VECTOR3.h"
#include "frame/PanelMain.h"
#include "view/Camera.h"

#include <GL/gl.h>
#include <wx/glcanvas.h>

#include <memory>
#include <vector>

class DrillSetListSingleton;
class Gui;
class PerformerListSingleton;
class PriorityHitList;
class RasterFont;
class ToolSingleton;

class GL_Window : public wxGLCanvas, public PanelMainFieldView {
public:
    enum { PICK_BUFFER_SIZE = 512 };

    GL_Window(wxWindow* parent, const wxGLAttributes& attributes, wxWindowID id, const wxPoint& pos, const wxSize& size,
        long style, const wxString& name);
    ~GL_Window() override;

    // The display attributes the main view panel asks for: RGBA 8 bits each, double buffer, 24-bit depth and an
    // 8-bit stencil (with which overlapping labels colour a pixel once).
    static wxGLAttributes DefaultAttributes();

    // Asks for the GL set-up; it happens at once when the toolkit has realised and shown the window, else on the
    // first of its realise, show, size, paint or idle events that finds it so.
    void InitGL() override;
    bool SetCurrentContext();
    void display();
    void CameraFollowPerformer();
    void DrawToolOverlay(int mode);
    void DrawEdgeBars();
    void SetViewMode(int mode) override;
    void Zoom(float step) override;
    // The wheel's zoom: the field point under the pointer stays where it is.
    void ZoomAt(float step, int x, int y);
    void ResetPickState() override;
    void SetDragName(int name) { dragName = name; }
    int GetDragName() const { return dragName; }
    int GetHoverName() const { return hoverName; }

    // Counts the frames drawn: everything drawn in one frame shows one moment.
    unsigned long long GetFrameNumber() const { return frameNumber; }
    Camera& GetCamera() { return camera; }
    RasterFont* GetRasterFont() const { return rasterFont.get(); }
    bool HasContext() const { return context != nullptr; }
    // The toolkit has made the window's drawable and shows it: a context can be made current on it.
    bool CanTakeContext() const;

    // The field point on the ground plane under a window point (logical pixels, origin top left).
    VECTOR3 ScreenToField(int x, int y);
    // The window point (logical pixels, origin top left) where a field point is drawn: ScreenToField's inverse.
    wxPoint FieldToScreen(const VECTOR3& p);
    // Draws the pickable layers around the point into the current selection buffer; the number of hit records.
    int PickRender(int x, int y);
    void processHits(int hitCount, const GLuint* buffer);
    void HoverHits(int hitCount, const GLuint* buffer);

    // The field view of the program (the last one made), or null; the views port's camera, keyboard and label
    // slots reach the camera and the font through it.
    static GL_Window* GetCurrent() { return s_current; }

    // Repaints that camera drags asked for and that no frame has served yet.
    static int pendingRedraws;

    // PanelMainFieldView.
    wxWindow* GetViewWindow() override { return this; }
    GL_Window* GetGLWindow() override { return this; }
    void DisplayModeChanged(int displayMode) override;
    void CentreOnField() override;
    void PlaceCamera(float eyeX, float eyeY, float eyeZ, float focusX, float focusY, float focusZ) override;
    void NudgeCamera() override;
    void HoldFieldFit() override { camera.HoldFit(); }
    void ReleaseFieldFit() override;

    // Event handlers (public so tests can drive them with synthetic events).
    void idle(wxIdleEvent& event);
    void leftMouseDown(wxMouseEvent& event);
    void rightMouseDown(wxMouseEvent& event);
    void middleMouseDown(wxMouseEvent& event);
    void mouseUp(wxMouseEvent& event);
    void mouseMotion(wxMouseEvent& event);
    void mouseWheel(wxMouseEvent& event);
    void mouseLeave(wxMouseEvent& event);
    void mouseEnter(wxMouseEvent& event);
    void charHook(wxKeyEvent& event);
    void keyUp(wxKeyEvent& event);
    void resize(wxSizeEvent& event);
    void captureLost(wxMouseCaptureLostEvent& event);
    void paint(wxPaintEvent& event);

private:
    // The GL set-up once InitGL asked for it and the window can take a context; whether the view has one.
    bool prv_TryInitGL();
    void prv_SetUpGL();
    // Makes the context current when there is one and the window can take it, quietly otherwise.
    bool prv_MakeCurrent();
    void prv_OnCreate(wxWindowCreateEvent& event);
    void prv_OnShow(wxShowEvent& event);
    PanelMain* prv_Panel() const;
    void prv_CallFrameCallbacks();
    // Draws a frame at once once a paint has drawn one; until then asks for a paint.
    void prv_RedrawAfterFirstPaint();
    // Leaves no context current on this window's drawable, which goes with the window.
    void prv_LeaveContext();
    unsigned long long frameNumber = 0;
    // A paint has drawn a frame: the view shows a picture of its own.
    bool paintedFrame = false;
    void prv_EndRubberBand();
    // The hit a press acts on: the winner, unless it is a selection handle over a selected performer's dot.
    const std::vector<unsigned int>& prv_DotOverSelectionHandle(
        const PriorityHitList& list, const std::vector<unsigned int>& winner) const;
    bool prv_EdgeToggle(int x, int y);
    void prv_Pick(int x, int y, GLuint* buffer, int& hits);

    Gui* gui = nullptr;
    Camera camera;
    PanelMain* parentPanel = nullptr;
    PerformerListSingleton* performerList = nullptr;
    DrillSetListSingleton* setList = nullptr;
    // The run's one context, shared by every field view, once this window has made it current.
    wxGLContext* context = nullptr;
    std::unique_ptr<RasterFont> rasterFont;
    int dragName = -1;
    int hoverName = -1;
    // Where the pointer was last seen over the view (logical pixels), from its own mouse events; (-1, -1) once it
    // left. Asking the display server each frame costs round trips a loaded machine makes long.
    wxPoint pointer { -1, -1 };
    bool glWanted = false; // InitGL asked for the set-up
    bool glFailureLogged = false; // a context could not be made: said once, tried again on later events
    GLuint selectBuffer[PICK_BUFFER_SIZE] = {};

    static GL_Window* s_current;
};
