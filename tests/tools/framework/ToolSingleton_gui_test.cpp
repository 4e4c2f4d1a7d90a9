// The tool switch: which tool a request opens, how the tool mode follows, refusals and the welcome pane.

#include "foundation/Codes.h"
#include "support/TestEnvironment.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolOptions.h"
#include "tools/framework/ToolRow.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/MotionToolIds.h"
#include "tools/performers/PerformerToolIds.h"
#include "tools/performers/PerformerTools.h"
#include "tools/view/ViewToolIds.h"
#include "widgets/ToolPanel.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/weakref.h>

namespace {

struct ToolLog {
    int created = 0;
    int panelsCreated = 0;
    int displayUpdates = 0;
    bool lastAsDefault = false;
    bool refuseClose = false;
    int nestedResult = -1;
    std::vector<unsigned> selection;
};
ToolLog g_log;

class FakePanel : public ToolPanel {
public:
    explicit FakePanel(wxWindow* parent)
        : ToolPanel(parent, false)
    {
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
            if (g_log.refuseClose && event.CanVeto())
                event.Veto();
            else
                event.Skip();
        });
    }
    void UpdateToolDisplay() override { ++g_log.displayUpdates; }
};

class FakeTool : public Tool {
public:
    FakeTool(int id, bool asDefault)
        : Tool(false)
        , m_id(id)
    {
        ++g_log.created;
        g_log.lastAsDefault = asDefault;
    }
    ToolPanel* MakePanel(wxWindow* frame) override
    {
        ++g_log.panelsCreated;
        // A tool that switches tools while it is being opened must be refused.
        if (m_id == 804)
            g_log.nestedResult = ToolSingleton::Instance()->SetTool(crv::code::CAMERA_TOOL) ? 1 : 0;
        auto* panel = new FakePanel(frame);
        return panel;
    }
    void SetSelection(int count, const unsigned* names) override
    {
        Tool::SetSelection(count, names);
        g_log.selection = GetPickedNames();
    }

private:
    int m_id;
};

const int kFakeIds[] = { 700, 804, 806, 811, 830, 850, 1103 };

class ToolSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxSetWorkingDirectory(crvtest::BinaryDir());
        g_log = ToolLog();
        for (int id : kFakeIds)
            ToolSingleton::RegisterTool(id, [id](bool asDefault) { return std::make_unique<FakeTool>(id, asDefault); });
        m_frame = new wxFrame(nullptr, wxID_ANY, "tools", wxDefaultPosition, wxSize(800, 600));
        m_manager = std::make_unique<wxAuiManager>(m_frame);
        m_manager->AddPane(new wxWindow(m_frame, wxID_ANY), wxAuiPaneInfo().Name("Information").Left());
        m_frame->Show();
        ToolSingleton::DestroyInstance();
        Tools()->SetFrame(m_manager.get(), m_frame, nullptr);
    }
    void TearDown() override
    {
        g_log.refuseClose = false;
        ToolSingleton::DestroyInstance();
        m_manager->UnInit();
        m_manager.reset();
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        for (int id : kFakeIds)
            ToolSingleton::RegisterTool(id, nullptr);
    }
    static ToolSingleton* Tools() { return ToolSingleton::Instance(); }
    bool PaneShown(const char* name)
    {
        wxAuiPaneInfo& pane = m_manager->GetPane(name);
        return pane.IsOk() && pane.IsShown();
    }
    int PaneCount(const char* name)
    {
        int count = 0;
        wxAuiPaneInfoArray& panes = m_manager->GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            count += panes.Item(i).name == name;
        return count;
    }

    wxFrame* m_frame = nullptr;
    std::unique_ptr<wxAuiManager> m_manager;
};

TEST_F(ToolSwitchTest, DefaultToolFollowsViewAndToolMode)
{
    struct Case {
        int viewMode, toolMode, request, expected;
        bool asDefault;
    };
    const Case cases[] = {
        { 702, 1101, 0, 899, false }, { 702, 1101, 899, 899, false }, { 700, 1101, 0, 700, true },
        { 700, 1101, 899, 700, true }, { 702, 1103, 0, 1103, false },
        { 700, 1103, 899, 700, true }, // the print layout wins over path mode
        { 702, 1101, 700, 700, false }, // asked for by id, not as the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewMode << " mode " << c.toolMode << " id " << c.request);
        TearDown();
        SetUp();
        Tools()->SetViewMode(c.viewMode);
        Tools()->SetToolMode(c.toolMode);
        EXPECT_TRUE(Tools()->SetTool(c.request));
        EXPECT_EQ(Tools()->GetToolId(), c.expected);
        if (c.expected != 899)
            EXPECT_EQ(g_log.lastAsDefault, c.asDefault);
    }
}

TEST_F(ToolSwitchTest, OpeningAndReopeningSetsTheToolMode)
{
    struct Case {
        int id, modeAfterOpen, modeAfterReopen;
    };
    // Form tools set form mode on opening; path tools only re-assert path mode when asked for again.
    const Case cases[] = { { 811, 1102, 1102 }, { 830, 1101, 1103 }, { 1103, 1101, 1103 }, { 806, 1101, 1101 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        ASSERT_TRUE(Tools()->SetTool(c.id));
        EXPECT_EQ(Tools()->GetToolMode(), c.modeAfterOpen);
        const int updates = g_log.displayUpdates;
        EXPECT_TRUE(Tools()->SetTool(c.id));
        EXPECT_EQ(Tools()->GetToolMode(), c.modeAfterReopen);
        EXPECT_EQ(g_log.created, 1) << "the same tool is not built again";
        EXPECT_EQ(g_log.displayUpdates, updates + 1) << "asking again refreshes the panel";
        EXPECT_EQ(PaneCount("ToolPane"), 1);
    }
}

TEST_F(ToolSwitchTest, WelcomePaneIsHiddenAndShownButNeverAddedTwice)
{
    ASSERT_TRUE(Tools()->SetTool(crv::code::WELCOME_TOOL));
    Tool* welcome = Tools()->GetCurrentTool();
    EXPECT_TRUE(PaneShown("Welcome"));

    ASSERT_TRUE(Tools()->SetTool(crv::code::CAMERA_TOOL));
    EXPECT_FALSE(PaneShown("Welcome"));
    EXPECT_TRUE(PaneShown("ToolPane"));

    ASSERT_TRUE(Tools()->SetTool(crv::code::DEFAULT_TOOL));
    EXPECT_EQ(Tools()->GetCurrentTool(), welcome);
    EXPECT_TRUE(PaneShown("Welcome"));
    EXPECT_EQ(PaneCount("ToolPane"), 0) << "the closed tool's pane left the dock manager";
    EXPECT_EQ(PaneCount("Welcome"), 1);
}

TEST_F(ToolSwitchTest, SwitchingReplacesThePaneOfTheOldTool)
{
    ASSERT_TRUE(Tools()->SetTool(crv::code::CAMERA_TOOL));
    wxWeakRef<wxWindow> first = m_manager->GetPane("ToolPane").window;
    ASSERT_TRUE(Tools()->SetTool(crv::code::FOLLOW_LEADER_TOOL));
    EXPECT_EQ(PaneCount("ToolPane"), 1);
    EXPECT_FALSE(first) << "the old panel is destroyed";
    EXPECT_EQ(Tools()->GetCurrentTool()->GetPanel(), m_manager->GetPane("ToolPane").window);
}

TEST_F(ToolSwitchTest, RefusalsLeaveTheCurrentToolInPlace)
{
    ASSERT_TRUE(Tools()->SetTool(crv::code::UNIFORM_EDITOR_TOOL));
    Tool* editor = Tools()->GetCurrentTool();
    g_log.refuseClose = true;
    EXPECT_FALSE(Tools()->SetTool(crv::code::CAMERA_TOOL));
    EXPECT_EQ(Tools()->GetToolId(), 850);
    EXPECT_EQ(Tools()->GetCurrentTool(), editor);
    EXPECT_NE(editor->GetPanel(), nullptr);

    g_log.refuseClose = false;
    EXPECT_FALSE(Tools()->SetTool(4242)) << "an id outside the table";
    // The performance detail tool is wired at start-up; here it stands for an id whose factory was taken away.
    ToolSingleton::RegisterTool(820, nullptr);
    EXPECT_FALSE(Tools()->SetTool(crv::code::PERFORMANCE_DETAIL_TOOL)) << "a tool nobody registered";
    crv::RegisterPerformerTools();
    EXPECT_EQ(Tools()->GetToolId(), 850);

    EXPECT_TRUE(Tools()->SetTool(crv::code::SET_PROPERTIES_TOOL));
    EXPECT_EQ(g_log.nestedResult, 0) << "a switch inside a switch is refused";
    EXPECT_EQ(Tools()->GetToolId(), 804);
    EXPECT_FALSE(Tools()->IsSwitching());
}

TEST_F(ToolSwitchTest, ToolModeRangeAndLeavingPathMode)
{
    const std::pair<int, bool> range[] = { { 1099, false }, { 1100, true }, { 1148, true }, { 1149, false } };
    for (auto [mode, accepted] : range) {
        Tools()->SetToolMode(1101);
        Tools()->SetToolMode(mode);
        EXPECT_EQ(Tools()->GetToolMode(), accepted ? mode : 1101) << mode;
    }

    Tools()->SetToolMode(1103);
    ASSERT_TRUE(Tools()->SetTool(crv::code::PATHS_TOOL));
    Tools()->SetToolMode(1101);
    EXPECT_EQ(Tools()->GetToolId(), 899) << "leaving path mode closes the path tool";

    Tools()->SetToolMode(1103);
    ASSERT_TRUE(Tools()->SetTool(crv::code::CAMERA_TOOL));
    Tools()->SetToolMode(1101);
    EXPECT_EQ(Tools()->GetToolId(), 806) << "other tools stay";
}

TEST_F(ToolSwitchTest, SelectionDropsTheCategoryName)
{
    const unsigned names[] = { 806, 3, 9 };
    EXPECT_FALSE(Tools()->IsToolActive());
    Tools()->SetSelection(3, names);
    EXPECT_TRUE(Tools()->GetPickedNames().empty()) << "no active tool, nothing kept";

    ASSERT_TRUE(Tools()->SetTool(crv::code::CAMERA_TOOL));
    Tools()->SetSelection(3, names);
    EXPECT_EQ(Tools()->GetPickedNames(), (std::vector<unsigned> { 806, 3, 9 }));
    EXPECT_EQ(g_log.selection, (std::vector<unsigned> { 3, 9 }));
    Tools()->SetSelection(1, names);
    EXPECT_EQ(Tools()->GetPickedNames().size(), 1u);
    EXPECT_TRUE(g_log.selection.empty());
}

TEST_F(ToolSwitchTest, ARowGivesItsToolAFactoryAndItsPaneCaption)
{
    const ToolRow rows[] = { { 839, "Canvas Usage Mapping",
        [](bool asDefault) -> std::unique_ptr<Tool> { return std::make_unique<FakeTool>(839, asDefault); } } };
    ToolSingleton::RegisterTools(rows);
    ASSERT_TRUE(Tools()->SetTool(crv::code::CANVAS_USAGE_TOOL));
    EXPECT_EQ(g_log.created, 1);
    EXPECT_EQ(m_manager->GetPane("ToolPane").caption, "Canvas Usage Mapping");

    // A factory put in place later keeps the caption; a null one takes the tool and its caption away.
    ToolSingleton::RegisterTool(839, [](bool asDefault) { return std::make_unique<FakeTool>(839, asDefault); });
    EXPECT_EQ(ToolSingleton::GetToolCaption(839), "Canvas Usage Mapping");
    ASSERT_TRUE(Tools()->SetTool(crv::code::DEFAULT_TOOL));
    ToolSingleton::RegisterTool(839, nullptr);
    EXPECT_FALSE(ToolSingleton::IsToolRegistered(839));
    EXPECT_TRUE(ToolSingleton::GetToolCaption(839).empty());

    // The framework's own table: the options tool.
    ToolOptions::Register();
    EXPECT_EQ(ToolSingleton::GetToolCaption(860), "Options");
    ToolSingleton::RegisterTool(860, nullptr);
}

} // namespace
