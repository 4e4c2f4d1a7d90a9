// Opening a drill in the real main window when the reading child dies half-way through streaming it back: the
// load error is shown and the window holds a new drill, as for any refused file, and the same file then opens
// whole.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "frame/MainWindowSupport.h"
#include "support/ReadingJobs.h"
#include "support/Screenshot.h"
#include "view/GL_Window.h"

#include <wx/ffile.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace filestest;

namespace {

// Told through the environment to the reading process (this test program): a timeline that stalls it past its
// time limit once its reply is under way.
constexpr char kStallAtTimeline[] = "CORVANTA_TEST_STALL_AT_TIMELINE";

void ArrangeTheReadingProcess()
{
    if (!std::getenv(kStallAtTimeline))
        return;
    crv::ports::TimelinePort& timeline = crv::ports::Timeline();
    const auto save = timeline.SaveTimeline.GetWired();
    timeline.SaveTimeline = [save](boost::archive::text_oarchive& ar) {
        // Pushes all that came before through the block into the pipe, then outlives the limit.
        ar << std::string(512 * 1024, 'x');
        std::this_thread::sleep_for(std::chrono::seconds(4));
        save(ar);
    };
}

const crvtest::ArrangeInReadingProcess g_arranged(&ArrangeTheReadingProcess);

class DrillStreamedLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::FileDialogs::Register(&dialogs);
        crv::misc::SetMissingFileAsker([](wxString&) { return false; });
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = wxString::FromUTF8(crvtest::TempHome()) + "/files/" + info->test_suite_name() + "." + info->name();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
        m_limit = crv::IsolatedReader::GetTimeLimit();
    }
    void TearDown() override
    {
        crv::IsolatedReader::SetTimeLimit(m_limit);
        frametest::CloseMainWindow(frame);
        crv::misc::SetMissingFileAsker(nullptr);
        crv::FileDialogs::Register(nullptr);
    }
    void Screenshot(const std::string& name)
    {
        crvtest::SaveScreenshot(name, [] {
            for (int i = 0; i < 20; ++i)
                wxTheApp->Yield();
        });
    }

    // A drill of 300 performers and 30 sets, written as from elsewhere: this program holds no fingerprint of it,
    // so it is read through the child. Performer 250's record is broken when asked.
    wxString WriteOutsideDrill(bool broken)
    {
        DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
        for (int s = 1; s < 30; ++s)
            sets.AddNewSet(8, -1, false, true);
        for (int i = 1; i <= 300; ++i) {
            auto p = PerformerListSingleton::GetInstance().AddPerformer(i % 40 * 1.0f, i / 40 * 1.0f);
            for (int s = 2; s <= 30; ++s)
                p->SetPosition(VECTOR3(i % 40 + s * 0.5f, i / 40 * 1.0f, 0.0f), s, 0);
        }
        PerformerListSingleton::GetInstance().FindPerformer("250")->SetPersonName("BROKEN-RECORD");
        sets.SetCurrentSetAndCount(1, 0);
        const wxString path = folder + (broken ? "/broken.drl" : "/big.drl");
        ProductionInfo show;
        show.EnsureCurrentSegment();
        std::string bytes = DrillDocument::WriteToString(show);
        // The name claims 3 bytes: the rest of it is read as the next field, which it cannot be.
        const size_t at = bytes.find(" 13 BROKEN-RECORD ");
        EXPECT_NE(at, std::string::npos);
        if (broken && at != std::string::npos)
            bytes.replace(at, 3, " 3");
        wxFFile file(path, "wb");
        EXPECT_TRUE(file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close());
        return path;
    }

    // The load error told with its cause, and the window on a new drill, as for any refused file.
    void ExpectTheLoadErrorAndANewDrill(const char* cause)
    {
        ASSERT_FALSE(dialogs.shown.empty());
        const wxString& told = dialogs.shown.back();
        EXPECT_TRUE(told.StartsWith("Corvanta Error: An Error occurred while trying to load this file")) << told;
        EXPECT_TRUE(told.Contains(cause)) << told;
        EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerCount(), 0) << "nothing half-read stays";
        EXPECT_EQ(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 1);
        EXPECT_EQ(frame->GetTitle(), "Corvanta ~ New Drill");
        EXPECT_FALSE(frame->HasFile());
    }

    crvtest::ScriptedDialogs dialogs;
    DrillFrame* frame = nullptr;
    wxString folder;
    int m_limit = 0;
};

TEST_F(DrillStreamedLoad, AChildDyingWhileItStreamsTheDrillGivesTheLoadErrorAndANewDrill)
{
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    const wxString path = WriteOutsideDrill(false);
    ASSERT_EQ(sets.GetNumberOfSets(), 30);
    frame->NewDrill();
    {
        // This test program reads the drill, and its reading process stalls at the timeline.
        // (started at the first read, with the environment as it is then).
        setenv(kStallAtTimeline, "1", 1);
        const crvtest::ReadThroughThisProgram reader;
        crv::IsolatedReader::SetTimeLimit(1);
        EXPECT_FALSE(frame->Load(path, false));
        unsetenv(kStallAtTimeline);
        crv::IsolatedReader::SetTimeLimit(m_limit);
    }
    ExpectTheLoadErrorAndANewDrill("the file is damaged");
    Screenshot("streamed-load-refused");

    EXPECT_TRUE(frame->Load(path, false));
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerCount(), 300);
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetNumberOfSets(), 30);
    EXPECT_TRUE(frame->HasFile());
    Screenshot("streamed-load-whole");
}

// The child's read fails at performer 250, after it streamed the performers before: the window tells the error
// the child met, not the cut reply's, and holds a new drill.
TEST_F(DrillStreamedLoad, ARecordBrokenAfterManyPerformersStreamedGivesItsLoadErrorAndANewDrill)
{
    const wxString path = WriteOutsideDrill(true);
    frame->NewDrill();
    EXPECT_FALSE(frame->Load(path, false));
    ExpectTheLoadErrorAndANewDrill("input stream error");
    Screenshot("streamed-load-broken-record");
}

// Opening a drill over another paints the field view with the drill read, never with the one it replaces.
TEST_F(DrillStreamedLoad, OpeningADrillPaintsOnlyTheDrillRead)
{
    const wxString path = WriteOutsideDrill(false);
    frame->NewDrill();
    for (int i = 1; i <= 3; ++i)
        PerformerListSingleton::GetInstance().AddPerformer(i * 2.0f, 0.0f);
    frame->RefreshViews();
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield();
    GL_Window* view = frame->GetPanelMain()->GetGLWindow();
    ASSERT_NE(view, nullptr);
    std::vector<int> painted;
    const auto onPaint = [&painted](wxPaintEvent& event) {
        painted.push_back(PerformerListSingleton::GetInstance().GetPerformerCount());
        event.Skip();
    };
    view->Bind(wxEVT_PAINT, onPaint);
    EXPECT_TRUE(frame->Load(path, false));
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield();
    view->Unbind(wxEVT_PAINT, onPaint);
    ASSERT_FALSE(painted.empty());
    for (const int count : painted)
        EXPECT_EQ(count, 300);
}

} // namespace
