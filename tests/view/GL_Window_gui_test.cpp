// The field view in a real shown window: a drill of 3 sets and 20 performers on a line form, driven by synthetic
// mouse events through the view's own handlers. Assertions are on the model, plus pixel checks that the field
// and the performers are drawn. With CORVANTA_SCREENSHOT_DIR set, the 2D and 3D frames are saved as PNG files.

#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "forms/FormLine.h"
#include "foundation/Codes.h"
#include "frame/PanelMain.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"
#include "view/FieldViewTestSupport.h"
#include "view/GL_Window.h"
#include "view/RasterFont.h"
#include "view/ViewTestSupport.h"

#include <GL/glu.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPerformers = 20;

// Closes a window holding the field view and leaves the drill, the undo history and the view's registration as a
// fresh test needs them.
void CloseFieldViewWindow(wxFrame* frame)
{
    frame->Destroy();
    wxTheApp->Yield();
    UndoSingleton::GetInstance().Clear();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    // The field model's selection shapes keep the list they were made with; a fresh model needs a fresh one.
    Gui::DestroyInstance();
    crv::UnregisterFieldView();
}

class FieldViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewtest::UseInstalledAssets();
        // The skinned models only for pictures: the model registry is one per process and other tests build
        // their own.
        crv::RegisterFieldView(std::getenv("CORVANTA_SCREENSHOT_DIR") != nullptr);
        const viewtest::FieldViewWindow window = viewtest::OpenFieldView("field view");
        frame = window.frame;
        panel = window.panel;
        view = window.view;
        ASSERT_TRUE(view->HasContext());
        BuildDrill();
        // As the program does after start-up: the field centred in the window.
        view->CentreOnField();
    }

    void TearDown() override { CloseFieldViewWindow(frame); }

    // Three sets; performers "1" ... "20" on a line across the 50 in set 1, marching 2 units upfield by set 2.
    void BuildDrill()
    {
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.AddNewSet(8, -1, false, true);
        sets.AddNewSet(8, -1, false, true);
        auto& list = PerformerListSingleton::GetInstance();
        PerformerGroup all("ALL");
        for (int i = 0; i < kPerformers; ++i) {
            auto p = list.AddPerformer(-4.75f + 0.5f * i, 0.0f);
            p->SetColour(VECTOR4(0.9f, 0.1f, 0.1f, 1.0f));
            for (int set = 2; set <= 3; ++set)
                p->SetPosition(VECTOR3(-4.75f + 0.5f * i, 2.0f, 0.0f), set, 0);
            all.Insert(p);
        }
        auto line = std::make_shared<FormLine>();
        line->SetPoint(VECTOR2(-4.75f, 0.0f), 0);
        line->SetPoint(VECTOR2(4.75f, 0.0f), 1);
        line->SetComplete(true);
        ASSERT_TRUE(sets.GetDrillSetAt(1)->AddForm(line, 1, false));
        // Completing selects the line; as a loaded drill's forms, it rests unselected, so taking the performers
        // does not open the line tool (which would switch to form mode).
        line->SetInactiveState();
        line->InsertGroup(&all);
        sets.SetCurrentSetAndCount(1, 0);
        form = line;
    }

    // The window point (logical pixels, origin top left) of a field point on the ground.
    wxPoint ToWindow(const VECTOR3& p)
    {
        EXPECT_TRUE(view->SetCurrentContext());
        return view->FieldToScreen(p);
    }

    static wxMouseEvent Mouse(wxEventType type, wxPoint at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        return event;
    }

    void Press(wxPoint at)
    {
        auto e = Mouse(wxEVT_LEFT_DOWN, at, true);
        view->leftMouseDown(e);
    }
    void DragTo(wxPoint at)
    {
        auto e = Mouse(wxEVT_MOTION, at, true);
        view->mouseMotion(e);
    }
    void Release(wxPoint at)
    {
        auto e = Mouse(wxEVT_LEFT_UP, at, false);
        view->mouseUp(e);
    }

    // RGB of the frame just shown at a window point.
    std::array<int, 3> PixelAt(wxPoint at)
    {
        view->SetCurrentContext();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLubyte rgb[3] = { 0, 0, 0 };
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(at.x, viewport[3] - 1 - at.y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return { rgb[0], rgb[1], rgb[2] };
    }

    void Screenshot(const char* name)
    {
        const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR");
        if (!dir)
            return;
        viewtest::ReadFrame(*view).SaveFile(wxString(dir) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
    }

    std::shared_ptr<Performer> P(int n)
    {
        return PerformerListSingleton::GetInstance().FindPerformer(std::to_string(n));
    }

    wxFrame* frame = nullptr;
    PanelMain* panel = nullptr;
    GL_Window* view = nullptr;
    std::shared_ptr<FormLine> form;
};

bool Near(const VECTOR3& a, const VECTOR3& b, float eps = 1e-3f)
{
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps;
}

TEST_F(FieldViewFixture, StartsIn2DWithTheFieldAndPerformersDrawn)
{
    EXPECT_EQ(panel->GetDisplayMode(), 702);
    EXPECT_EQ(view->GetCamera().GetViewMode(), 702);
    ASSERT_NE(view->GetRasterFont(), nullptr);
    view->display();
    Screenshot("field_2d");
    const auto ground = PixelAt(ToWindow(VECTOR3(3.1f, -3.3f, 0.0f)));
    // Not the clear colour (0.2, 0.2, 0.3): the field covers the window, green stronger than blue.
    EXPECT_FALSE(ground[0] == 51 && ground[1] == 51 && ground[2] == 77) << "only the clear colour";
    EXPECT_GT(ground[1], ground[2]) << ground[0] << "," << ground[1] << "," << ground[2];
    const auto performer = PixelAt(ToWindow(P(10)->GetCurrentPosition()));
    EXPECT_GT(performer[0], 150) << "a red performer dot";
    EXPECT_LT(performer[1], 100);
}

TEST_F(FieldViewFixture, ScreenToFieldInvertsTheProjectionIn2DAnd3D)
{
    for (int mode : { 702, 701 }) {
        panel->ChangeDisplayMode(mode);
        for (const VECTOR3& p : { VECTOR3(0, 0, 0), VECTOR3(3.5f, -2.0f, 0), VECTOR3(-6.0f, 4.0f, 0) }) {
            const VECTOR3 back = view->ScreenToField(ToWindow(p).x, ToWindow(p).y);
            EXPECT_TRUE(Near(back, p, mode == 701 ? 0.05f : 0.03f))
                << mode << ": " << p.x << "," << p.y << " -> " << back.x << "," << back.y;
        }
    }
}

namespace {

using Rgb = std::array<int, 3>;

bool IsRed(const Rgb& c)
{
    return c[0] > 150 && c[1] < 100 && c[2] < 100;
}

bool IsLine(const Rgb& c)
{
    return c[0] > 160 && c[1] > 160 && c[2] > 160;
}

bool IsGrass(const Rgb& c)
{
    return c[1] > c[0] + 20 && c[1] > c[2] + 20;
}

} // namespace

// One field unit is ten feet: a yard line every 1.5 units between the goal lines at x = -15 and 15, the hash rows
// at the preset's offset. A performer put on one of them is drawn on it in both views: its dot at its point, the
// line it stands on just beyond the dot, grass half way to the next line. A line is a pixel or two wide, hence
// the small neighbourhoods.
TEST_F(FieldViewFixture, PerformersOnYardLinesAndHashesAreDrawnOnThemIn2DAnd3D)
{
    DisplaySettings& display = GlobalSettings::GetCurrentDisplaySettings();
    const bool labels = display.GetShowLabels();
    display.SetShowLabels(false);
    ASSERT_EQ(Gui::GetInstance()->GetFieldType(), FIELD_COLLEGE);
    const float hash = Gui::GetInstance()->GetHashOffset();
    struct Spot {
        const char* name;
        VECTOR3 at;
        std::vector<VECTOR2> line; // offsets from the point where its markings show beside the dot
    };
    const std::vector<VECTOR2> yardLine { VECTOR2(0.0f, 0.6f), VECTOR2(0.0f, -0.6f) };
    const Spot spots[] = {
        { "left goal line", VECTOR3(-15.0f, -5.0f, 0.0f), yardLine },
        { "50 yard line", VECTOR3(0.0f, -5.0f, 0.0f), yardLine },
        { "right 25 yard line", VECTOR3(7.5f, 5.0f, 0.0f), yardLine },
        // On the yard line, level with the hash bars of the lines on either side.
        { "front hash of the left 35", VECTOR3(-4.5f, -hash, 0.0f),
            { VECTOR2(0.0f, 0.6f), VECTOR2(0.0f, -0.6f), VECTOR2(1.5f, 0.0f), VECTOR2(-1.5f, 0.0f) } },
    };
    // Standing there in every set: no path leads away over the markings.
    for (int i = 0; i < 4; ++i)
        for (int set = 1; set <= 3; ++set)
            P(i + 1)->SetPosition(spots[i].at, set, 0);
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    const wxSize size = view->GetClientSize();
    const auto inView = [&](const VECTOR3& p) {
        const wxPoint w = ToWindow(p);
        return w.x >= 3 && w.y >= 3 && w.x < size.x - 3 && w.y < size.y - 3;
    };
    const auto anyNear = [&](const VECTOR3& p, int reach, bool (*is)(const Rgb&)) {
        const wxPoint at = ToWindow(p);
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (is(PixelAt(wxPoint(at.x + dx, at.y + dy))))
                    return true;
        return false;
    };
    for (int mode : { 702, 701 }) {
        panel->ChangeDisplayMode(mode);
        // The perspective view starts close to the 50: stepped back until the goal line is in it.
        for (int i = 0; i < 60 && !(inView(spots[0].at) && inView(spots[2].at)); ++i)
            view->Zoom(-1.0f);
        view->display();
        Screenshot(mode == 702 ? "yard_lines_2d" : "yard_lines_3d");
        for (int i = 0; i < 4; ++i) {
            const Spot& s = spots[i];
            SCOPED_TRACE(std::string(s.name) + (mode == 702 ? " in 2D" : " in 3D"));
            const VECTOR3 p = P(i + 1)->GetCurrentPosition();
            ASSERT_TRUE(Near(p, s.at));
            ASSERT_TRUE(inView(p));
            EXPECT_TRUE(anyNear(p, 2, IsRed)) << "the performer's dot";
            for (const VECTOR2& d : s.line) {
                EXPECT_TRUE(anyNear(VECTOR3(p.x + d.x, p.y + d.y, 0.0f), 1, IsLine)) << d.x << "," << d.y;
                EXPECT_TRUE(IsGrass(PixelAt(ToWindow(VECTOR3(p.x + d.x + 0.75f, p.y + d.y, 0.0f)))))
                    << "grass between the lines at " << d.x + 0.75f << "," << d.y;
            }
        }
    }
    display.SetShowLabels(labels);
}

TEST_F(FieldViewFixture, SwitchesBetween2DAnd3DAndDrawsBoth)
{
    panel->ChangeDisplayMode(701);
    EXPECT_EQ(panel->GetDisplayMode(), 701);
    EXPECT_EQ(view->GetCamera().GetViewMode(), 701);
    EXPECT_EQ(ToolSingleton::GetInstance()->GetViewMode(), 701);
    view->display();
    Screenshot("field_3d");
    const auto sky = PixelAt(wxPoint(400, 5));
    const auto ground = PixelAt(ToWindow(VECTOR3(0.3f, -4.0f, 0.0f)));
    EXPECT_NE(sky, ground) << "sky and field differ";

    panel->SetDisplayMode(704);
    EXPECT_EQ(panel->GetDisplayMode(), 701);
    EXPECT_EQ(view->GetCamera().GetViewMode(), 704);
    panel->SetDisplayMode(703);
    EXPECT_EQ(panel->GetDisplayMode(), 703);
    EXPECT_EQ(view->GetCamera().GetViewMode(), 702);
    panel->ChangeDisplayMode(702);
    EXPECT_EQ(view->GetCamera().GetViewMode(), 702);
}

TEST_F(FieldViewFixture, MovingThroughCountsMovesThePerformers)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    const VECTOR3 start = P(1)->GetCurrentPosition();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(sets.NextCount());
    panel->RefreshView();
    EXPECT_NEAR(P(1)->GetCurrentPosition().y, start.y + 1.0f, 1e-3f) << "half way to set 2";
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(sets.NextCount());
    EXPECT_EQ(sets.GetCurrentSet(), 2);
    EXPECT_NEAR(P(1)->GetCurrentPosition().y, 2.0f, 1e-3f);
    ASSERT_TRUE(sets.PreviousCount());
    EXPECT_EQ(sets.GetCurrentSet(), 1);
}

TEST_F(FieldViewFixture, ClickSelectsDragMovesWithSnappingAndUndoPutsBack)
{
    auto& list = PerformerListSingleton::GetInstance();
    const VECTOR3 before = P(5)->GetCurrentPosition();
    const wxPoint at = ToWindow(before);
    Press(at);
    Release(at);
    EXPECT_EQ(list.GetSelectionCount(), 1);
    EXPECT_TRUE(P(5)->IsSelected());
    EXPECT_EQ(view->GetDragName(), crv::code::PICK_PERFORMERS);

    const int undos = UndoSingleton::GetInstance().GetUndoCount();
    Press(at);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos + 1) << "the move is recorded at the press";
    const wxPoint to(at.x + 37, at.y - 23);
    DragTo(wxPoint(at.x + 15, at.y - 10));
    DragTo(to);
    Release(to);
    const VECTOR3 after = P(5)->GetCurrentPosition();
    const VECTOR3 pointer = view->ScreenToField(to.x, to.y);
    EXPECT_FALSE(Near(after, before)) << "moved";
    EXPECT_TRUE(Near(after, pointer, 0.2f)) << "with the pointer";
    EXPECT_TRUE(Near(after, Gui::GetInstance()->SnapToGrid(after), 1e-4f)) << "on the grid";
    EXPECT_TRUE(Near(P(6)->GetCurrentPosition(), VECTOR3(-4.75f + 2.5f, 0, 0))) << "the others stay";

    UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(Near(P(5)->GetCurrentPosition(), before)) << "one undo puts it back";
}

// A drag's motions ask for a frame rather than each drawing one: a burst delivered through the view's event
// handler, as the toolkit delivers it, is drawn by the paint that follows, showing where the last motion left
// the performer.
TEST_F(FieldViewFixture, ABurstOfDragMotionsSharesFramesAndShowsTheLast)
{
    const wxPoint at = ToWindow(P(5)->GetCurrentPosition());
    Press(at);
    Release(at);
    ASSERT_TRUE(P(5)->IsSelected());
    constexpr int kMotions = 8;
    const wxPoint last(at.x + 5 * kMotions, at.y - 4 * kMotions);
    view->display();
    const auto fieldThere = PixelAt(last);
    ASSERT_LT(fieldThere[0], 150) << "no performer where the drag ends, before it";

    Press(at);
    const unsigned long long before = view->GetFrameNumber();
    for (int i = 1; i <= kMotions; ++i) {
        wxMouseEvent motion = Mouse(wxEVT_MOTION, wxPoint(at.x + 5 * i, at.y - 4 * i), true);
        motion.SetEventObject(view);
        motion.SetId(view->GetId());
        view->GetEventHandler()->ProcessEvent(motion);
    }
    const VECTOR3 pointer = view->ScreenToField(last.x, last.y);
    EXPECT_TRUE(Near(P(5)->GetCurrentPosition(), pointer, 0.2f)) << "the model follows every motion at once";
    ASSERT_TRUE(crvtest::RunEventsUntil([&] { return view->GetFrameNumber() > before; }));
    EXPECT_LT(view->GetFrameNumber() - before, static_cast<unsigned long long>(kMotions));
    const auto performer = PixelAt(ToWindow(P(5)->GetCurrentPosition()));
    EXPECT_GT(performer[0], 150) << "the frame shows the performer at the last motion";
    EXPECT_LT(performer[1], 100);
    Release(last);
}

TEST_F(FieldViewFixture, RubberBandSelectsThePerformersInside)
{
    auto& list = PerformerListSingleton::GetInstance();
    // From above-left of performer 3 to below-right of performer 7: performers 3 ... 7.
    const wxPoint from = ToWindow(VECTOR3(-4.75f + 0.5f * 2 - 0.2f, 1.0f, 0.0f));
    const wxPoint to = ToWindow(VECTOR3(-4.75f + 0.5f * 6 + 0.2f, -1.0f, 0.0f));
    Press(from);
    EXPECT_EQ(view->GetDragName(), -1);
    DragTo(wxPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    DragTo(to);
    Release(to);
    EXPECT_EQ(list.GetSelectionCount(), 5);
    for (int n = 3; n <= 7; ++n)
        EXPECT_TRUE(P(n)->IsSelected()) << n;
    EXPECT_FALSE(P(2)->IsSelected());

    // An empty click clears the selection.
    const wxPoint empty = ToWindow(VECTOR3(0.0f, 5.0f, 0.0f));
    Press(empty);
    Release(empty);
    EXPECT_EQ(list.GetSelectionCount(), 0);
}

TEST_F(FieldViewFixture, EdgePressOnlyTogglesPanes)
{
    auto& list = PerformerListSingleton::GetInstance();
    list.SelectPerformer("4", true);
    const wxSize size = view->GetClientSize();
    for (const wxPoint at :
        { wxPoint(3, size.y - 3), wxPoint(size.x / 2, 2), wxPoint(2, size.y / 2), wxPoint(size.x - 2, size.y / 2) }) {
        Press(at);
        EXPECT_FALSE(view->HasCapture()) << at.x << "," << at.y;
        EXPECT_EQ(list.GetSelectionCount(), 1) << "no pick, no rubber band";
    }
}

// The bar along an edge shows while the pointer rests near that edge, and goes when the pointer moves to the
// middle or leaves the view: the view follows the pointer through the mouse events the toolkit hands it.
TEST_F(FieldViewFixture, EdgeBarFollowsThePointer)
{
    const wxSize size = view->GetClientSize();
    const wxPoint nearBottom(size.x / 2, size.y - 4), middle(size.x / 2, size.y / 2);
    const wxPoint barPixel(size.x / 3, size.y - 2);
    view->display();
    const auto plain = PixelAt(barPixel);
    auto barAfter = [&](wxEventType type, wxPoint at) {
        viewtest::SendMouse(*view, type, at, false);
        view->display();
        return PixelAt(barPixel) != plain;
    };
    EXPECT_TRUE(barAfter(wxEVT_ENTER_WINDOW, nearBottom)) << "entering by the bottom edge";
    EXPECT_FALSE(barAfter(wxEVT_MOTION, middle));
    EXPECT_TRUE(barAfter(wxEVT_MOTION, nearBottom));
    EXPECT_FALSE(barAfter(wxEVT_LEAVE_WINDOW, wxPoint(size.x / 2, size.y + 40))) << "the pointer left";
}

// A larger window shows the same field, centred and larger, not at its old pixel size in the bottom left corner;
// the wheel zooms at the pointer.
TEST_F(FieldViewFixture, TopDownViewFollowsTheWindowSizeAndTheWheelZoomsAtThePointer)
{
    const wxSize small = view->GetClientSize();
    const VECTOR3 centreBefore = view->ScreenToField(small.x / 2, small.y / 2);
    const float halfWidthBefore = view->ScreenToField(small.x, small.y / 2).x - centreBefore.x;
    const float halfHeightBefore = view->ScreenToField(small.x / 2, 0).y - centreBefore.y;
    frame->SetSize(wxSize(1400, 1000));
    // A window manager grants the new size some turns of the event loop later.
    crvtest::RunEventsUntil([&] { return view->GetClientSize() != small; });
    wxTheApp->Yield();
    const wxSize large = view->GetClientSize();
    ASSERT_GT(large.x, small.x);
    ASSERT_GT(large.y, small.y);
    const VECTOR3 centreAfter = view->ScreenToField(large.x / 2, large.y / 2);
    const float unitsPerPixel = view->GetCamera().GetOrthoZoom();
    EXPECT_NEAR(centreAfter.x, centreBefore.x, 2 * unitsPerPixel * 100);
    EXPECT_NEAR(centreAfter.y, centreBefore.y, 2 * unitsPerPixel * 100);
    // What was seen stays whole, and it fills the window's width or height: the field grew with the window.
    const float w = (view->ScreenToField(large.x, large.y / 2).x - centreAfter.x) / halfWidthBefore;
    const float h = (view->ScreenToField(large.x / 2, 0).y - centreAfter.y) / halfHeightBefore;
    EXPECT_GE(w, 0.98f);
    EXPECT_GE(h, 0.98f);
    EXPECT_LE(std::min(w, h), 1.02f) << w << " " << h;

    const wxPoint at(large.x / 4, large.y / 3);
    const VECTOR3 underBefore = view->ScreenToField(at.x, at.y);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.m_x = at.x;
    wheel.m_y = at.y;
    view->mouseWheel(wheel);
    const VECTOR3 underAfter = view->ScreenToField(at.x, at.y);
    EXPECT_NEAR(underAfter.x, underBefore.x, 0.05f);
    EXPECT_NEAR(underAfter.y, underBefore.y, 0.05f);
}

TEST_F(FieldViewFixture, WheelZoomsByItsSteps)
{
    struct Case {
        int rotation;
        bool ctrl;
        float factor;
    };
    for (const Case& c : { Case { 120, false, 0.92f }, Case { 120, true, 0.98f }, Case { -120, false, 1.08f } }) {
        const float before = view->GetCamera().GetOrthoZoom();
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = c.rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_controlDown = c.ctrl;
        view->mouseWheel(wheel);
        EXPECT_NEAR(view->GetCamera().GetOrthoZoom(), before * c.factor, 1e-6f) << c.rotation << c.ctrl;
    }
    panel->Zoom(1);
    panel->SetDisplayMode(703);
    const float z = view->GetCamera().GetOrthoZoom();
    panel->Zoom(5);
    EXPECT_FLOAT_EQ(view->GetCamera().GetOrthoZoom(), z) << "no zoom in mode 703";
}

TEST_F(FieldViewFixture, FrameSteppedPlaybackAdvancesExactly33MsARefresh)
{
    auto& list = PerformerListSingleton::GetInstance();
    panel->SetDisplayMode(99);
    list.StartPlayback();
    ASSERT_TRUE(list.IsPlaying());
    const int64_t start = panel->GetPlaybackClock();
    for (int i = 0; i < 10; ++i)
        panel->RefreshView();
    EXPECT_EQ(panel->GetPlaybackClock() - start, 330);
    // 330 ms at tempo 160 (375 ms a count) is still count 0; 24 more frames pass count 1 and 2.
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetCurrentCount(), 0);
    for (int i = 0; i < 24; ++i)
        panel->RefreshView();
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetCurrentCount(), 2);
    list.StopPlayback();
}

TEST_F(FieldViewFixture, PrintLayoutAndHiddenWindowDrawNothing)
{
    GL_Window::pendingRedraws = 0;
    panel->SetDisplayMode(700);
    view->display();
    EXPECT_EQ(GL_Window::pendingRedraws, 0) << "never below 0";
    panel->SetDisplayMode(702);
    frame->Hide();
    EXPECT_FALSE(view->SetCurrentContext());
    frame->Show();
}

} // namespace

namespace {

// Mean luminance (0 ... 1) of the pixels that differ between two frames of the same view.
double MeanOfChangedPixels(const wxImage& with, const wxImage& without, int& changed)
{
    double sum = 0.0;
    changed = 0;
    const unsigned char* a = with.GetData();
    const unsigned char* b = without.GetData();
    const int n = with.GetWidth() * with.GetHeight();
    for (int i = 0; i < n; ++i, a += 3, b += 3)
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60) {
            sum += (0.2126 * a[0] + 0.7152 * a[1] + 0.0722 * a[2]) / 255.0;
            ++changed;
        }
    return changed ? sum / changed : 0.0;
}

} // namespace

// Labels stand out from the floor in every mode: light on grass, dark on paper, whatever the label colour.
TEST_F(FieldViewFixture, LabelsContrastWithTheFloorOnGrassAndOnPaper)
{
    DisplaySettings& display = GlobalSettings::GetCurrentDisplaySettings();
    const int texture = display.GetCanvasTextureType();
    const bool labels = display.GetShowLabels();
    struct Case {
        int floor;
        bool light;
    };
    for (const Case c :
        { Case { crv::code::CANVAS_TEXTURE_GRASS, true }, Case { crv::code::CANVAS_TEXTURE_PAPER, false } }) {
        SCOPED_TRACE(c.floor);
        view->SetCurrentContext();
        display.SetCanvasTextureType(c.floor);
        display.SetShowLabels(true);
        view->display();
        const wxImage with = viewtest::ReadFrame(*view);
        display.SetShowLabels(false);
        view->display();
        const wxImage without = viewtest::ReadFrame(*view);
        int changed = 0;
        const double mean = MeanOfChangedPixels(with, without, changed);
        ASSERT_GT(changed, 50) << "the labels drew";
        if (c.light)
            EXPECT_GT(mean, 0.6);
        else
            EXPECT_LT(mean, 0.35);
    }
    display.SetCanvasTextureType(texture);
    display.SetShowLabels(labels);
}

// Backspace in the field view deletes the selected forms in form mode, and one undo puts them back with their
// performers.
TEST_F(FieldViewFixture, DeletingAFormFromTheViewIsUndoable)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    const int before = sets.GetDrillSetAt(1)->GetFormCount();
    ASSERT_GT(before, 0);
    ToolSingleton::Instance()->SetToolMode(crv::code::MODE_FORM);
    sets.SelectAllFormsOfSubset(1, 0);
    const int undos = UndoSingleton::GetInstance().GetUndoCount();
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_BACK;
    view->charHook(key);
    EXPECT_EQ(sets.GetDrillSetAt(1)->GetFormCount(), before - 1);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos + 1);
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(sets.GetDrillSetAt(1)->GetFormCount(), before);
    ToolSingleton::Instance()->SetToolMode(crv::code::MODE_PERFORMER);
}

// The field numbers of a floor are loaded when a field is first made with that floor, and then drawn.
TEST_F(FieldViewFixture, FieldNumbersOfAFloorLoadWhenAFieldFirstShowsIt)
{
    DisplaySettings& display = GlobalSettings::GetCurrentDisplaySettings();
    const int texture = display.GetCanvasTextureType();
    Gui* gui = Gui::GetInstance();
    view->SetCurrentContext();
    for (const int floor : { crv::code::CANVAS_TEXTURE_GRASS, crv::code::CANVAS_TEXTURE_PAPER }) {
        SCOPED_TRACE(floor);
        const int set = floor == crv::code::CANVAS_TEXTURE_GRASS ? 0 : 1;
        display.SetCanvasTextureType(floor);
        gui->CreateField();
        EXPECT_TRUE(gui->IsFieldNumberSetLoaded(set));
        // The number's list draws a textured quad now, not nothing.
        GLint before = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &before);
        glBindTexture(GL_TEXTURE_2D, 0);
        glCallList(gui->GetFieldNumberList(set * 6));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_NE(bound, 0);
        EXPECT_TRUE(glIsTexture(static_cast<GLuint>(bound)));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(before));
    }
    display.SetCanvasTextureType(texture);
    gui->CreateField();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The pointer leaving the view or a key let go while the window first comes up (a window manager framing it, a
// modal message taking the pointer) must not draw ahead of the first paint: the first frame is the paint's.
TEST(FieldViewFirstFrame, ComesFromThePaintEvenWhenThePointerLeavesFirst)
{
    viewtest::UseInstalledAssets();
    crv::RegisterFieldView(false);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "first frame", wxDefaultPosition, wxDefaultSize);
    auto* panel = new PanelMain(frame);
    frame->SetClientSize(viewtest::kViewWidth, viewtest::kViewHeight);
    GL_Window* view = panel->GetGLWindow();
    panel->Initialize();
    // Bound after the view's own handler, so it runs first: what the view had drawn when its first paint came.
    long long drawnBeforeFirstPaint = -1;
    view->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        if (drawnBeforeFirstPaint < 0)
            drawnBeforeFirstPaint = static_cast<long long>(view->GetFrameNumber());
        event.Skip();
    });
    frame->Show();
    const auto send = [view](wxEventType type) {
        if (type == wxEVT_KEY_UP) {
            wxKeyEvent key(type);
            key.SetEventObject(view);
            view->GetEventHandler()->ProcessEvent(key);
        } else {
            wxMouseEvent mouse(type);
            mouse.SetEventObject(view);
            view->GetEventHandler()->ProcessEvent(mouse);
        }
    };
    EXPECT_TRUE(crvtest::RunEventsUntil([&] {
        send(wxEVT_LEAVE_WINDOW);
        send(wxEVT_KEY_UP);
        return drawnBeforeFirstPaint >= 0 && view->GetFrameNumber() > 0;
    }));
    EXPECT_EQ(drawnBeforeFirstPaint, 0);
    EXPECT_GE(view->GetFrameNumber(), 1u);
    // Once the view has shown a frame, leaving it redraws at once (the hover marks go).
    const unsigned long long drawn = view->GetFrameNumber();
    send(wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(view->GetFrameNumber(), drawn + 1);
    CloseFieldViewWindow(frame);
}
