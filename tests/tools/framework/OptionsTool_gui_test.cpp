// The options tool's settings and its password gate.

#include "app/AdministrationSettings.h"
#include "app/GlobalSettings.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "tools/framework/ToolOpPanel.h"
#include "tools/framework/ToolOptions.h"
#include "widgets/mySkinCheckBox.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace {

class OptionsToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
        ASSERT_NE(admin, nullptr);
        admin->SetOperative(false);
        m_frame = new wxFrame(nullptr, wxID_ANY, "options", wxDefaultPosition, wxSize(300, 400));
        panel = static_cast<ToolOpPanel*>(tool.CreatePanel(m_frame));
        m_frame->Show();
        ToolOpPanel::SetNotice([this](wxWindow*, const wxString&, const wxString& title) { notices.push_back(title); });
    }
    void TearDown() override
    {
        ToolOpPanel::SetPasswordPrompt(nullptr);
        ToolOpPanel::SetNotice(nullptr);
        admin->SetOperative(false);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    void Click(int index)
    {
        wxSkinCheckBox* box = panel->GetCheck(index)->GetCheckBox();
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(box->GetValue());
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }

    ToolOptions tool;
    ToolOpPanel* panel = nullptr;
    AdministrationSettings* admin = nullptr;
    std::vector<wxString> notices;
    wxFrame* m_frame = nullptr;
};

TEST_F(OptionsToolTest, OperateNeedsTheExactPasswordAndCancelChangesNothing)
{
    struct Case {
        std::optional<wxString> entered;
        bool operative;
        const char* notice;
    };
    const Case cases[] = {
        { wxString("plumharborkey"), false, "Invalid password" },
        { wxString("PlumHarborKey "), false, "Invalid password" },
        { std::nullopt, false, nullptr },
        { wxString("PlumHarborKey"), true, "Congratulations!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered ? c.entered->ToStdString() : "cancel");
        admin->SetOperative(false);
        panel->UpdateToolDisplay();
        notices.clear();
        ToolOpPanel::SetPasswordPrompt([&](wxWindow*) { return c.entered; });
        Click(ToolOpPanel::OPERATE);
        EXPECT_EQ(admin->IsOperative(), c.operative);
        EXPECT_EQ(panel->GetCheck(ToolOpPanel::OPERATE)->GetValue(), c.operative);
        ASSERT_EQ(notices.size(), c.notice ? 1u : 0u);
        if (c.notice)
            EXPECT_EQ(notices[0], c.notice);
    }
    Click(ToolOpPanel::OPERATE); // unchecking needs no password
    EXPECT_FALSE(admin->IsOperative());
}

TEST_F(OptionsToolTest, ChecksShowAndStoreTheirSettings)
{
    const bool send = admin->GetSendLogs();
    EXPECT_EQ(panel->GetCheck(ToolOpPanel::SEND_LOGS)->GetValue(), send);
    Click(ToolOpPanel::SEND_LOGS);
    EXPECT_EQ(admin->GetSendLogs(), !send);
    const bool scroll = GlobalSettings::GetInstance()->GetAutoScroll();
    Click(ToolOpPanel::AUTO_SCROLL);
    EXPECT_EQ(GlobalSettings::GetInstance()->GetAutoScroll(), !scroll);
    Click(ToolOpPanel::AUTO_SCROLL);
    Click(ToolOpPanel::SEND_LOGS);
}

TEST(OperativePassword, ComparisonIsExact)
{
    EXPECT_TRUE(ToolOpPanel::PasswordMatches("PlumHarborKey", "PlumHarborKey"));
    for (const char* wrong : { "", "PlumHarborKe", "PlumHarborKeyX", "PlumHarborkey" })
        EXPECT_FALSE(ToolOpPanel::PasswordMatches(wrong, "PlumHarborKey")) << wrong;
    EXPECT_EQ(ToolOpPanel::OperativePassword(), "PlumHarborKey");
}

} // namespace
