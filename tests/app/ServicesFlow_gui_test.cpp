// The online services in a real application: an accepted update offer downloads the installer under the
// progress window and says where it is, and the previous run's log reaches the log server only after the user
// agreed in the ask-to-send question of the start-up command.

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/DialogAskToSendLog.h"
#include "app/GlobalSettings.h"
#include "app/LocalServers.h"
#include "app/ServiceSettings.h"
#include "app/UpdateService.h"
#include "app/WebJobs.h"
#include "files/FileDialogs.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/MainWindowSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "view/FieldViewRegistration.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <chrono>
#include <thread>

namespace {

using Answer = crv::FileDialogs::Answer;

std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (file.IsOpened()) {
        bytes.resize(static_cast<size_t>(file.Length()));
        bytes.resize(file.Read(bytes.data(), bytes.size()));
    }
    return bytes;
}

template <class F> bool WaitFor(F cond)
{
    for (int i = 0; i < 300 && !cond(); ++i) {
        wxTheApp->Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return cond();
}

class UpdateDownloadFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceSettings::Get().Clear();
        // The offer of the download is taken.
        dialogs.answer = Answer::Yes;
        crv::FileDialogs::Register(&dialogs);
        m_oldTmp = wxGetenv("TMPDIR");
        tmp = crvtest::TempHome() + "/tmp-gui-download";
        wxFileName::Mkdir(tmp, 0700, wxPATH_MKDIR_FULL);
        wxSetEnv("TMPDIR", tmp);
    }
    void TearDown() override
    {
        crv::WebJobs::JoinAll();
        crv::FileDialogs::Register(nullptr);
        ServiceSettings::Get().Clear();
        wxFileName::Rmdir(tmp, wxPATH_RMDIR_RECURSIVE);
        if (m_oldTmp.empty())
            wxUnsetEnv("TMPDIR");
        else
            wxSetEnv("TMPDIR", m_oldTmp);
    }
    size_t FileCount() const
    {
        wxArrayString names;
        return wxDir::GetAllFiles(tmp, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    }
    crvtest::ScriptedDialogs dialogs;
    wxString tmp;

private:
    wxString m_oldTmp;
};

// From the reply of the update service to the installer in the temporary folder, through the default accept.
TEST_F(UpdateDownloadFlowTest, AcceptedOfferIsDownloadedAndNeverStarted)
{
    const std::string installer(200 * 1024, 'I');
    crvtest::LocalServer files("/Corvanta-99.deb", installer);
    const std::string reply = R"({"CorvantaUpdateResponse": {"downloadUrl": ")" + files.Base().utf8_string()
        + R"(/Corvanta-99.deb", "filename": "../../Corvanta-99.deb", "major": 99, "minor": 0, "revision": 1}})";
    crvtest::LocalServer service("/update?", reply);
    ServiceSettings::Get().SetUpdateApiUrl(service.Base());
    ASSERT_FALSE(crv::UpdateService::AcceptHook());

    crv::UpdateService::CheckForNewVersion();
    ASSERT_TRUE(WaitFor([&] { return !dialogs.shown.empty(); }));
    ASSERT_EQ(dialogs.asked.size(), 1u) << "the offer, and no cancel question";
    const wxString path = tmp + "/Corvanta-99.deb";
    EXPECT_EQ(ReadBytes(path), installer);
    EXPECT_EQ(FileCount(), 1u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].StartsWith("Corvanta Update: The update has been downloaded to:\n" + path))
        << dialogs.shown[0];
}

TEST_F(UpdateDownloadFlowTest, FailedDownloadSaysWhyAndLeavesNothing)
{
    crvtest::LocalServer files("/other", "x");
    crv::UpdateOffer offer;
    offer.major = 99;
    offer.downloadUrl = files.Base() + "/Corvanta-99.deb";
    crv::UpdateService::DownloadOffer(offer);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].StartsWith("Corvanta Update: The update could not be downloaded."));
    EXPECT_NE(dialogs.shown[0].Find("404"), wxNOT_FOUND) << dialogs.shown[0];
    EXPECT_EQ(FileCount(), 0u);
}

// The start-up command after a bad close, against a local log server.
class LogConsentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frametest::WireMainWindow();
        crv::FileDialogs::Register(&dialogs);
        dialogs.answer = Answer::No;
        DialogAskToSendLog::AskHook() = [this](wxWindow*, bool) {
            ++questions;
            return answer;
        };
        Corvanta::PrepareProgramFolder(crvtest::BinaryDir());
        ServiceSettings& s = ServiceSettings::Get();
        s.Clear();
        s.SetLogServerHost(server.Host());
        s.SetLogServerFolder("site");
        s.SetFtpUser("u@example.org");
        s.SetFtpPassword("pw");
        s.SetFtpAllowPlain(true);
        admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
        const wxString folder = wxFileName(admin->GetCurrentLogFilePath(false)).GetPathWithSep();
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        for (int n = 1; n <= AdministrationSettings::kLogFileCount; ++n) {
            wxFFile f(folder + AdministrationSettings::MakeLogFileName(n), "wb");
            f.Write(wxString::Format("log %d", n));
        }
        frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
        ASSERT_NE(frame, nullptr);
        frametest::WaitUntilOnScreen(frame);
    }
    void TearDown() override
    {
        if (frame && GetDrillFrame() == frame)
            frame->Close(true);
        wxTheApp->Yield();
        DialogAskToSendLog::AskHook() = nullptr;
        crv::FileDialogs::Register(nullptr);
        ServiceSettings::Get().Clear();
        crv::WebJobs::JoinAll();
    }
    // The start-up command after a run that did not close properly; whether the server got a log.
    bool StartUpAfterBadClose()
    {
        GlobalSettings* settings = GlobalSettings::GetInstance();
        settings->GetAdministrationSettings()->SetClosedProperly(false);
        settings->SetLastRunVersion(Corvanta::ProgramVersion());
        const size_t before = server.Get().commands.size();
        Corvanta::QueueFrameStartup(frame);
        wxTheApp->Yield();
        const auto record = server.Get();
        const bool sent = record.commands.size() > before && record.stored;
        stored = record.storedBytes;
        return sent;
    }

    crvtest::LocalFtpServer server { "u@example.org", "pw", { "/site", "/site/html", "/site/html/CorvantaLogs" } };
    crvtest::ScriptedDialogs dialogs;
    int questions = 0;
    int answer = DialogAskToSendLog::RESULT_DONT_SEND;
    std::string stored;
    AdministrationSettings* admin = nullptr;
    DrillFrame* frame = nullptr;
};

TEST_F(LogConsentTest, TheLogIsSentOnlyAfterTheUserAgreed)
{
    admin->SetAskToSendLog(true);
    admin->SetSendLogs(false);
    answer = DialogAskToSendLog::RESULT_DONT_SEND;
    EXPECT_FALSE(StartUpAfterBadClose());
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(server.Get().commands.empty()) << "not even a connection";

    // Not asked and never agreed: nothing goes out on its own.
    admin->SetAskToSendLog(false);
    EXPECT_FALSE(StartUpAfterBadClose());
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(server.Get().commands.empty());

    admin->SetAskToSendLog(true);
    answer = DialogAskToSendLog::RESULT_SEND;
    const int next = admin->GetLogIndex() % AdministrationSettings::kLogFileCount + 1;
    EXPECT_TRUE(StartUpAfterBadClose());
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(stored, std::string("log ") + char('0' + next));

    // Once agreed, with asking switched off, it is sent without a question.
    admin->SetAskToSendLog(false);
    EXPECT_TRUE(StartUpAfterBadClose());
    EXPECT_EQ(questions, 2);
}

} // namespace
