// The program's start-up road in a real window: the application's frame creation, the frame's panes and the
// welcome tool, the start-up command, the pane toggles, view switching with tools, and a clean shut-down.

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/InfoPanel.h"
#include "frame/MainToolbar.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "support/TestEnvironment.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/view/ViewToolIds.h"
#include "view/FieldViewRegistration.h"
#include "view/GL_Window.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/ToolPanel.h"
#include "wizard/Wizard.h"
#include "wizard/WizardWiring.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>

namespace {

bool g_refuseClose = false;

class StubPanel : public ToolPanel {
public:
    explicit StubPanel(wxWindow* parent)
        : ToolPanel(parent, false)
    {
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
            if (g_refuseClose && event.CanVeto())
                event.Veto();
            else
                event.Skip();
        });
    }
};

class StubTool : public Tool {
public:
    StubTool()
        : Tool(false)
    {
    }
    ToolPanel* MakePanel(wxWindow* frame) override
    {
        auto* panel = new StubPanel(frame);
        return panel;
    }
};

const int kStubIds[] = { 700, 806, 850 };

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_refuseClose = false;
        frametest::WireMainWindow();
        for (int id : kStubIds)
            ToolSingleton::RegisterTool(id, [](bool) { return std::make_unique<StubTool>(); });
        Corvanta::PrepareProgramFolder(crvtest::BinaryDir());
        wxFrame* created = Corvanta::CreateMainWindow();
        frame = dynamic_cast<DrillFrame*>(created);
        ASSERT_NE(frame, nullptr);
        frametest::WaitUntilOnScreen(frame);
    }
    void TearDown() override
    {
        g_refuseClose = false;
        if (frame && GetDrillFrame() == frame) {
            frame->Close(true);
            wxTheApp->Yield();
        }
        for (int id : kStubIds)
            ToolSingleton::RegisterTool(id, nullptr);
    }
    bool Shown(const wxString& name)
    {
        wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(name);
        return pane.IsOk() && pane.IsShown();
    }
    // The tool bars come with their own subsystem; the toggles are checked on panes of those names.
    void AddToolbarPanes()
    {
        for (const char* name : { "tb", "tbt" })
            if (!frame->GetAuiManager().GetPane(name).IsOk())
                frame->GetAuiManager().AddPane(new wxWindow(frame, wxID_ANY), wxAuiPaneInfo().Name(name).Top());
        frame->GetAuiManager().Update();
    }

    DrillFrame* frame = nullptr;
};

TEST_F(StartupTest, StartsWithItsPanesAndTheWelcomeToolAndClosesCleanly)
{
    EXPECT_EQ(GetDrillFrame(), frame);
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
    for (const char* name : { "panelMain", "PanelTimeline", "Information", "Welcome" })
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_TRUE(ToolSingleton::Instance()->IsCurrentTool(899));
    ASSERT_NE(frame->GetPanelMain(), nullptr);
    EXPECT_NE(frame->GetPanelMain()->GetGLWindow(), nullptr);
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 1) << "the initial drill";

    // The start-up command: the crash mark is armed, the view is 2D.
    GlobalSettings::GetInstance()->GetAdministrationSettings()->SetClosedProperly(true);
    GlobalSettings::GetInstance()->SetLastRunVersion(Corvanta::ProgramVersion()); // no what's-new message
    Corvanta::QueueFrameStartup(frame);
    wxTheApp->Yield();
    EXPECT_FALSE(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetClosedProperly());
    EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), 702);

    ASSERT_TRUE(frame->Close(false));
    EXPECT_FALSE(ToolSingleton::HasInstance());
    EXPECT_FALSE(SkinImageSingleton::HasInstance());
    // The settings were saved with the proper-close mark and destroyed; reading them again finds it.
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetClosedProperly());
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerCount(), 0);
    wxTheApp->Yield();
    EXPECT_EQ(GetDrillFrame(), nullptr);
    frame = nullptr;
}

TEST_F(StartupTest, PaneToggleMasks)
{
    AddToolbarPanes();
    struct Case {
        const char* what;
        int mask;
        bool timelineBefore, toolbarsBefore;
        // timeline, tb, tbt, information, welcome after
        bool after[5];
    };
    const Case cases[] = {
        { "16 toggles information and the tool pane", 16, true, true, { true, true, true, false, false } },
        { "64 toggles both tool bars", 64, true, true, { true, false, false, true, true } },
        { "128 toggles the timeline", 128, true, true, { false, true, true, true, true } },
        { "240 with the timeline shown hides all", 240, true, true, { false, false, false, false, false } },
        { "240 with the timeline hidden shows all", 240, false, true, { true, true, true, true, true } },
        { "32 changes nothing", 32, true, true, { true, true, true, true, true } },
    };
    const char* names[] = { "PanelTimeline", "tb", "tbt", "Information", "Welcome" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : names)
            frame->GetAuiManager().GetPane(name).Show(true);
        frame->GetAuiManager().GetPane("PanelTimeline").Show(c.timelineBefore);
        frame->GetAuiManager().GetPane("tb").Show(c.toolbarsBefore);
        frame->GetAuiManager().GetPane("tbt").Show(c.toolbarsBefore);
        frame->TogglePanes(c.mask);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Shown(names[i]), c.after[i]) << names[i];
    }
    // With another tool current, the tool pane goes with the information pane.
    for (const char* name : names)
        frame->GetAuiManager().GetPane(name).Show(true);
    ASSERT_TRUE(ToolSingleton::Instance()->SetTool(crv::code::CAMERA_TOOL));
    frame->TogglePanes(16);
    EXPECT_FALSE(Shown("ToolPane"));
    EXPECT_FALSE(Shown("Information"));
    // Any switch brings a hidden information pane back.
    ASSERT_TRUE(ToolSingleton::Instance()->SetTool(crv::code::DEFAULT_TOOL));
    EXPECT_TRUE(Shown("Information"));
    EXPECT_TRUE(Shown("Welcome"));
}

TEST_F(StartupTest, ViewModesOpenAndCloseTheirTools)
{
    frame->SetViewMode(700, true);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), 700) << "the print layout opens the print-mode tool";
    EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), 700);
    frame->SetViewMode(702, true);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), 899) << "leaving it closes that tool";

    ASSERT_TRUE(ToolSingleton::Instance()->SetTool(crv::code::UNIFORM_EDITOR_TOOL));
    g_refuseClose = true;
    frame->SetViewMode(701, true);
    EXPECT_EQ(frame->GetPanelMain()->GetDisplayMode(), 702) << "a refusing editor keeps the view";
    EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), 850);

    // A refusing tool also refuses the close of the window.
    EXPECT_FALSE(frame->Close(false));
    EXPECT_TRUE(ToolSingleton::HasInstance());
    g_refuseClose = false;
}

TEST_F(StartupTest, QueuedToolSwitchRunsOnALaterTurn)
{
    ToolSingleton::Instance()->QueueSetTool(crv::code::CAMERA_TOOL);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), 899);
    wxTheApp->Yield();
    EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), 806);
    EXPECT_TRUE(Shown("ToolPane"));
}

// The window paints its field view before it builds the rest (timeline, information pane, welcome tool, menus,
// tool bars), which follows at once; nothing that needs the whole window runs on a half-built one.
class TwoStepWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frametest::WireMainWindow();
        Corvanta::PrepareProgramFolder(crvtest::BinaryDir());
    }
    void TearDown() override
    {
        crv::SetWizardRunner([](Wizard&) { return false; });
        frametest::CloseMainWindow(frame);
    }
    bool HasPane(const char* name) { return frame->GetAuiManager().GetPane(name).IsOk(); }
    size_t PaneCount() { return frame->GetAuiManager().GetAllPanes().GetCount(); }

    DrillFrame* frame = nullptr;
};

TEST_F(TwoStepWindowTest, TheFieldViewPaintsFirstAndTheStartUpCommandWaitsForTheWholeWindow)
{
    GlobalSettings::GetInstance()->GetAdministrationSettings()->SetClosedProperly(true);
    GlobalSettings::GetInstance()->SetLastRunVersion(Corvanta::ProgramVersion());
    // The wizard is what the start-up command opens last; it must find the menus and panes it works with.
    bool wizardAsked = false;
    bool completeForWizard = false;
    crv::SetWizardRunner([&](Wizard&) {
        wizardAsked = true;
        completeForWizard
            = frame->IsComplete() && frame->GetMenuBar() && frame->GetMainToolbar() && frame->GetInfoPanel();
        return false;
    });
    frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsComplete());
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
    EXPECT_TRUE(HasPane("panelMain"));
    EXPECT_FALSE(HasPane("PanelTimeline"));
    // As the application does: the start-up command is queued before the window is even on screen.
    Corvanta::QueueFrameStartup(frame);

    GL_Window* view = frame->GetPanelMain()->GetGLWindow();
    ASSERT_NE(view, nullptr);
    int paints = 0;
    bool completeAtFirstPaint = true;
    view->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        if (paints++ == 0)
            completeAtFirstPaint = frame->IsComplete();
        event.Skip();
    });
    ASSERT_TRUE(frametest::WaitUntilOnScreen(frame));
    EXPECT_GT(paints, 0);
    EXPECT_FALSE(completeAtFirstPaint);
    for (const char* name : { "panelMain", "PanelTimeline", "Information", "Welcome", "tb", "tbt" })
        EXPECT_TRUE(frame->GetAuiManager().GetPane(name).IsShown()) << name;
    EXPECT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_TRUE(ToolSingleton::Instance()->IsCurrentTool(crv::code::WELCOME_TOOL));

    ASSERT_TRUE(crvtest::RunEventsUntil([&] { return wizardAsked; }));
    EXPECT_TRUE(completeForWizard);
    EXPECT_NE(frame->GetAutoSaveTimer(), nullptr);
    EXPECT_FALSE(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetClosedProperly());
}

TEST_F(TwoStepWindowTest, ACallerThatNeedsTheWholeWindowBuildsItOnceAtOnce)
{
    frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
    ASSERT_NE(frame, nullptr);
    frame->CompleteWindow();
    EXPECT_TRUE(frame->IsComplete());
    EXPECT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_TRUE(HasPane("PanelTimeline"));
    const size_t panes = PaneCount();
    const wxWindow* toolbar = frame->GetMainToolbar();
    frame->CompleteWindow();
    ASSERT_TRUE(frametest::WaitUntilOnScreen(frame));
    // Neither the second call nor the first paint builds anything twice.
    EXPECT_EQ(PaneCount(), panes);
    EXPECT_EQ(frame->GetMainToolbar(), toolbar);
}

} // namespace
