// What the main window and its field view give the lower subsystems once the program's start-up has wired them:
// the information pane follows a changed read-out at once, the show's numbering reaches the drill, the display
// mode that follows the camera takes the camera's view, the field view's GL set-up reads the equipment catalogue
// and makes the scenery, and selecting a form opens its tool when the program has it.

#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "equipment/EquipmentCatalogue.h"
#include "equipment/SceneryControl.h"
#include "field/Gui.h"
#include "files/ProductionInfo.h"
#include "forms/FormLine.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/InfoPanel.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "model/ViewsPort.h"
#include "support/TestEnvironment.h"
#include "tools/forms/FormTools.h"
#include "tools/forms/ToolFormShape.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"
#include "widgets/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

namespace {

class FrameWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override { frametest::CloseMainWindow(frame); }
    DrillFrame* frame = nullptr;
};

TEST_F(FrameWiringTest, TheInformationPaneShowsANewSelectionAtOnce)
{
    auto& list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < 3; ++i)
        list.AddPerformer(static_cast<float>(i), 0.0f);
    InfoPanel* info = frame->GetInfoPanel();
    ASSERT_NE(info, nullptr);
    list.SelectAll();
    EXPECT_EQ(info->GetReadout(InfoPanel::SELECTION)->GetLabel(), "# Selected: 3") << "without waiting for idle time";
}

TEST_F(FrameWiringTest, TheShowsNumberingReachesTheDrill)
{
    ProductionSegment& segment = frame->GetShow().EnsureCurrentSegment();
    segment.SetStartingRehearsalMarkLetter('C');
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.GetSubset(1, 0)->SetRehearsalMark(true);
    EXPECT_EQ(sets.GetRehearsalMarkText(1, 0), "[C]");
    sets.SetStartingSet(4);
    EXPECT_EQ(segment.GetStartingSet(), 4);
}

TEST_F(FrameWiringTest, FollowingTheCameraTakesTheDisplaySettingsOfItsView)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    PanelMain* panel = frame->GetPanelMain();
    for (const auto& [view, record] : { std::pair<int, int>(crv::code::VIEW_3D, 1), { crv::code::VIEW_2D, 0 } }) {
        SCOPED_TRACE(view);
        frame->SetViewMode(view, true);
        panel->SetDisplayMode(crv::code::VIEW_FRAME_STEPPED);
        EXPECT_EQ(&GlobalSettings::GetCurrentDisplaySettings(), &settings->GetDisplaySettings(record));
    }
    Camera& camera = GL_Window::GetCurrent()->GetCamera();
    camera.SetOrthoZoom(camera.GetOrthoZoom() * 0.75f);
    ASSERT_NE(camera.GetZoomFraction(), 1.0f);
    EXPECT_FLOAT_EQ(crv::ports::Views().GetZoomFraction(), camera.GetZoomFraction())
        << "props fade by the camera's zoom";
}

TEST_F(FrameWiringTest, TheFieldViewsGLSetUpReadsTheCatalogueAndMakesTheScenery)
{
    for (int i = 0; i < 50 && !Gui::GetInstance()->IsGLReady(); ++i) {
        frame->RefreshViews();
        wxTheApp->Yield();
    }
    ASSERT_TRUE(Gui::GetInstance()->IsGLReady());
    EXPECT_FALSE(EquipmentCatalogue::GetInstance().GetEquipmentList().empty());
    EXPECT_TRUE(SceneryControl::GetInstance().HasSets());
}

TEST_F(FrameWiringTest, SelectingAFormOpensItsToolWhenTheProgramHasIt)
{
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(0, 0), 0);
    line->SetPoint(VECTOR2(2, 0), 1);
    line->SetComplete(true);
    ASSERT_TRUE(DrillSetListSingleton::GetInstance().FindDrillSet(1)->AddForm(line, 1, false));
    ToolSingleton::RegisterTool(811, nullptr);
    line->Select(true);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), crv::code::WELCOME_TOOL) << "no line tool in this program";
    crv::RegisterFormTools();
    line->Select(true);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), 811);
    auto* tool = dynamic_cast<ToolFormShape*>(ToolSingleton::Instance()->GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetForm(), line) << "the tool edits the form chosen";
    ToolSingleton::Instance()->SetTool(crv::code::DEFAULT_TOOL);
}

} // namespace
