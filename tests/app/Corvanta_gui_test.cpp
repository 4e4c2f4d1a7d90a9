// The application object's process-wide answers and its start-up-complete hand-over, on an object made beside
// the test harness's own application.

#include "app/Corvanta.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/log.h>

namespace {

// Collects the error lines written while it is installed.
class ErrorCounter : public wxLog {
public:
    int errors = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            ++errors;
    }
};

class CorvantaObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_harness = wxApp::GetInstance();
        m_app = std::make_unique<Corvanta>();
        wxApp::SetInstance(m_harness);
    }
    void TearDown() override
    {
        m_app.reset();
        wxApp::SetInstance(m_harness);
    }
    wxAppConsole* m_harness = nullptr;
    std::unique_ptr<Corvanta> m_app;
};

TEST_F(CorvantaObjectTest, VersionAndBuildFlags)
{
    m_app->SetVersion();
    EXPECT_EQ(m_app->GetVersionString(), "2.0.04");
    EXPECT_EQ(m_app->GetDrillVersion(), 30);
    EXPECT_EQ(m_app->GetBuildConfigValue("ENABLE_CASCADE_TOOL"), "false");
    EXPECT_FALSE(m_app->IsBuildFlagEnabled("ENABLE_CASCADE_TOOL"));
    EXPECT_FALSE(m_app->IsBuildFlagEnabled("NO_SUCH_KEY"));
    EXPECT_EQ(m_app->GetBuildConfigValue("NO_SUCH_KEY"), "");
    EXPECT_EQ(Corvanta::GetRunning(), nullptr) << "the harness runs another application";
}

TEST_F(CorvantaObjectTest, OnlyItsOwnStartupEventCompletesStartUpAndOnlyOnce)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "app");
    auto* button = new wxButton(frame, 1, "one");
    ErrorCounter counter;
    wxLog* previous = wxLog::SetActiveTarget(&counter);

    wxCommandEvent otherId(wxEVT_BUTTON, 2);
    m_app->ProcessEvent(otherId);
    wxCommandEvent someButton(wxEVT_BUTTON, 1);
    someButton.SetEventObject(button);
    m_app->ProcessEvent(someButton);
    EXPECT_EQ(counter.errors, 0) << "a window's button with id 1 is not the start-up event";

    // With no frame the genuine event reports it, once.
    wxCommandEvent startup(wxEVT_BUTTON, 1);
    m_app->ProcessEvent(startup);
    wxCommandEvent again(wxEVT_BUTTON, 1);
    m_app->ProcessEvent(again);
    EXPECT_EQ(counter.errors, 1);

    wxLog::SetActiveTarget(previous);
    frame->Destroy();
}

} // namespace
