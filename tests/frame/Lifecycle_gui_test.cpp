// The main window's life around the drill in a real window: the start-up command (crash check, ask-to-send,
// what's-new message, recovery offer), the autosave tick, and what a close keeps or removes.

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/DialogAskToSendLog.h"
#include "app/GlobalSettings.h"
#include "app/ServiceSettings.h"
#include "files/DrillDocument.h"
#include "files/DrillFiles.h"
#include "files/FileDialogs.h"
#include "files/ShowFile.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "frame/FrameWiring.h"
#include "frame/MainWindowSupport.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "support/LogRecorder.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "tools/framework/ToolFrameworkWiring.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <deque>
#include <vector>

namespace {

using Answer = crv::FileDialogs::Answer;

const char* const kRecoverQuestion = "Corvanta did not close properly and it has detected an automatically saved";

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frametest::WireMainWindow();
        crv::FileDialogs::Register(&dialogs);
        DialogAskToSendLog::AskHook() = [this](wxWindow*, bool) {
            ++sendQuestions;
            return sendAnswer;
        };
        Corvanta::PrepareProgramFolder(crvtest::BinaryDir());
        autoSave = crv::misc::GetAutoSaveFilePath();
        DrillFiles::RemoveAutoSave(autoSave);
        OpenFrame();
    }
    void TearDown() override
    {
        if (frame && GetDrillFrame() == frame)
            frame->Close(true);
        wxTheApp->Yield();
        DialogAskToSendLog::AskHook() = nullptr;
        crv::FileDialogs::Register(nullptr);
        ServiceSettings::Get().Clear();
        DrillFiles::RemoveAutoSave(autoSave);
    }
    void OpenFrame()
    {
        frame = dynamic_cast<DrillFrame*>(Corvanta::CreateMainWindow());
        ASSERT_NE(frame, nullptr);
        frametest::WaitUntilOnScreen(frame);
    }
    // The start-up command as the application queues it; closedProperly is what the last run left.
    void StartUp(bool closedProperly, bool sameVersion = true)
    {
        GlobalSettings* settings = GlobalSettings::GetInstance();
        settings->GetAdministrationSettings()->SetClosedProperly(closedProperly);
        settings->SetLastRunVersion(sameVersion ? Corvanta::ProgramVersion() : wxString("1.0.01"));
        Corvanta::QueueFrameStartup(frame);
        wxTheApp->Yield();
    }
    void CloseFrame(bool force)
    {
        ASSERT_TRUE(frame->Close(force));
        wxTheApp->Yield();
        frame = nullptr;
    }
    // Three performers over two sets, with an edit the undo stack has not seen saved.
    static void BuildUnsavedDrill()
    {
        DrillSetListSingleton::GetInstance().AddNewSet(8, -1, false, true);
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < 3; ++i)
            list.AddPerformer(1.0f * i, 0.5f)->SetPersonName("Player " + std::to_string(i));
        UndoSingleton::GetInstance().SetSaved(false);
    }
    void Tick()
    {
        frame->GetPanelMain()->SetFocus();
        wxTheApp->Yield();
        wxTimerEvent tick;
        frame->OnTimerAutoSave(tick);
    }

    crvtest::ScriptedDialogs dialogs;
    int sendQuestions = 0;
    int sendAnswer = DialogAskToSendLog::RESULT_DONT_SEND;
    wxString autoSave;
    DrillFrame* frame = nullptr;
};

TEST_F(LifecycleTest, StartUpAfterACleanRunArmsTheCrashMarkAndTheTimer)
{
    StartUp(true);
    EXPECT_EQ(sendQuestions, 0);
    EXPECT_FALSE(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetClosedProperly());
    ASSERT_NE(frame->GetAutoSaveTimer(), nullptr);
    EXPECT_TRUE(frame->GetAutoSaveTimer()->IsRunning());
    EXPECT_EQ(frame->GetAutoSaveTimer()->GetInterval(), 60000);
    EXPECT_FALSE(frame->GetAutoSaveTimer()->IsOneShot());
    EXPECT_EQ(frame->GetAutoSavePath(), autoSave);
    EXPECT_FALSE(dialogs.AskedStarting(kRecoverQuestion)) << "no autosave file, no question";
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ New Drill");
}

// A bad close asks whether to send the log only when a log server is set; the answer is stored (the server
// here refuses the connection, so nothing is sent).
TEST_F(LifecycleTest, StartUpAfterABadCloseAsksToSendTheLog)
{
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    admin->SetAskToSendLog(true);
    admin->SetSendLogs(false);
    sendAnswer = DialogAskToSendLog::RESULT_SEND;
    ServiceSettings::Get().Clear();
    {
        crvtest::LogRecorder log;
        StartUp(false);
        EXPECT_TRUE(log.HasStarting("LogUpload::OfferPreviousRunLog - sending logs is not configured"));
    }
    EXPECT_EQ(sendQuestions, 0) << "no log server: nothing to offer";
    EXPECT_FALSE(admin->GetSendLogs());

    ServiceSettings::Get().SetLogServerHost("127.0.0.1:9");
    StartUp(false);
    EXPECT_EQ(sendQuestions, 1);
    EXPECT_TRUE(admin->GetSendLogs());

    // Not asked again when the user said so; the stored answer stays.
    admin->SetAskToSendLog(false);
    StartUp(false);
    EXPECT_EQ(sendQuestions, 1);
    EXPECT_TRUE(admin->GetSendLogs());

    admin->SetAskToSendLog(true);
    sendAnswer = DialogAskToSendLog::RESULT_DONT_SEND;
    StartUp(false);
    EXPECT_EQ(sendQuestions, 2);
    EXPECT_FALSE(admin->GetSendLogs());
}

// Without a configured service the notes are empty, but the upgrade message still appears once and is recorded.
TEST_F(LifecycleTest, NewVersionShowsWhatsNewOnceAndRecordsIt)
{
    StartUp(true, false);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "You have just installed Corvanta version " + Corvanta::ProgramVersion());
    EXPECT_FALSE(GlobalSettings::GetInstance()->IsNewVersion(Corvanta::ProgramVersion()));
}

TEST_F(LifecycleTest, AutosaveTickWritesOnlyUnsavedWorkAndLeavesItUnsaved)
{
    StartUp(true);
    Tick();
    EXPECT_FALSE(wxFileName::FileExists(autoSave)) << "nothing unsaved: revoked";

    BuildUnsavedDrill();
    Tick();
    ASSERT_TRUE(wxFileName::FileExists(autoSave)) << "is the frame focused under Xvfb?";
    EXPECT_TRUE(frame->IsSaveNeeded()) << "an autosave is not a save";
    EXPECT_FALSE(frame->HasFile());
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ New Drill");

    // A write that fails (the path is taken by a folder) is logged as failed, never as "Saved.".
    ASSERT_TRUE(wxRemoveFile(autoSave));
    ASSERT_TRUE(wxFileName::Mkdir(autoSave));
    crvtest::LogRecorder log;
    Tick();
    EXPECT_TRUE(log.HasStarting("Auto Save Failed!"));
    EXPECT_FALSE(log.HasStarting("Saved."));
    EXPECT_TRUE(wxFileName::DirExists(autoSave));
    wxFileName::Rmdir(autoSave, wxPATH_RMDIR_RECURSIVE);
}

// A run that ended without closing left its autosave file: the next start offers it and restores the drill.
TEST_F(LifecycleTest, RecoveryAfterABadCloseRestoresTheAutosavedDrill)
{
    StartUp(true);
    BuildUnsavedDrill();
    Tick();
    ASSERT_TRUE(wxFileName::FileExists(autoSave));
    const wxString copy = autoSave + ".keep";
    ASSERT_TRUE(wxCopyFile(autoSave, copy));
    dialogs.answers = { Answer::No };
    CloseFrame(false);
    EXPECT_FALSE(wxFileName::FileExists(autoSave)) << "a clean close removes the autosave";
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetClosedProperly());

    ASSERT_TRUE(wxRenameFile(copy, autoSave));
    OpenFrame();
    dialogs.answers = { Answer::Yes };
    StartUp(false);
    EXPECT_TRUE(dialogs.AskedStarting(kRecoverQuestion));
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerList().size(), 3u);
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ Recovered File");
    EXPECT_FALSE(frame->HasFile());
    EXPECT_TRUE(frame->IsSaveNeeded()) << "a recovered drill is untitled";
}

// The show's own fields are in no drill file: a recovery gives them back, and the next save writes them.
TEST_F(LifecycleTest, RecoveryKeepsTheShowsTitleEnsembleAndNotes)
{
    StartUp(true);
    BuildUnsavedDrill();
    frame->GetShow().SetName("Night Show");
    frame->GetShow().SetEnsemble("City Band");
    frame->GetShow().SetNotes("line 1\nline 2");
    frame->GetShow().EnsureCurrentSegment().SetTitle("Opener");
    CloseFrame(true);
    ASSERT_TRUE(wxFileName::FileExists(autoSave));

    OpenFrame();
    dialogs.answers = { Answer::Yes };
    StartUp(false);
    ASSERT_EQ(frame->GetTitle(), "Corvanta ~ Recovered File");
    EXPECT_EQ(frame->GetShow().GetName(), "Night Show");
    EXPECT_EQ(frame->GetShow().GetEnsemble(), "City Band");
    EXPECT_EQ(frame->GetShow().GetNotes(), "line 1\nline 2");
    ASSERT_NE(frame->GetShow().GetCurrentSegment(), nullptr);
    EXPECT_EQ(frame->GetShow().GetCurrentSegment()->GetTitle(), "Opener");

    const wxString home = wxString::FromUTF8(crvtest::TempHome());
    dialogs.paths = { home + "/recovered", home + "/recovered-show" };
    dialogs.answers = { Answer::Yes };
    CloseFrame(false);
    ASSERT_TRUE(wxFileName::FileExists(home + "/recovered-show.Crv"));
    ProductionInfo saved;
    std::string bytes;
    ASSERT_TRUE(crv::misc::ReadFileBytes(home + "/recovered-show.Crv", bytes));
    ASSERT_TRUE(ShowFile::ReadString(bytes, saved));
    EXPECT_EQ(saved.GetName(), "Night Show");
    EXPECT_EQ(saved.GetEnsemble(), "City Band");
    EXPECT_EQ(saved.GetNotes(), "line 1\nline 2");
    EXPECT_FALSE(wxFileName::FileExists(DrillFiles::AutoSaveShowPath(autoSave))) << "a clean close removes both";
}

TEST_F(LifecycleTest, DeclinedOrUnreadableAutosaveGivesANewDrillAndKeepsTheFile)
{
    wxFileName::Mkdir(wxFileName(autoSave).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(wxFFile(autoSave, "w").Write("not a drill"));
    for (Answer answer : { Answer::No, Answer::Yes }) {
        dialogs.asked.clear();
        dialogs.answers = { answer };
        StartUp(true);
        EXPECT_TRUE(dialogs.AskedStarting(kRecoverQuestion));
        EXPECT_EQ(frame->GetTitle(), "Corvanta ~ New Drill") << (answer == Answer::Yes ? "unreadable" : "declined");
        EXPECT_TRUE(wxFileName::FileExists(autoSave));
    }
}

// Closing with unsaved work: Cancel keeps window, work and autosave; Yes saves through Save As and removes it.
TEST_F(LifecycleTest, CloseWithUnsavedWorkCancelKeepsTheAutosaveYesSaves)
{
    StartUp(true);
    BuildUnsavedDrill();
    Tick();
    ASSERT_TRUE(wxFileName::FileExists(autoSave));

    dialogs.answers = { Answer::Cancel };
    EXPECT_FALSE(frame->Close(false));
    EXPECT_EQ(GetDrillFrame(), frame);
    EXPECT_TRUE(wxFileName::FileExists(autoSave));
    EXPECT_FALSE(DrillFrame::IsClosing());

    const wxString drill = wxString::FromUTF8(crvtest::TempHome()) + "/lifecycle-saved";
    dialogs.answers = { Answer::Yes };
    dialogs.paths = { drill };
    CloseFrame(false);
    EXPECT_TRUE(wxFileName::FileExists(drill + ".drl"));
    EXPECT_FALSE(wxFileName::FileExists(autoSave));
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetClosedProperly());
}

// A close forced from outside asks nobody, so the unsaved work must survive it; Exit's No is the user's choice.
TEST_F(LifecycleTest, ForcedCloseKeepsUnsavedWorkForRecoveryButExitWithNoDiscardsIt)
{
    StartUp(true);
    BuildUnsavedDrill();
    CloseFrame(true);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(wxFileName::FileExists(autoSave)) << "written at the close";
    EXPECT_FALSE(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetClosedProperly());

    OpenFrame();
    dialogs.answers = { Answer::Yes };
    StartUp(false);
    EXPECT_TRUE(dialogs.AskedStarting(kRecoverQuestion));
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerList().size(), 3u);

    UndoSingleton::GetInstance().SetSaved(false);
    dialogs.answers = { Answer::No };
    wxCommandEvent exit(wxEVT_MENU, 5006);
    frame->ProcessWindowEvent(exit);
    wxTheApp->Yield();
    frame = nullptr;
    EXPECT_FALSE(wxFileName::FileExists(autoSave));
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetAdministrationSettings()->GetClosedProperly());
}

} // namespace
