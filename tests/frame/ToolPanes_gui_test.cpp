// The tool panes of the program's main window: every tool's pane title as the tool list names it, titles that
// read on the caption picture, and the main tool bar's highlight following the tool switch without complaint.

#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/MainToolbar.h"
#include "frame/MainWindowSupport.h"
#include "frame/myAuiDockArt.h"
#include "support/LogRecorder.h"
#include "support/SameImage.h"
#include "support/TestEnvironment.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/MotionToolIds.h"
#include "widgets/ToolPanel.h"
#include "widgets/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cmath>
#include <cstring>

namespace {

struct ToolCaption {
    int id;
    const char* caption;
};

// The tool list: every tool id with its pane title.
const ToolCaption kToolList[] = {
    { 99, "Render to Video" },
    { 311, "New Performers" },
    { 700, "Print Mode" },
    { 802, "Groups" },
    { 804, "Set Properties" },
    { 805, "Canvas Editor" },
    { 806, "Camera" },
    { 808, "Show Manager" },
    { 809, "Ordering" },
    { 810, "Curve Tool" },
    { 811, "Line Tool" },
    { 812, "Circle Tool" },
    { 813, "Block Tool" },
    { 814, "Arc Tool" },
    { 815, "Clone Tool" },
    { 820, "Performance Detail" },
    { 821, "Performer Label" },
    { 822, "Revert To..." },
    { 823, "Create & Edit Props" },
    { 824, "Switch Performers" },
    { 825, "Performer Editor" },
    { 830, "Follow the Leader" },
    { 831, "Rotate Path" },
    { 832, "Cascade Stepoff/Halt" },
    { 839, "Canvas Usage Mapping" },
    { 840, "Text Boxes" },
    { 841, "Arrows" },
    { 842, "Dot Sheets" },
    { 850, "Uniform Editor" },
    { 851, "Flag Editor" },
    { 852, "Drum Editor" },
    { 860, "Options" },
    { 861, "Display Options" },
    { 1103, "Paths" },
};

using crvtest::SameImage;

// Relative luminance and contrast ratio as the usual legibility guidelines define them.
double Luminance(unsigned char r, unsigned char g, unsigned char b)
{
    const auto lin = [](unsigned char c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class ToolPanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        if (ToolSingleton::HasInstance())
            ToolSingleton::Instance()->SetTool(0);
        frametest::CloseMainWindow(frame);
    }

    DrillFrame* frame = nullptr;
};

TEST_F(ToolPanesTest, EveryToolPaneIsTitledAsTheToolListNamesIt)
{
    int opened = 0;
    for (const ToolCaption& tool : kToolList) {
        if (!ToolSingleton::IsToolRegistered(tool.id))
            continue;
        SCOPED_TRACE(tool.id);
        EXPECT_EQ(ToolSingleton::GetToolCaption(tool.id).ToStdString(), tool.caption);
        ++opened;
    }
    EXPECT_GE(opened, 30) << "tools of this build";
    // The title the designer sees is the pane's own.
    for (int id : { 809, 821 }) {
        ASSERT_TRUE(ToolSingleton::Instance()->SetTool(id));
        EXPECT_EQ(frame->GetAuiManager().GetPane("ToolPane").caption, ToolSingleton::GetToolCaption(id));
    }
}

// A tool with a button shows it pressed while it is current, and plain after; a tool without one (and the
// welcome tool before it) writes nothing to the log. The revert tool's button carries its menu command's id.
TEST_F(ToolPanesTest, ToolButtonsFollowTheSwitchWithoutWarnings)
{
    namespace code = crv::code;
    MainToolbar* bar = frame->GetMainToolbar();
    ASSERT_NE(bar, nullptr);
    crvtest::LogRecorder log;
    const std::pair<int, int> toolAndButton[]
        = { { code::PERFORMER_LABEL_TOOL, code::PERFORMER_LABEL_TOOL }, { code::PATHS_TOOL, 0 },
              { code::REVERT_TOOL, code::CMD_REVERT_PERFORMER }, { code::FORM_LINE_TOOL, code::FORM_LINE_TOOL },
              { code::OPTIONS_TOOL, 0 }, { code::SET_PROPERTIES_TOOL, code::SET_PROPERTIES_TOOL } };
    int previousButton = 0;
    for (const auto& [tool, button] : toolAndButton) {
        SCOPED_TRACE(tool);
        ASSERT_TRUE(ToolSingleton::Instance()->SetTool(tool));
        EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), tool);
        if (button) {
            const ToolbarButton& pressed = bar->GetButtons().at(button);
            EXPECT_TRUE(SameImage(pressed.button->GetBitmapLabel(), pressed.images[1]));
        }
        if (previousButton) {
            const ToolbarButton& plain = bar->GetButtons().at(previousButton);
            EXPECT_TRUE(SameImage(plain.button->GetBitmapLabel(), plain.images[0]));
        }
        previousButton = button;
    }
    EXPECT_EQ(log.Count("Button map does not contain key"), 0);
}

// The pane titles stand on the caption picture: both the active and the inactive title colour read on it.
TEST_F(ToolPanesTest, PaneTitlesReadOnTheCaptionPicture)
{
    wxImage caption("bitmaps/Interface/CaptionBar.gif", wxBITMAP_TYPE_GIF);
    ASSERT_TRUE(caption.IsOk());
    double background = 0.0;
    for (int x = 0; x < caption.GetWidth(); ++x)
        for (int y = 0; y < caption.GetHeight(); ++y)
            background += Luminance(caption.GetRed(x, y), caption.GetGreen(x, y), caption.GetBlue(x, y));
    background /= caption.GetWidth() * caption.GetHeight();
    wxAuiDockArt* art = frame->GetAuiManager().GetArtProvider();
    ASSERT_NE(dynamic_cast<myAuiDockArt*>(art), nullptr);
    for (int which : { wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR }) {
        const wxColour text = art->GetColour(which);
        EXPECT_GE(Contrast(Luminance(text.Red(), text.Green(), text.Blue()), background), 4.5) << which;
    }
}

// The light pixels (the panels' label colour on their dark fade) of a rectangle of the screen as it shows now.
int LightPixelsOnScreen(const wxRect& rect)
{
    wxString display;
    wxGetEnv("DISPLAY", &display);
    const wxString file = wxString(crvtest::TempHome()) + "/screen-part.png";
    // Without disabling the windows while it waits: enabling them again would repaint them.
    wxExecute(wxString::Format("import -display %s -window root -crop %dx%d+%d+%d +repage %s", display, rect.width,
                  rect.height, rect.x, rect.y, file),
        wxEXEC_SYNC | wxEXEC_NODISABLE);
    const wxImage part(file, wxBITMAP_TYPE_PNG);
    int light = 0;
    for (int x = 0; part.IsOk() && x < part.GetWidth(); ++x)
        for (int y = 0; y < part.GetHeight(); ++y)
            light += part.GetRed(x, y) > 150 && part.GetGreen(x, y) > 150 && part.GetBlue(x, y) > 150 ? 1 : 0;
    return light;
}

myStaticText* LabelNamed(wxWindow* panel, const wxString& start)
{
    for (wxWindow* child : panel->GetChildren())
        if (auto* text = dynamic_cast<myStaticText*>(child); text && text->GetLabel().StartsWith(start))
            return text;
    return nullptr;
}

// The labels of a tool pane are drawn where a scroll of the pane moved them, not only after the next repaint.
TEST_F(ToolPanesTest, LabelsStayDrawnWhenAToolPaneScrolls)
{
    const std::pair<int, const char*> labels[] = { { 808, "# of Productions in Show:" },
        { 808, "Current Loaded Production:" }, { 802, "Show Static Groups" }, { 842, "Font Size:" } };
    for (const auto& [tool, start] : labels) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(ToolSingleton::Instance()->SetTool(tool));
        ToolPanel* panel = ToolSingleton::Instance()->GetCurrentTool()->GetPanel();
        ASSERT_NE(panel, nullptr);
        myStaticText* label = LabelNamed(panel, start);
        ASSERT_NE(label, nullptr);
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield();
        // A few wheel steps, each drawn before the next, bring the label up into the pane's visible part.
        const wxRect visible = panel->GetScreenRect();
        for (int step = 0; step < 12 && label->GetScreenRect().GetBottom() > visible.GetBottom() - 40; ++step) {
            panel->ScrollContent(-30);
            for (int i = 0; i < 5; ++i)
                wxTheApp->Yield();
        }
        const wxRect at = label->GetScreenRect().Intersect(visible);
        ASSERT_GT(at.height, 5) << "the label is in the pane's visible part";
        // The paint comes when the display server asks for it: the label is looked for until it shows.
        int light = 0;
        for (int tries = 0; tries < 10 && light <= 10; ++tries) {
            wxTheApp->Yield();
            light = LightPixelsOnScreen(at);
        }
        EXPECT_GT(light, 10);
    }
}

} // namespace
