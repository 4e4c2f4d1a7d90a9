// The main window's menu bar and tool bar item by item (id, kind, label with its accelerator, help text, order,
// separators; each button's id, tip, pressed tool and images, and the dividers), against a recorded layout. The
// rows that build them may move between tables; what the user sees must not change.

#include "app/Corvanta.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/MainToolbar.h"
#include "frame/MainWindowSupport.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/statbmp.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Kind(const wxMenuItem& item)
{
    if (item.IsSeparator())
        return "separator";
    if (item.IsSubMenu())
        return "submenu";
    if (item.IsCheck())
        return "check";
    if (item.IsRadio())
        return "radio";
    return "item";
}

void DumpMenu(const wxMenu& menu, int depth, std::ostringstream& out)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        // The recent drills are the user's, not the layout.
        if (item->GetId() >= crv::code::CMD_RECENT_FIRST && item->GetId() <= crv::code::CMD_RECENT_LAST)
            continue;
        out << std::string(depth * 2, ' ') << Kind(*item);
        if (!item->IsSeparator())
            out << " id=" << (item->IsSubMenu() ? 0 : item->GetId()) << " label=\""
                << item->GetItemLabel().utf8_string() << "\" help=\"" << item->GetHelp().utf8_string() << "\"";
        out << "\n";
        if (item->GetSubMenu())
            DumpMenu(*item->GetSubMenu(), depth + 1, out);
    }
}

// A short fingerprint of an image's pixels, so that a button that loads another picture shows.
unsigned long Fingerprint(const wxImage& image)
{
    if (!image.IsOk())
        return 0;
    unsigned long hash = 5381;
    const unsigned char* data = image.GetData();
    const size_t size = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    for (size_t i = 0; i < size; ++i)
        hash = hash * 33 + data[i];
    return hash & 0xffffffffUL;
}

void DumpToolbar(const MainToolbar& bar, std::ostringstream& out)
{
    for (const wxWindow* child : bar.GetChildren()) {
        if (wxDynamicCast(child, wxStaticBitmap)) {
            out << "divider\n";
            continue;
        }
        const auto found = bar.GetButtons().find(child->GetId());
        if (found == bar.GetButtons().end()) {
            out << "other id=" << child->GetId() << "\n";
            continue;
        }
        const ToolbarButton& button = found->second;
        out << "button id=" << child->GetId() << " tool=" << button.toolId << " tip=\""
            << child->GetToolTipText().utf8_string() << "\" images=";
        for (const wxImage& image : button.images)
            out << Fingerprint(image) << ",";
        out << "\n";
    }
}

std::string Recorded(const std::string& name)
{
    std::ifstream in(crvtest::SourceDir() + "/tests/fixtures/frame/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MenuLayoutTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", GetParam() ? "true" : "false");
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        frametest::CloseMainWindow(frame);
        Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "false");
    }

    std::string Layout() const
    {
        std::ostringstream out;
        const wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
            out << "menu \"" << bar->GetMenuLabel(i).utf8_string() << "\"\n";
            DumpMenu(*bar->GetMenu(i), 1, out);
        }
        out << "toolbar\n";
        DumpToolbar(*frame->GetMainToolbar(), out);
        return out.str();
    }

    DrillFrame* frame = nullptr;
};

TEST_P(MenuLayoutTest, MenusAndToolBarAreTheRecordedOnes)
{
    // A build without the cascade tool offers it under no flag.
    const std::string name = GetParam() && CORVANTA_CASCADE_TOOL ? "layout-with-cascade.txt" : "layout.txt";
    const std::string actual = Layout();
    const std::string recorded = Recorded(name);
    if (actual != recorded)
        std::ofstream(crvtest::BinaryDir() + "/" + name) << actual;
    EXPECT_EQ(actual, recorded) << "the layout now shown is in " << crvtest::BinaryDir() << "/" << name;
}

INSTANTIATE_TEST_SUITE_P(CascadeFlag, MenuLayoutTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "CascadeOn" : "CascadeOff"; });

} // namespace
