// A tool in the middle of placing points holds the drill where it is: in the program's own main window the set
// and count commands and playback refuse with a beep, deleting and prepending sets do nothing, and the field view
// hands the tool its own picks only. Once the tool is no longer busy the same commands act again.

#include "MainWindowSupport.h"
#include "foundation/Codes.h"
#include "model/DrillSetListSingleton.h"
#include "model/MessagesPort.h"
#include "model/PerformerListSingleton.h"
#include "support/PortOverrides.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolSingleton.h"
#include "view/FieldViewTestSupport.h"
#include "widgets/ToolPanel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

constexpr int kBusyToolId = 870;
// Where the tool draws its one pickable item.
const VECTOR3 kToolItem(6.0f, 6.0f, 0.0f);

// Busy while the test says so; its overlay is one square under its own name, 7.
class BusyTool : public Tool {
public:
    static inline bool busy = true;
    static inline std::vector<unsigned> picked;

    BusyTool()
        : Tool(false)
    {
    }
    ToolPanel* MakePanel(wxWindow* mainFrame) override
    {
        auto* panel = new ToolPanel(mainFrame, false);
        return panel;
    }
    bool IsBusy() override { return busy; }
    void Draw(int renderMode) override
    {
        if (renderMode != crv::code::RENDER_PICK)
            return;
        glPushName(kBusyToolId);
        glPushName(7);
        glBegin(GL_QUADS);
        glVertex3f(kToolItem.x - 0.5f, kToolItem.y - 0.5f, 0.0f);
        glVertex3f(kToolItem.x + 0.5f, kToolItem.y - 0.5f, 0.0f);
        glVertex3f(kToolItem.x + 0.5f, kToolItem.y + 0.5f, 0.0f);
        glVertex3f(kToolItem.x - 0.5f, kToolItem.y + 0.5f, 0.0f);
        glEnd();
        glPopName();
        glPopName();
    }
    void SetSelection(int count, const unsigned* names) override
    {
        Tool::SetSelection(count, names);
        picked = GetPickedNames();
    }
};

class BusyToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        ToolSingleton::RegisterTool(
            kBusyToolId, [](bool) -> std::unique_ptr<Tool> { return std::make_unique<BusyTool>(); });
        overrides.Wire(crv::ports::Messages().Beep, [this] { ++beeps; });
        auto& performers = PerformerListSingleton::GetInstance();
        performers.AddPerformer(-3.0f, -3.0f);
        performers.AddPerformer(3.0f, -3.0f);
        Sets().AddNewSet(8, -1, true, true);
        Sets().AddNewSet(8, -1, true, true);
        Sets().SetCurrentSetAndCount(2, 0);
        BusyTool::busy = true;
        BusyTool::picked.clear();
        ASSERT_TRUE(ToolSingleton::Instance()->SetTool(kBusyToolId));
        ASSERT_TRUE(ToolSingleton::Instance()->IsToolBusy());
    }
    void TearDown() override
    {
        BusyTool::busy = false;
        ToolSingleton::Instance()->SetTool(crv::code::DEFAULT_TOOL);
        ToolSingleton::RegisterTool(kBusyToolId, nullptr);
        frametest::CloseMainWindow(frame);
    }
    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    GL_Window& View() { return *frame->GetPanelMain()->GetGLWindow(); }
    void Click(const VECTOR3& p)
    {
        View().SetCurrentContext();
        const wxPoint at = View().FieldToScreen(p);
        viewtest::SendMouse(View(), wxEVT_LEFT_DOWN, at, true);
        viewtest::SendMouse(View(), wxEVT_LEFT_UP, at, false);
    }

    DrillFrame* frame = nullptr;
    crvtest::PortOverrides overrides;
    int beeps = 0;
};

} // namespace

TEST_F(BusyToolTest, CommandsThatWouldMoveOrReshapeTheDrillRefuseWhileTheToolIsBusy)
{
    struct Case {
        const char* what;
        int command;
        bool beeps;
    };
    const Case cases[] = {
        { "next set", crv::code::CMD_NEXT_SET, true },
        { "previous set", crv::code::CMD_PREVIOUS_SET, true },
        { "first set", crv::code::CMD_FIRST_SET, true },
        { "next count", crv::code::CMD_NEXT_COUNT, true },
        { "previous count", crv::code::CMD_PREVIOUS_COUNT, true },
        { "play all", crv::code::CMD_PLAY_ALL, true },
        { "play or stop", crv::code::CMD_PLAY_OR_STOP, true },
        { "delete set", crv::code::CMD_DELETE_SET, false },
        { "prepend set", crv::code::CMD_PREPEND_SET, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BusyTool::busy = false;
        Sets().SetCurrentSetAndCount(2, 0);
        BusyTool::busy = true;
        beeps = 0;
        const int sets = Sets().GetNumberOfSets();
        Command(c.command);
        EXPECT_EQ(Sets().GetCurrentSet(), 2);
        EXPECT_EQ(Sets().GetCurrentCount(), 0);
        EXPECT_EQ(Sets().GetNumberOfSets(), sets);
        EXPECT_FALSE(PerformerListSingleton::GetInstance().IsPlaying());
        EXPECT_EQ(beeps, c.beeps ? 1 : 0);
        EXPECT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kBusyToolId));

        // Not busy, the same command does its work: the refusal above was the busy tool's.
        BusyTool::busy = false;
        Command(c.command);
        const bool acted = Sets().GetCurrentSet() != 2 || Sets().GetCurrentCount() != 0
            || Sets().GetNumberOfSets() != sets || PerformerListSingleton::GetInstance().IsPlaying();
        EXPECT_TRUE(acted);
        EXPECT_EQ(beeps, c.beeps ? 1 : 0);
        if (PerformerListSingleton::GetInstance().IsPlaying())
            PerformerListSingleton::GetInstance().StopPlayback();
        if (!ToolSingleton::Instance()->IsCurrentTool(kBusyToolId))
            ASSERT_TRUE(ToolSingleton::Instance()->SetTool(kBusyToolId));
        while (Sets().GetNumberOfSets() < sets)
            Sets().AddNewSet(8, -1, true, true);
    }
}

TEST_F(BusyToolTest, TheFieldViewHandsABusyToolItsOwnPicksOnly)
{
    auto& performers = PerformerListSingleton::GetInstance();
    performers.ClearSelection();
    Click(VECTOR3(-3.0f, -3.0f, 0.0f));
    EXPECT_EQ(performers.GetSelectionCount(), 0);
    EXPECT_TRUE(BusyTool::picked.empty());

    Click(kToolItem);
    EXPECT_EQ(BusyTool::picked, (std::vector<unsigned> { 7 }));

    BusyTool::busy = false;
    ToolSingleton::Instance()->SetToolMode(crv::code::MODE_PERFORMER);
    Click(VECTOR3(-3.0f, -3.0f, 0.0f));
    EXPECT_EQ(performers.GetSelectionCount(), 1);
}

TEST_F(BusyToolTest, EveryPanelKnowsTheToolThatMadeIt)
{
    Tool* tool = ToolSingleton::Instance()->GetCurrentTool();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->GetPanel(), nullptr);
    EXPECT_EQ(tool->GetPanel()->GetOwnerTool(), tool);
    ASSERT_TRUE(ToolSingleton::Instance()->SetTool(crv::code::FORM_LINE_TOOL));
    Tool* line = ToolSingleton::Instance()->GetCurrentTool();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPanel()->GetOwnerTool(), line);
}
