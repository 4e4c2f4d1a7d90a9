#include "view/GL_Window.h"

#include "field/Gui.h"
#include "field/Selection.h"
#include "forms/Form.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/GOFunction.h"
#include "model/Group.h"
#include "model/ObjectGroup.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "platform/gl/DriverWarmUp.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAPasteForms.h"
#include "undo/UndoSingleton.h"
#include "view/PriorityHitList.h"
#include "view/RasterFont.h"
#include "view/ViewGLContext.h"

#include <GL/glu.h>

#include <cmath>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/utils.h>

#include <stdexcept>
#include <vector>

namespace code = crv::code;

int GL_Window::pendingRedraws = 0;
GL_Window* GL_Window::s_current = nullptr;

namespace {

constexpr int kEdge = 7;
constexpr const char* kSelectionSquare = "DrawSelectionSquare";

ToolSingleton* Tools()
{
    return ToolSingleton::GetInstance();
}

// What a drag after a press that the tool took moves: the curve tool's points (0), the forms of the line,
// circle and follow-the-leader tools (203), else the tool's own items (800).
int DragNameForTool(int id)
{
    if (id == code::FORM_BEZIER_TOOL)
        return 0;
    return id == code::FORM_LINE_TOOL || id == code::FORM_CIRCLE_TOOL || id == code::FOLLOW_LEADER_TOOL
        ? code::PICK_FORMS
        : code::PICK_TOOL;
}

// The one GL context of every field view of the run. Textures, lists and buffers that outlive a window (the
// models', the equipment's) were made in it, so a window made later (a language switch makes a new main window)
// draws with them as the first did.
wxGLContext* g_sharedContext = nullptr;

// The context goes while the toolkit's display is still open, after the last window has gone.
class SharedContextModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        delete g_sharedContext;
        g_sharedContext = nullptr;
    }

private:
    wxDECLARE_DYNAMIC_CLASS(SharedContextModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(SharedContextModule, wxModule);

} // namespace

GL_Window::GL_Window(wxWindow* parent, const wxGLAttributes& attributes, wxWindowID id, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, attributes, id, pos, size, style, name)
{
    wxLogStatus("GL_Window::GL_Window");
    s_current = this;
    SetBackgroundColour(wxColour("DARK GREY"));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    performerList = &PerformerListSingleton::GetInstance();
    setList = &DrillSetListSingleton::GetInstance();
    gui = Gui::GetInstance();

    Bind(wxEVT_IDLE, &GL_Window::idle, this);
    Bind(wxEVT_LEAVE_WINDOW, &GL_Window::mouseLeave, this);
    Bind(wxEVT_ENTER_WINDOW, &GL_Window::mouseEnter, this);
    Bind(wxEVT_LEFT_DOWN, &GL_Window::leftMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &GL_Window::rightMouseDown, this);
    Bind(wxEVT_LEFT_UP, &GL_Window::mouseUp, this);
    Bind(wxEVT_RIGHT_UP, &GL_Window::mouseUp, this);
    Bind(wxEVT_MIDDLE_DOWN, &GL_Window::middleMouseDown, this);
    Bind(wxEVT_MIDDLE_UP, &GL_Window::mouseUp, this);
    Bind(wxEVT_MOTION, &GL_Window::mouseMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &GL_Window::mouseWheel, this);
    Bind(wxEVT_CHAR_HOOK, &GL_Window::charHook, this);
    Bind(wxEVT_KEY_UP, &GL_Window::keyUp, this);
    Bind(wxEVT_SIZE, &GL_Window::resize, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &GL_Window::captureLost, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_PAINT, &GL_Window::paint, this);
    Bind(wxEVT_CREATE, &GL_Window::prv_OnCreate, this);
    Bind(wxEVT_SHOW, &GL_Window::prv_OnShow, this);
}

GL_Window::~GL_Window()
{
    if (s_current == this)
        s_current = nullptr;
    if (HasCapture())
        ReleaseMouse();
    // The font's texture is this window's alone; the context stays for the next window.
    prv_MakeCurrent();
    rasterFont.reset();
    prv_LeaveContext();
}

void GL_Window::prv_LeaveContext()
{
    crv::gl::LeaveDrawable(GetXWindow());
    context = nullptr;
}

wxGLAttributes GL_Window::DefaultAttributes()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().MinRGBA(8, 8, 8, 8).DoubleBuffer().Depth(24).Stencil(8).EndList();
    return attributes;
}

PanelMain* GL_Window::prv_Panel() const
{
    return parentPanel;
}

void GL_Window::InitGL()
{
    parentPanel = dynamic_cast<PanelMain*>(GetParent());
    prv_MakeCurrent();
    rasterFont.reset();
    context = nullptr;
    glWanted = true;
    if (!prv_TryInitGL())
        wxLogStatus("GL_Window::InitGL the window is not shown yet: the GL set-up waits for it");
}

bool GL_Window::CanTakeContext() const
{
    // The toolkit marks a window shown before it has made its drawable (a window manager frames the window
    // first), and making a context current on a window without one fails.
    return IsShownOnScreen() && GetXWindow() != 0;
}

bool GL_Window::prv_TryInitGL()
{
    if (context)
        return true;
    // The first binding sizes the drawable's buffers in Mesa's software GLX, which sizes them again only after
    // a swap: bound while a window manager has yet to map the window at its size, or before the toolkit has
    // laid the window out, the first frame would be drawn into the placeholder's pixel or two and shown as a
    // black window. The size event or the expose that follows sets the view up.
    if (!glWanted || !CanTakeContext() || !crv::gl::WindowIsShownLaidOut(wxGetX11Display(), GetXWindow()))
        return false;
    // The default (legacy) context: it has every fixed-function call of OpenGL 1.4 that the view uses, and
    // Mesa's GLX refuses an explicit request for version 1.4 with an X error that ends the program. Every field
    // view has the same attributes, so the first view's context fits every later one.
    const bool made = g_sharedContext == nullptr;
    if (made) {
        // The driver's threads for the context are started by the program's warm-up, if it is still at it.
        crv::platform::EndGLDriverWarmUp();
        g_sharedContext = new wxGLContext(this);
    }
    if (!g_sharedContext->IsOK() || !SetCurrent(*g_sharedContext)) {
        if (!glFailureLogged)
            wxLogError("GL_Window::InitGL cannot create a GL context");
        glFailureLogged = true;
        if (made) {
            delete g_sharedContext;
            g_sharedContext = nullptr;
        }
        return false;
    }
    context = g_sharedContext;
    wxLogStatus("GL_Window::InitGL");
    prv_SetUpGL();
    if (parentPanel)
        parentPanel->FieldViewGLReady();
    return true;
}

void GL_Window::prv_SetUpGL()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glClearColor(0.2f, 0.2f, 0.3f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    rasterFont = std::make_unique<RasterFont>();
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat lightPosition[4] = { 0.0f, -6.0f, 12.0f, 0.0f };
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    const GLfloat ambient[4] = { 0.8f, 0.8f, 0.8f, 1.0f };
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    wxSizeEvent size(GetSize());
    resize(size);
}

bool GL_Window::prv_MakeCurrent()
{
    return context && CanTakeContext() && SetCurrent(*context);
}

void GL_Window::prv_OnCreate(wxWindowCreateEvent& event)
{
    event.Skip();
    if (event.GetWindow() == this)
        prv_TryInitGL();
}

void GL_Window::prv_OnShow(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown())
        prv_TryInitGL();
}

bool GL_Window::SetCurrentContext()
{
    if (!CanTakeContext()) {
        wxLogWarning("GL_Window::SetCurrentContext Cannot set hidden GLContext as current");
        return false;
    }
    return prv_TryInitGL() && SetCurrent(*context);
}

void GL_Window::ReleaseFieldFit()
{
    // Without a context the hold just ends: the GL set-up gives the camera its size as a first one.
    const wxSize physical = prv_MakeCurrent() ? GetClientSize() * GetContentScaleFactor() : wxSize();
    camera.ReleaseFit(physical.x, physical.y);
    Refresh(false);
}

void GL_Window::resize(wxSizeEvent&)
{
    if (!prv_TryInitGL() || !prv_MakeCurrent())
        return;
    const wxSize client = GetClientSize();
    camera.SetContentScale(GetContentScaleFactor());
    const wxSize physical = client * GetContentScaleFactor();
    camera.FitViewport(physical.x, physical.y);
    camera.ApplyProjection(false);
}

void GL_Window::idle(wxIdleEvent& event)
{
    if (glWanted && !context && prv_TryInitGL())
        Refresh(false);
    if (performerList->IsPlaying()) {
        if (PanelMain* panel = prv_Panel())
            panel->RefreshView();
        event.RequestMore();
    }
}

void GL_Window::paint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const unsigned long long before = frameNumber;
    display();
    paintedFrame = paintedFrame || frameNumber != before;
}

void GL_Window::prv_RedrawAfterFirstPaint()
{
    // The pointer leaves and keys come up while the window first comes up too (a window manager framing it, a
    // modal message taking the pointer): until a paint has drawn the first frame there are no hover marks to
    // take off, and a frame drawn here would only go ahead of that paint, so the paint is asked for instead.
    if (paintedFrame)
        display();
    else
        Refresh(false);
}

void GL_Window::mouseLeave(wxMouseEvent& event)
{
    pointer = wxPoint(-1, -1);
    prv_RedrawAfterFirstPaint();
    event.Skip();
}

void GL_Window::mouseEnter(wxMouseEvent& event)
{
    pointer = event.GetPosition();
    event.Skip();
}

void GL_Window::keyUp(wxKeyEvent& event)
{
    prv_RedrawAfterFirstPaint();
    event.Skip();
}

void GL_Window::captureLost(wxMouseCaptureLostEvent&)
{
    if (HasCapture())
        ReleaseMouse();
}

void GL_Window::DisplayModeChanged(int displayMode)
{
    Tools()->SetViewMode(displayMode);
}

void GL_Window::CentreOnField()
{
    prv_MakeCurrent();
    camera.SetLocationAndFocus(VECTOR3(0.0f, -15.0f, 15.0f), VECTOR3(0.0f, 0.0f, 0.0f));
    Refresh(false);
}

void GL_Window::PlaceCamera(float eyeX, float eyeY, float eyeZ, float focusX, float focusY, float focusZ)
{
    prv_MakeCurrent();
    camera.SetLocationAndFocus(VECTOR3(eyeX, eyeY, eyeZ), VECTOR3(focusX, focusY, focusZ));
    Refresh(false);
}

void GL_Window::NudgeCamera()
{
    camera.RotateAzimuth(1.0f);
    camera.Zoom(1.0f);
}

void GL_Window::SetViewMode(int mode)
{
    prv_MakeCurrent();
    camera.SetViewMode(mode);
}

void GL_Window::Zoom(float step)
{
    camera.Zoom(step);
    Refresh(false);
}

void GL_Window::ZoomAt(float step, int x, int y)
{
    camera.ZoomAt(step, static_cast<float>(x), static_cast<float>(y));
    Refresh(false);
}

void GL_Window::ResetPickState()
{
    dragName = -1;
    hoverName = -1;
}

void GL_Window::display()
{
    pendingRedraws = std::max(0, pendingRedraws - 1);
    prv_TryInitGL();
    PanelMain* panel = prv_Panel();
    if (!context || !panel || panel->GetDisplayMode() == code::VIEW_PRINT)
        return;
    if (!SetCurrentContext()) {
        wxLogWarning("GL_Window::display could not set GLContext as current");
        return;
    }
    ++frameNumber;
    const int viewMode = camera.GetViewMode();
    camera.ApplyProjection(false);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The colour buffer is cleared too: where the field model has no backdrop the window stays clean.
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    CameraFollowPerformer();
    glDisable(GL_DEPTH_TEST);
    if (viewMode != code::VIEW_3D_PREVIEW) {
        gui->DrawBackdrop(viewMode == code::VIEW_3D);
    }
    glEnable(GL_DEPTH_TEST);
    const bool drillLayers = viewMode != code::VIEW_2D_FIELD_ONLY && viewMode != code::VIEW_3D_PREVIEW;
    // Seen from above, the scenery is part of the ground the drill stands on: drawn before the drill, whose
    // performers beside the field (under the stands) then show above it. In 3D it stands in the scene.
    const bool sceneryFirst = drillLayers && viewMode != code::VIEW_3D;
    if (sceneryFirst) {
        gui->DrawScenery(code::RENDER_DRAW);
        glEnable(GL_DEPTH_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (drillLayers) {
        glDisable(GL_DEPTH_TEST);
        gui->GetSelection().Draw(code::RENDER_DRAW);
        glEnable(GL_DEPTH_TEST);
        performerList->DrawPerformerLabels(rasterFont.get());
        if (!performerList->IsPlaying()) {
            performerList->DrawHoverHighlights(code::RENDER_DRAW);
            performerList->DrawSelectionGroup(code::RENDER_DRAW);
            setList->DrawForms(code::RENDER_DRAW);
        }
        setList->DrawFormsOfCurrentSet(code::RENDER_DRAW);
        performerList->DrawPaths(code::RENDER_DRAW);
    }
    DrawToolOverlay(code::RENDER_DRAW);
    if (drillLayers) {
        prv_CallFrameCallbacks();
        if (!sceneryFirst)
            gui->DrawScenery(code::RENDER_DRAW);
    }
    DrawEdgeBars();
    SwapBuffers();
    // The first picture is shown: what it could not show is made now, before the rest of the window.
    gui->CreateLaterTextures();
}

void GL_Window::prv_CallFrameCallbacks()
{
    Groups& groups = performerList->GetGroups();
    const int count = groups.GetGroupMemberCount(PerformerListSingleton::kCallbackGroupName);
    if (count <= 0)
        return;
    Group* group = groups.GetGroupByName(PerformerListSingleton::kCallbackGroupName);
    if (!group)
        return;
    // A callback may change the group (playback ending): the members are taken first.
    std::vector<std::shared_ptr<GroupableObject>> members;
    for (int i = 0; i < count; ++i)
        members.push_back(group->GetAt(i));
    for (const auto& member : members)
        if (auto* function = dynamic_cast<GOFunction*>(member.get()))
            function->Invoke(*performerList, -1);
}

void GL_Window::CameraFollowPerformer()
{
    if (performerList->GetPerformerCount() == 0 || !performerList->IsFollowCam())
        return;
    auto performer = performerList->GetFollowedPerformer();
    if (!performer) {
        wxLogError("GL_Window::CameraFollowPerformer: Performer doesn't exist");
        return;
    }
    if (wxGetMouseState().LeftIsDown())
        return;
    VECTOR3 p = performer->GetCurrentPosition();
    p.y -= 0.25f;
    camera.SetFocus(p);
}

void GL_Window::DrawToolOverlay(int mode)
{
    if (Tools()->IsToolActive())
        Tools()->DrawTool(mode);
}

void GL_Window::DrawEdgeBars()
{
    const int mx = pointer.x;
    const int my = pointer.y;
    const wxSize scaled = GetClientSize() * GetContentScaleFactor();
    const int w = scaled.x;
    const int h = scaled.y;
    int rx = 0, ry = 0, bw = 0, bh = 0;
    if (my >= h - kEdge && my < h - 1 && mx > 1 && mx < w - 1) {
        bw = w, bh = kEdge;
    } else if (my > 1 && my <= kEdge && mx > 1 && mx < w - 1) {
        ry = h - kEdge, bw = w, bh = kEdge;
    } else if (my > 1 && my <= h - 1 && mx > 1 && mx <= kEdge) {
        bw = 8, bh = h;
    } else if (my > 1 && my <= h - 1 && mx >= w - kEdge && mx < w - 1) {
        rx = w - kEdge, bw = 8, bh = h;
    }
    if (bw <= 0 || bh <= 0)
        return;
    // Every bit set; rows are byte-aligned (unpack alignment 1, set by the raster font).
    const std::vector<GLubyte> bits(static_cast<size_t>((bw / 8 + 1) * bh), 0xFF);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, w, 0, h);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(0.0f, 0.0f, 0.8f, 0.5f);
    glRasterPos2i(rx, ry);
    glBitmap(bw, bh, 0, 0, 0, 0, bits.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

wxPoint GL_Window::FieldToScreen(const VECTOR3& p)
{
    prv_MakeCurrent();
    camera.ApplyProjection(false);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double wx = 0, wy = 0, wz = 0;
    gluProject(p.x, p.y, p.z, model, proj, viewport, &wx, &wy, &wz);
    const double scale = GetContentScaleFactor();
    return wxPoint(
        static_cast<int>(std::lround(wx / scale)), static_cast<int>(std::lround((viewport[3] - wy) / scale)));
}

VECTOR3 GL_Window::ScreenToField(int x, int y)
{
    prv_MakeCurrent();
    camera.ApplyProjection(false);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    double nx, ny, nz, fx, fy, fz;
    camera.UnProject(x, y, 0.0, nx, ny, nz);
    camera.UnProject(x, y, 0.99, fx, fy, fz);
    if (fz < nz) {
        const double t = nz / (nz - fz);
        return VECTOR3(static_cast<float>(nx - (nx - fx) * t), static_cast<float>(ny - (ny - fy) * t), 0.0f);
    }
    return VECTOR3(0.0f, 0.0f, 0.0f);
}

int GL_Window::PickRender(int x, int y)
{
    if (!context || !SetCurrentContext())
        return 0;
    const VECTOR2 p = camera.ToPhysical(static_cast<float>(x), static_cast<float>(y));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(p.x, viewport[3] - p.y, 5.0, 5.0, viewport);
    camera.ApplyProjection(true);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushName(code::PICK_TOOL);
    DrawToolOverlay(code::RENDER_PICK);
    if (camera.GetViewMode() != code::VIEW_3D_PREVIEW) {
        switch (Tools()->GetToolMode()) {
        case code::MODE_PERFORMER:
            glLoadName(code::PICK_PERFORMERS);
            performerList->DrawAllPerformers(code::RENDER_PICK, -2, -1);
            glLoadName(code::PICK_FORMS);
            setList->DrawForms(code::RENDER_PICK);
            break;
        case code::MODE_FORM:
            glLoadName(code::PICK_FORMS);
            setList->DrawForms(code::RENDER_PICK);
            break;
        case code::MODE_GROUP:
            glLoadName(code::PICK_GROUPS);
            performerList->DrawGroups(code::RENDER_PICK);
            [[fallthrough]];
        case code::MODE_PATH: {
            glLoadName(code::PICK_PERFORMERS);
            glPushName(0);
            int subset = 0;
            const int set = setList->GetCurrentSet(&subset);
            performerList->DrawPathHandles(code::RENDER_PICK, set, subset, true);
            glPopName();
            break;
        }
        default:
            break;
        }
    }
    glPopName();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return glRenderMode(GL_RENDER);
}

void GL_Window::prv_Pick(int x, int y, GLuint* buffer, int& hits)
{
    hits = 0;
    if (!context || !SetCurrentContext())
        return;
    glSelectBuffer(PICK_BUFFER_SIZE, buffer);
    hits = PickRender(x, y);
}

bool GL_Window::prv_EdgeToggle(int x, int y)
{
    const wxSize client = GetClientSize();
    const int w = client.x;
    const int h = client.y;
    int mask = 0;
    if (y >= h - kEdge)
        mask = DrillFrame::TOGGLE_TIMELINE;
    else if (y <= kEdge)
        mask = DrillFrame::TOGGLE_TOOLBARS;
    else if (x <= kEdge)
        mask = DrillFrame::TOGGLE_INFORMATION;
    else if (x >= w - kEdge)
        mask = DrillFrame::TOGGLE_ALL;
    if (mask == 0)
        return false;
    if (DrillFrame* frame = GetDrillFrame())
        frame->TogglePanes(mask);
    return true;
}

void GL_Window::leftMouseDown(wxMouseEvent& event)
{
    // Edge presses only toggle panes: no focus, capture, pick or tool click.
    if (prv_EdgeToggle(event.GetX(), event.GetY()))
        return;
    wxLogStatus("GL_Window::leftMouseDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    const VECTOR3 p = ScreenToField(event.GetX(), event.GetY());
    performerList->dragAnchor = p;
    performerList->dragPoint = p;
    ToolSingleton* tools = Tools();
    if (tools->ToolTakesFieldClicks() && tools->GetCurrentTool()) {
        VECTOR3 snapped = gui->SnapToGrid(performerList->dragAnchor);
        const bool consumed = tools->GetCurrentTool()->OnLeftDown(snapped);
        dragName = DragNameForTool(tools->GetToolId());
        if (consumed)
            return;
    }
    int hits = 0;
    prv_Pick(event.GetX(), event.GetY(), selectBuffer, hits);
    processHits(hits, selectBuffer);
}

void GL_Window::processHits(int hitCount, const GLuint* buffer)
{
    ToolSingleton* tools = Tools();
    bool handleEmptyClick = true;
    bool handleHits = true;
    if (tools->IsToolBusy()) {
        handleEmptyClick = false;
        // A busy tool receives only hits on its own items.
        handleHits = hitCount > 0 && buffer[0] > 0 && buffer[3] == code::PICK_TOOL;
    }
    dragName = -1;
    if (handleEmptyClick && hitCount == 0) {
        if (setList->HasSelectedForm())
            setList->DeSelectAllForms(std::string());
        const int mode = tools->GetToolMode();
        if (mode == code::MODE_PERFORMER) {
            performerList->SetPickedName(wxString());
            const wxMouseState state = wxGetMouseState();
            if (!state.ControlDown() && !state.ShiftDown())
                performerList->ClearSelection();
            if (state.ShiftDown())
                return;
            gui->GetSelection().Start(VECTOR2(performerList->dragPoint.x, performerList->dragPoint.y));
        } else if (mode == code::MODE_FORM) {
            tools->ClearSelection();
            Group* callbacks = performerList->GetGroups().GetGroupByName(PerformerListSingleton::kCallbackGroupName);
            if (!callbacks || !callbacks->Contains(kSelectionSquare))
                performerList->GetGroups().AddToObjectGroup(
                    std::make_shared<GOFunction>(&PerformerListSingleton::DrawSelectionSquare, kSelectionSquare),
                    PerformerListSingleton::kCallbackGroupName);
        }
    }
    if (handleHits && hitCount > 0) {
        try {
            const PriorityHitList list(hitCount, buffer, PICK_BUFFER_SIZE);
            const std::vector<unsigned int>& names = prv_DotOverSelectionHandle(list, list.GetHighestPriorityHit());
            if (names.empty())
                return;
            dragName = static_cast<int>(names[0]);
            const int rest = static_cast<int>(names.size()) - 1;
            const unsigned int* after = names.data() + 1;
            switch (dragName) {
            case code::PICK_TOOL:
                tools->SetSelection(rest, after);
                break;
            case code::PICK_FORMS:
                setList->ProcessMouseHits(rest, after);
                break;
            case code::PICK_PERFORMERS:
                performerList->ProcessMouseHits(rest, after);
                break;
            case code::PICK_GROUPS:
                // The groups tool takes these picks once it exists.
                break;
            default:
                break;
            }
        } catch (const std::out_of_range& error) {
            wxLogWarning("Can't get GL hit: %s", error.what());
        }
    }
    tools->UpdateToolDisplay();
}

const std::vector<unsigned int>& GL_Window::prv_DotOverSelectionHandle(
    const PriorityHitList& list, const std::vector<unsigned int>& winner) const
{
    const auto isSelectionHandle = [](const std::vector<unsigned int>& n) {
        return n.size() >= 2 && n[0] == code::PICK_PERFORMERS
            && (n[1] == code::PICK_ROTATE || n[1] == code::PICK_EXPAND);
    };
    if (!isSelectionHandle(winner))
        return winner;
    // The handles stand on the selection's corners and centre, where its performers often are: a press on a
    // performer's own dot moves the selection, the marble's ring around it takes the handle.
    for (const PriorityHit& hit : list.GetHits()) {
        const std::vector<unsigned int>& n = hit.names;
        if (n.size() >= 3 && n[0] == code::PICK_PERFORMERS && n[1] == code::PICK_PERFORMER
            && performerList->IsOnSelectedDot(n[2], performerList->dragAnchor))
            return n;
    }
    return winner;
}

void GL_Window::HoverHits(int hitCount, const GLuint* buffer)
{
    if (hoverName != -1) {
        if (hoverName == code::PICK_FORMS)
            setList->ClearHover();
        else if (hoverName == code::PICK_PERFORMERS)
            performerList->ClearHover();
        hoverName = -1;
    }
    if (hitCount == 0)
        return;
    if (hitCount > 0) {
        const int count = static_cast<int>(buffer[0]);
        if (count > 0 && count + 3 <= PICK_BUFFER_SIZE) {
            hoverName = static_cast<int>(buffer[3]);
            if (hoverName == code::PICK_FORMS)
                setList->HoverHits(count - 1, buffer + 4);
            else if (hoverName == code::PICK_PERFORMERS)
                performerList->HoverHits(count - 1, buffer + 4);
        }
    }
    Refresh(false);
}

void GL_Window::mouseMotion(wxMouseEvent& event)
{
    pointer = event.GetPosition();
    if (event.RightIsDown()) {
        if (event.AltDown())
            camera.Orbit(static_cast<float>(event.GetX()), static_cast<float>(event.GetY()));
        else
            camera.Pan(static_cast<float>(event.GetX()), static_cast<float>(event.GetY()));
        if (pendingRedraws < 1) {
            ++pendingRedraws;
            Refresh(false);
            Update();
        }
        return;
    }
    if (performerList->IsPlaying())
        return;
    const VECTOR3 p = ScreenToField(event.GetX(), event.GetY());
    const VECTOR3 previous = performerList->dragPoint;
    performerList->dragPoint = p;
    wxString depth;
    const wxString width = gui->GetHumanReadablePosition(performerList->dragPoint, depth, true);
    setList->SetMousePositionInfo(width, depth);
    ToolSingleton* tools = Tools();
    if (tools->IsToolBusy() && dragName != code::PICK_TOOL)
        return;
    if (!event.LeftIsDown() || wxGetKeyState(WXK_SHIFT)) {
        int hits = 0;
        prv_Pick(event.GetX(), event.GetY(), selectBuffer, hits);
        HoverHits(hits, selectBuffer);
        gui->GetSelection().Update(VECTOR2(p.x, p.y));
        Refresh(false);
        return;
    }
    switch (dragName) {
    case code::PICK_PERFORMERS:
        performerList->dragAnchor = previous;
        performerList->MouseInput(p.x, p.y);
        break;
    case code::PICK_FORMS:
        performerList->dragAnchor = previous;
        setList->DragForms(p.x, p.y);
        break;
    case code::PICK_TOOL:
        performerList->dragAnchor = previous;
        tools->OnMouseMotion(p.x, p.y);
        break;
    case -1:
        if (tools->GetToolMode() == code::MODE_PERFORMER) {
            gui->GetSelection().Update(VECTOR2(p.x, p.y));
            if ((tools->IsCurrentTool(code::GROUPS_TOOL) || tools->IsCurrentTool(code::ORDERING_TOOL))
                && tools->GetCurrentTool())
                tools->GetCurrentTool()->UpdateToolDisplay();
        } else if (tools->GetToolMode() == code::MODE_FORM) {
            setList->SelectFormsInRect(performerList->dragPoint, performerList->dragAnchor);
        }
        break;
    default:
        break;
    }
    // Asked of the next paint, not drawn here: the motions that arrive before it share one frame, which shows
    // the last of them.
    Refresh(false);
}

void GL_Window::prv_EndRubberBand()
{
    Selection& band = gui->GetSelection();
    const bool banded = band.IsActive();
    band.End(VECTOR2(0.0f, 0.0f));
    // The rotate and scale handles go around what the band took, as after a click, not where the last pick or
    // drag left them. A click that started no band keeps them, and a pivot the designer moved.
    if (banded)
        performerList->UpdateSelectionWidgets(true, true);
    Groups& groups = performerList->GetGroups();
    if (Group* callbacks = groups.GetGroupByName(PerformerListSingleton::kCallbackGroupName);
        callbacks && callbacks->Contains(kSelectionSquare))
        groups.RemoveFromGroup(PerformerListSingleton::kCallbackGroupName, kSelectionSquare);
}

void GL_Window::mouseUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    const VECTOR3 p = ScreenToField(event.GetX(), event.GetY());
    const bool left = event.GetButton() == wxMOUSE_BTN_LEFT;
    if (left && dragName == -1)
        prv_EndRubberBand();
    performerList->dragAnchor = p;
    DrillSet* set = setList->FindDrillSet(-1);
    if (!set) {
        wxLogError("GL_Window::mouseUp drillSet does not exist: %i(-1)", setList->GetCurrentSet());
        return;
    }
    if (left && set->HasFormWithDotRange()) {
        auto formObject = set->GetFormWithDotRange();
        auto* form = dynamic_cast<crv::FormLinkBase*>(formObject.get());
        PerformerGroup* selection = performerList->GetSelectionGroup(false);
        if (form && selection && !selection->IsEmpty()) {
            // The form goes back to its resting look before undo keeps it; the picked dots stay for the drop.
            form->ClearDotRange();
            UAMovePerformer* move = nullptr;
            UndoSingleton& undo = UndoSingleton::GetInstance();
            if (undo.GetUndoCount() == 0)
                wxLogError("GL_Window::mouseUp undo list is empty");
            else if (UndoAction* last = undo.GetUndoAt(undo.GetUndoCount() - 1); !last)
                wxLogError("GL_Window::mouseUp Last undo is NULL");
            else
                move = dynamic_cast<UAMovePerformer*>(last);
            if (move)
                move->SetFormSnapshot(std::dynamic_pointer_cast<Form>(formObject));
            form->InsertGroup(selection);
            if (selection->GetCount() > 1)
                form->Select(true);
            if (move)
                move->SetNewDotData(*selection);
        }
    }
    // Only the left release ends a drag: a later right or middle release must not end it a second time.
    if (left) {
        if (dragName == code::PICK_PERFORMERS)
            performerList->EndDrag();
        else if (dragName == code::PICK_FORMS)
            setList->EndFormDrag();
        else if (dragName == code::PICK_TOOL && Tools()->GetCurrentTool())
            Tools()->GetCurrentTool()->OnLeftUp(p);
    }
    setList->SetSelectionInfo(wxString::Format("%s%d", _("# Selected: "), performerList->GetSelectionCount()));
    setList->UpdateTimeline();
    Tools()->UpdateToolDisplay();
    display();
}

void GL_Window::rightMouseDown(wxMouseEvent& event)
{
    wxLogStatus("GL_Window::rightMouseDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    camera.SetLastMouse(static_cast<float>(event.GetX()), static_cast<float>(event.GetY()));
}

void GL_Window::middleMouseDown(wxMouseEvent& event)
{
    wxLogStatus("GL_Window::middleMouseDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    camera.SetLastMouse(static_cast<float>(event.GetX()), static_cast<float>(event.GetY()));
}

void GL_Window::mouseWheel(wxMouseEvent& event)
{
    const int delta = event.GetWheelDelta() != 0 ? event.GetWheelDelta() : 120;
    float step = static_cast<float>(event.GetWheelRotation()) / static_cast<float>(delta) / 2.0f;
    if (!event.ControlDown())
        step *= 4.0f;
    ZoomAt(step, event.GetX(), event.GetY());
}

void GL_Window::charHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    ToolSingleton* tools = Tools();
    if (key == WXK_DELETE || key == WXK_BACK) {
        // A tool that refuses to close may still hold what would be deleted: then nothing is deleted.
        const bool closed
            = tools->SetTool(code::WELCOME_TOOL) || !tools->IsToolActive() || tools->GetToolId() == code::WELCOME_TOOL;
        if (!closed) {
            Refresh(false);
            return;
        }
        if (tools->GetToolMode() == code::MODE_FORM) {
            ResetPickState();
            UAPasteForms::RecordDeletionOfSelectedForms();
            setList->DeleteSelectedForms();
        } else if (tools->GetToolMode() == code::MODE_PERFORMER) {
            // The frame's Delete accelerator deletes the performers; Backspace is this view's own.
            if (key == WXK_DELETE)
                event.Skip();
            else if (DrillFrame* frame = GetDrillFrame())
                frame->DeleteSelectedPerformers();
        }
    } else if (key == WXK_SPACE && !event.HasAnyModifiers()) {
        // Ctrl+Space is the frame's own shortcut, passed on to it.
        if (performerList->IsPlaying())
            performerList->StopPlayback();
        else
            performerList->StartPlayback();
    } else {
        event.Skip();
    }
    Refresh(false);
}
