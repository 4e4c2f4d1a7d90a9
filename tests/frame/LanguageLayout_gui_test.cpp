// The main window built in Dutch, whose texts run longer than the English ones: labels grow to their texts instead
// of cutting them off.

#include "foundation/wxTranslationHelper.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "support/TestEnvironment.h"
#include "widgets/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/translation.h>

#include <memory>

namespace {

class DutchWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = std::make_unique<wxFileConfig>("CorvantaTest", "", crvtest::TempHome() + "/dutch-layout.cfg");
        helper = std::make_unique<wxTranslationHelper>(nullptr, crvtest::BinaryDir() + "/Translations", config.get());
        ASSERT_TRUE(helper->SelectLanguage(wxLANGUAGE_DUTCH));
        frame = frametest::OpenMainWindow();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        frametest::CloseMainWindow(frame);
        helper.reset();
        wxTranslations::Set(nullptr);
    }
    // Every label of that name under the window shows its whole text.
    static void ExpectWhole(wxWindow* root, const wxString& name)
    {
        int seen = 0;
        for (wxWindow* child : root->GetChildren()) {
            auto* label = dynamic_cast<myStaticText*>(child);
            if (!label || label->GetName() != name)
                continue;
            ++seen;
            EXPECT_LE(label->GetTextExtent(label->GetLabel()).x, label->GetSize().x) << label->GetLabel();
        }
        EXPECT_GT(seen, 0) << name;
    }
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<wxTranslationHelper> helper;
    DrillFrame* frame = nullptr;
};

} // namespace

TEST_F(DutchWindow, TheTimelinesRowLabelsShowTheirWholeTexts)
{
    wxWindow* timeline = frame->GetAuiManager().GetPane("PanelTimeline").window;
    ASSERT_NE(timeline, nullptr);
    ExpectWhole(timeline, "rowLabel");
}
