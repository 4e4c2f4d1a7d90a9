// Opening a tool through its menu command in the program's main window draws the field view a bounded number of
// times: with a large ensemble every frame drawn is a visible wait, so a frame nobody sees must not be drawn.

#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "frame/RunUntil.h"
#include "model/PerformerListSingleton.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/MotionToolIds.h"
#include "tools/performers/PerformerToolIds.h"
#include "support/WindowPixels.h"
#include "view/GL_Window.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <functional>
#include <string>

namespace {

class ToolOpenPaintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        view = frame->GetPanelMain() ? frame->GetPanelMain()->GetGLWindow() : nullptr;
        ASSERT_NE(view, nullptr);
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 40; ++i)
            list.AddPerformer(-10.0f + 1.0f * static_cast<float>(i % 20), -2.0f + 2.0f * static_cast<float>(i / 20));
        frame->ProcessCommand(crv::code::CMD_SELECT_ALL);
        Settle();
    }
    void TearDown() override
    {
        if (ToolSingleton::HasInstance())
            ToolSingleton::Instance()->SetTool(0);
        PerformerListSingleton::GetInstance().Reset();
        frametest::CloseMainWindow(frame);
    }

    // Everything queued so far handled, twice over: a paint asked for while the first round ran comes in the second.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            frametest::HandleQueuedEvents();
    }

    // The field view's frames drawn from the action until the window is idle again; 0 when the view did not
    // show the result at all. The frame clock may hold a paint back: the wait is for the first frame, then idle.
    unsigned long long FramesFor(const std::function<void()>& action)
    {
        const unsigned long long before = view->GetFrameNumber();
        action();
        if (!crvtest::RunEventsUntil([&] { return view->GetFrameNumber() > before; }))
            return 0;
        Settle();
        return view->GetFrameNumber() - before;
    }

    DrillFrame* frame = nullptr;
    GL_Window* view = nullptr;
};

// Each way a tool opens (a redraw of the view, a new form, the selection handed over, the frame's default redraw
// of every view), and the switch back to the default tool: the frame that shows the result, and one more for the
// size the toolkit gives the window again after the new pane's controls came (it once drew 8 frames to open a
// tool and 4 to close it).
TEST_F(ToolOpenPaintsTest, OpeningAToolDrawsTheFieldViewAtMostTwice)
{
    namespace code = crv::code;
    const int commands[] = { code::GROUPS_TOOL, code::ORDERING_TOOL, code::FORM_LINE_TOOL, code::FORM_BLOCK_TOOL,
        code::SWITCH_PERFORMER_TOOL, code::PERFORMER_LABEL_TOOL, code::SET_PROPERTIES_TOOL };
    for (int command : commands) {
        SCOPED_TRACE(command);
        const unsigned long long opening = FramesFor([&] { frame->ProcessCommand(command); });
        EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), command);
        const unsigned long long closing
            = FramesFor([] { ToolSingleton::Instance()->SetTool(code::DEFAULT_TOOL); });
        EXPECT_GE(opening, 1u) << "the view shows the opened tool";
        EXPECT_LE(opening, 2u);
        EXPECT_GE(closing, 1u);
        EXPECT_LE(closing, 2u);
    }
}

// The field view after an open, once idle, is what a full repaint of the window shows: the frozen switch left
// nothing of it unpainted. (The pane's entries are left out: the toolkit animates their change of state.)
TEST_F(ToolOpenPaintsTest, TheFieldViewAfterAnOpenIsWhatAFullRepaintShows)
{
    if (!crvtest::KeepOffScreen(*frame))
        GTEST_SKIP() << "the display cannot keep the window off screen";
    for (int command : { crv::code::ORDERING_TOOL, crv::code::FORM_LINE_TOOL }) {
        SCOPED_TRACE(command);
        ASSERT_GE(FramesFor([&] { frame->ProcessCommand(command); }), 1u);
        const std::string shown = crvtest::ShownPixels(*view);
        ASSERT_FALSE(shown.empty());
        frame->Refresh();
        frame->Update();
        Settle();
        EXPECT_TRUE(shown == crvtest::ShownPixels(*view));
    }
}

} // namespace
