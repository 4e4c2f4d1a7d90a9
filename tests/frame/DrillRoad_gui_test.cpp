// The main road through the program's own window: the application creates the main frame, a drill of 3 sets and
// 20 performers on a line form is built, the frame switches 2D and 3D, the drill moves through counts, and
// clicks, drags, a rubber band and the wheel reach the model through the field view while the welcome tool is
// current. With CORVANTA_SCREENSHOT_DIR set, the 2D and 3D frames are saved there as PNG files.

#include "app/Corvanta.h"
#include "field/Gui.h"
#include "forms/FormLine.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"
#include "view/FieldViewTestSupport.h"
#include "view/GL_Window.h"

#include <GL/glu.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

class DrillRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frametest::WireMainWindow();
        Corvanta::PrepareProgramFolder(crvtest::BinaryDir());
        frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
        ASSERT_NE(frame, nullptr);
        view = frame->GetPanelMain()->GetGLWindow();
        ASSERT_NE(view, nullptr);
        frametest::WaitUntilOnScreen(frame);
        viewtest::WaitUntilShown(*view);
        ASSERT_TRUE(view->HasContext());
        BuildDrill();
    }
    void TearDown() override
    {
        if (frame && GetDrillFrame() == frame)
            frame->Close(true);
        wxTheApp->Yield();
    }

    // Sets 2 and 3 after the initial one; performers "1" ... "20" on a line across the 50, 2 units upfield later.
    void BuildDrill()
    {
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.AddNewSet(8, -1, false, true);
        sets.AddNewSet(8, -1, false, true);
        ASSERT_EQ(sets.GetNumberOfSets(), 3);
        auto& list = PerformerListSingleton::GetInstance();
        PerformerGroup all("ALL");
        for (int i = 0; i < 20; ++i) {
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
    }

    wxPoint ToWindow(const VECTOR3& p)
    {
        EXPECT_TRUE(view->SetCurrentContext());
        return view->FieldToScreen(p);
    }
    void Mouse(wxEventType type, wxPoint at) { viewtest::SendMouse(*view, type, at, type != wxEVT_LEFT_UP); }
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
    static std::shared_ptr<Performer> P(int n)
    {
        return PerformerListSingleton::GetInstance().FindPerformer(std::to_string(n));
    }
    static bool Near(const VECTOR3& a, const VECTOR3& b, float eps)
    {
        return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps;
    }

    DrillFrame* frame = nullptr;
    GL_Window* view = nullptr;
};

TEST_F(DrillRoadTest, EditsReachTheModelThroughTheMainWindow)
{
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(899)) << "the welcome tool leaves the field to the view";
    auto& list = PerformerListSingleton::GetInstance();
    auto& sets = DrillSetListSingleton::GetInstance();

    // 3D and back to 2D through the frame, each frame drawn.
    frame->SetViewMode(crv::code::VIEW_3D, true);
    EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), 701);
    view->display();
    Screenshot("drill_3d");
    frame->SetViewMode(crv::code::VIEW_2D, true);
    EXPECT_EQ(view->GetCamera().GetViewMode(), 702);
    view->display();
    Screenshot("drill_2d");
    const auto ground = PixelAt(ToWindow(VECTOR3(3.1f, -3.3f, 0.0f)));
    EXPECT_GT(ground[1], ground[2]) << "the field is drawn: green over blue";

    // Through the counts to set 2 and back.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(sets.NextCount());
    EXPECT_EQ(sets.GetCurrentSet(), 2);
    EXPECT_NEAR(P(1)->GetCurrentPosition().y, 2.0f, 1e-3f);
    sets.SetCurrentSetAndCount(1, 0);
    frame->RefreshViews();

    // Click selects, drag moves on the grid, one undo puts it back.
    const VECTOR3 before = P(5)->GetCurrentPosition();
    const wxPoint at = ToWindow(before);
    Mouse(wxEVT_LEFT_DOWN, at);
    Mouse(wxEVT_LEFT_UP, at);
    EXPECT_EQ(list.GetSelectionCount(), 1);
    EXPECT_TRUE(P(5)->IsSelected());
    Mouse(wxEVT_LEFT_DOWN, at);
    const wxPoint to(at.x + 37, at.y - 23);
    Mouse(wxEVT_MOTION, wxPoint(at.x + 15, at.y - 10));
    Mouse(wxEVT_MOTION, to);
    Mouse(wxEVT_LEFT_UP, to);
    const VECTOR3 after = P(5)->GetCurrentPosition();
    EXPECT_FALSE(Near(after, before, 1e-3f));
    EXPECT_TRUE(Near(after, Gui::GetInstance()->SnapToGrid(after), 1e-4f)) << "snapped";
    UndoSingleton::GetInstance().Undo();
    EXPECT_TRUE(Near(P(5)->GetCurrentPosition(), before, 1e-3f));

    // A rubber band over performers 3 to 7.
    const wxPoint from = ToWindow(VECTOR3(-4.75f + 1.0f - 0.2f, 1.0f, 0.0f));
    const wxPoint until = ToWindow(VECTOR3(-4.75f + 3.0f + 0.2f, -1.0f, 0.0f));
    Mouse(wxEVT_LEFT_DOWN, from);
    Mouse(wxEVT_MOTION, wxPoint((from.x + until.x) / 2, (from.y + until.y) / 2));
    Mouse(wxEVT_MOTION, until);
    Mouse(wxEVT_LEFT_UP, until);
    EXPECT_EQ(list.GetSelectionCount(), 5);

    // The wheel zooms.
    const float zoom = view->GetCamera().GetOrthoZoom();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    view->mouseWheel(wheel);
    EXPECT_LT(view->GetCamera().GetOrthoZoom(), zoom);
}

// Undo of a drag of the whole selection, through the Edit menu: the move is back and the field view is drawn once
// for it, at the paint that follows (each frame draws every performer, which at thousands of performers is most of
// the undo's time).
TEST_F(DrillRoadTest, UndoOfADragDrawsTheFieldOnce)
{
    auto& list = PerformerListSingleton::GetInstance();
    list.SelectAll();
    frame->RefreshViews();
    const VECTOR3 first = P(1)->GetCurrentPosition(), grabbed = P(5)->GetCurrentPosition();
    const wxPoint at = ToWindow(grabbed);
    Mouse(wxEVT_LEFT_DOWN, at);
    Mouse(wxEVT_MOTION, wxPoint(at.x + 20, at.y - 12));
    Mouse(wxEVT_MOTION, wxPoint(at.x + 40, at.y - 24));
    Mouse(wxEVT_LEFT_UP, wxPoint(at.x + 40, at.y - 24));
    ASSERT_FALSE(Near(P(1)->GetCurrentPosition(), first, 1e-3f)) << "the whole selection moved";
    ASSERT_EQ(list.GetSelectionCount(), 20);
    wxTheApp->Yield();

    int paints = 0;
    const auto count = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    view->Bind(wxEVT_PAINT, count);
    const unsigned long long before = view->GetFrameNumber();
    wxCommandEvent undo(wxEVT_MENU, crv::code::CMD_UNDO);
    undo.SetEventObject(frame);
    frame->ProcessWindowEvent(undo);
    EXPECT_TRUE(crvtest::RunEventsUntil([&] { return view->GetFrameNumber() > before; }));
    view->Unbind(wxEVT_PAINT, count);
    EXPECT_EQ(view->GetFrameNumber(), before + 1);
    EXPECT_TRUE(Near(P(1)->GetCurrentPosition(), first, 1e-3f));
    EXPECT_TRUE(Near(P(5)->GetCurrentPosition(), grabbed, 1e-3f));
    EXPECT_EQ(paints, 1);
}

} // namespace
