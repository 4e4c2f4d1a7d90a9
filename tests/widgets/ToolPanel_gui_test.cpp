// The tool panel's sections and scrolling, and the shared skin image store behind it.

#include "support/GLTestWindow.h"
#include "platform/skin/wxSkinButton.h"
#include "platform/skin/wxSkinSlider.h"
#include "support/TestEnvironment.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/ToolPanel.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

class ToolPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxSetWorkingDirectory(crvtest::BinaryDir());
        m_frame = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(300, 400));
        m_frame->Show();
        ASSERT_TRUE(crvtest::WaitUntilMapped(*m_frame));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // A panel whose content is `extra` pixels taller than its client area (the sections hold fixed spacers).
    ToolPanel* MakePanel(bool slider, int firstHeight, int secondHeight)
    {
        auto* panel = new ToolPanel(m_frame, slider);
        panel->SetSize(155, 200);
        panel->GetFirstSection("First")->AddSpacer(firstHeight);
        panel->GetSecondSection("Second")->AddSpacer(secondHeight);
        panel->LayoutSections();
        panel->SetSize(155, 200);
        panel->Layout();
        return panel;
    }
    static void Press(wxWindow* window, wxEventType type, int y)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(20, y));
        event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_frame = nullptr;
};

TEST_F(ToolPanelTest, ScrollingStopsAtBothEnds)
{
    // Headers are 18 high: 36 + 100 + 164 = 300 of content in 200 of client.
    ToolPanel* panel = MakePanel(true, 100, 164);
    const int range = 300 - panel->GetClientSize().y;
    ASSERT_EQ(range, 100);

    panel->ScrollContent(50);
    EXPECT_EQ(panel->GetScrollOffset(), 0) << "nothing above the top";
    panel->ScrollContent(-60);
    EXPECT_EQ(panel->GetScrollOffset(), -60);
    EXPECT_EQ(panel->GetScrollSlider()->GetValue(), 60);
    panel->ScrollContent(-500);
    EXPECT_EQ(panel->GetScrollOffset(), -range) << "the bottom meets the client area's bottom";
    EXPECT_EQ(panel->GetScrollSlider()->GetValue(), 100);

    panel->Layout();
    EXPECT_EQ(panel->GetScrollOffset(), 0);
    EXPECT_EQ(panel->GetScrollSlider()->GetValue(), 0);
}

TEST_F(ToolPanelTest, ContentThatFitsDoesNotScroll)
{
    ToolPanel* panel = MakePanel(false, 10, 10);
    panel->ScrollContent(-40);
    EXPECT_EQ(panel->GetScrollOffset(), 0);
}

TEST_F(ToolPanelTest, SliderAndBackgroundDragScroll)
{
    ToolPanel* panel = MakePanel(true, 300, 164); // 300 taller than the client area
    wxCommandEvent slide(wxEVT_SLIDER, panel->GetScrollSlider()->GetId());
    slide.SetInt(50);
    slide.SetEventObject(panel->GetScrollSlider());
    panel->GetEventHandler()->ProcessEvent(slide);
    EXPECT_EQ(panel->GetScrollOffset(), -150);

    // Press, drag 40 down, release: the content follows the hand.
    Press(panel, wxEVT_LEFT_DOWN, 100);
    EXPECT_TRUE(panel->IsDragging());
    Press(panel, wxEVT_MOTION, 140);
    Press(panel, wxEVT_LEFT_UP, 140);
    EXPECT_EQ(panel->GetScrollOffset(), -110);
    EXPECT_FALSE(panel->IsDragging());

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    panel->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(panel->GetScrollOffset(), -140) << "one notch is 30 pixels";
}

TEST_F(ToolPanelTest, SectionsKeepTheirFirstCaptionAndCollapse)
{
    ToolPanel* panel = MakePanel(true, 100, 164);
    wxBoxSizer* first = panel->GetFirstSection("Other caption");
    EXPECT_EQ(panel->GetSectionHeader(0)->GetLabel(), "First");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(panel->GetSectionHeader(2), nullptr);

    auto clickHeader = [panel](int index) {
        wxCommandEvent click(wxEVT_BUTTON, index);
        click.SetEventObject(panel->GetSectionHeader(index));
        panel->GetEventHandler()->ProcessEvent(click);
    };
    // Collapsing the second section keeps the place as far as the shorter content allows.
    panel->ScrollContent(-30);
    clickHeader(1);
    EXPECT_FALSE(panel->IsSectionShown(1));
    EXPECT_EQ(panel->GetScrollOffset(), 0) << "content now fits: the place cannot be kept";
    clickHeader(1);
    EXPECT_TRUE(panel->IsSectionShown(1));

    panel->ScrollContent(-30);
    clickHeader(0);
    EXPECT_FALSE(panel->IsSectionShown(0));
    EXPECT_EQ(panel->GetScrollOffset(), 0) << "collapsing the first section returns to the top";

    panel->CollapseSecondSection(true);
    EXPECT_FALSE(panel->GetSectionHeader(1)->IsShown());
    panel->ExpandSecondSection();
    EXPECT_TRUE(panel->GetSectionHeader(1)->IsShown());
    EXPECT_TRUE(panel->IsSectionShown(1));
}

TEST_F(ToolPanelTest, SkinStoreIsSharedUntilDestroyed)
{
    SkinImageSingleton::DestroyInstance();
    SkinImageSingleton* store = SkinImageSingleton::GetInstance();
    const int reads = SkinImageSingleton::GetFilesRead();
    EXPECT_TRUE(store->headerMImages[0].IsOk());
    EXPECT_TRUE(store->verticalSliderImages[1].IsOk());
    EXPECT_EQ(store->wizardBackground.GetWidth(), 800);
    EXPECT_EQ(store->wizardBackground.GetHeight(), 360);
    EXPECT_TRUE(store->playbackRangeBitmaps[0].GetMask() != nullptr) << "white is transparent";

    MakePanel(true, 10, 10);
    EXPECT_EQ(SkinImageSingleton::GetInstance(), store);
    EXPECT_EQ(SkinImageSingleton::GetFilesRead(), reads) << "a second user reads no file";

    SkinImageSingleton::DestroyInstance();
    SkinImageSingleton::DestroyInstance();
    EXPECT_FALSE(SkinImageSingleton::HasInstance());
    SkinImageSingleton::GetInstance();
    EXPECT_GT(SkinImageSingleton::GetFilesRead(), reads) << "a new store reads its files again";
}

} // namespace
