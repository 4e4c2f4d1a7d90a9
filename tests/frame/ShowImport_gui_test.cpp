// Opening a show archive of a few hundred files from the main window's Open command: the toolkit's progress
// window shows, a real click on its Cancel stops the import and leaves the documents folder as it was, and a
// second run imports every file and opens the drill the archive brought.

#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "foundation/MiscPaths.h"
#include "foundation/SafeSave.h"
#include "foundation/SteadyClock.h"
#include "frame/DrillFrame.h"
#include "frame/MainWindowSupport.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "support/GLTestWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

wxGenericProgressDialog* FindProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(window))
            return progress;
    return nullptr;
}

// Presses the Cancel button of the toolkit's progress window as a user does: the pointer moves onto it and
// clicks, once the window has stood still on the screen for a few turns of the event loop. A window manager may
// still move it at the last moment, so a click that did not reach the button is made again where it now is.
bool ClickCancel(wxGenericProgressDialog& progress)
{
    wxWindow* cancel = progress.FindWindow(wxID_CANCEL);
    if (!cancel || !crvtest::WaitUntilMapped(progress))
        return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        wxRect last;
        int still = 0;
        const bool settled = crvtest::RunEventsUntil([cancel, &last, &still] {
            const wxRect now = cancel->GetScreenRect();
            still = cancel->IsShownOnScreen() && now == last && now.width > 0 ? still + 1 : 0;
            last = now;
            return still >= 5;
        });
        if (!settled)
            return false;
        wxUIActionSimulator user;
        user.MouseMove(last.GetPosition() + wxPoint(last.width / 2, last.height / 2));
        user.MouseClick();
        if (crvtest::RunEventsUntil([&progress] { return progress.WasCancelled(); }, 10000))
            return true;
    }
    return false;
}

// The program's own progress window, with a user who presses its Cancel once clickWhen says so.
class ClickingDialogs : public crvtest::ScriptedDialogs {
public:
    std::function<bool(size_t done, const wxString& message)> clickWhen;
    bool clicked = false;

    std::unique_ptr<Progress> ShowProgress(const wxString& title, const wxString& message) override
    {
        progressTitles.push_back(title);
        return std::make_unique<Clicking>(*this, crv::FileDialogs::ShowProgress(title, message));
    }

private:
    class Clicking : public Progress {
    public:
        Clicking(ClickingDialogs& owner, std::unique_ptr<Progress> window)
            : m_owner(owner)
            , m_window(std::move(window))
        {
        }
        bool Update(size_t done, size_t total, const wxString& message) override
        {
            if (m_owner.clickWhen && !m_owner.clicked && m_owner.clickWhen(done, message)) {
                wxGenericProgressDialog* progress = FindProgressWindow();
                m_owner.clicked = progress && ClickCancel(*progress);
            }
            return m_window->Update(done, total, message);
        }

    private:
        ClickingDialogs& m_owner;
        std::unique_ptr<Progress> m_window;
    };
};

std::map<std::string, std::string> FolderContents(const wxString& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder.ToStdString())) {
        std::ifstream in(f.path(), std::ios::binary);
        contents[f.path().string()]
            = f.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ShowImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::FileDialogs::Register(&dialogs);
        frame = frametest::OpenMainWindow(false);
        ASSERT_NE(frame, nullptr);
        folder = wxString::FromUTF8(crvtest::TempHome()) + "/show-import";
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
        docs = crv::misc::GetCrvDocumentsDir(true);
    }
    void TearDown() override
    {
        frametest::CloseMainWindow(frame);
        crv::FileDialogs::Register(nullptr);
    }

    // A drill of one set and two performers, saved by the window and taken into the archive with files
    // entries pictures, the first of which replaces a file the user has.
    wxString WriteArchive(size_t files)
    {
        DrillSetListSingleton::GetInstance().AddNewSet(8, -1, false, true);
        PerformerListSingleton::GetInstance().AddPerformer(1.0f, 2.0f);
        PerformerListSingleton::GetInstance().AddPerformer(3.0f, 2.0f);
        dialogs.paths = { folder + "/Imported.Crv" };
        EXPECT_TRUE(frame->Save(folder + "/Imported.drl"));
        frame->NewDrill();
        const wxString archive = folder + "/Many.Corvanta";
        wxFFileOutputStream file(archive, "wb");
        wxZipOutputStream zip(file, -1, wxConvUTF8);
        const std::string drill = ReadAll(folder + "/Imported.drl");
        zip.PutNextEntry("Drills/Imported.drl");
        zip.Write(drill.data(), drill.size());
        for (size_t i = 0; i < files; ++i) {
            zip.PutNextEntry(Picture(i));
            zip.Write(Bytes(i).data(), Bytes(i).size());
        }
        zip.Close();
        return archive;
    }
    static wxString Picture(size_t i) { return wxString::Format("Props/Imported/picture%03zu.txt", i); }
    static std::string Bytes(size_t i) { return "picture " + std::to_string(i); }

    void Open(const wxString& archive)
    {
        SteadyClock::Manual clock;
        clock.AdvanceOnEachReading(std::chrono::milliseconds(10));
        dialogs.openPaths = { archive };
        wxCommandEvent open(wxEVT_MENU, crv::code::CMD_OPEN);
        open.SetEventObject(frame);
        frame->ProcessWindowEvent(open);
    }

    ClickingDialogs dialogs;
    DrillFrame* frame = nullptr;
    wxString folder;
    wxString docs;
};

TEST_F(ShowImportTest, CancelInTheProgressWindowLeavesTheDocumentsFolderAndASecondRunImportsEveryFile)
{
    constexpr size_t kFiles = 300;
    const wxString archive = WriteArchive(kFiles);
    wxFileName::Mkdir(docs + "Props/Imported", 0777, wxPATH_MKDIR_FULL);
    std::ofstream(std::string((docs + Picture(0)).fn_str())) << "the user's own";
    const auto before = FolderContents(docs);

    dialogs.clickWhen
        = [](size_t done, const wxString& message) { return message.StartsWith("Unpacking") && done >= kFiles / 2; };
    dialogs.shown.clear();
    Open(archive);
    EXPECT_TRUE(dialogs.clicked) << "the progress window showed and its Cancel was pressed";
    EXPECT_EQ(dialogs.shown,
        std::vector<wxString> { "Import Cancelled: The import was cancelled: nothing was imported from the show "
                                "archive." });
    EXPECT_EQ(FolderContents(docs), before);
    EXPECT_EQ(FindProgressWindow(), nullptr);
    EXPECT_TRUE(frame->IsEnabled()) << "the window takes input again";
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ New Drill");

    dialogs.clickWhen = nullptr;
    dialogs.clicked = false;
    dialogs.shown.clear();
    dialogs.progressTitles.clear();
    dialogs.asked.clear();
    dialogs.answers = { crv::FileDialogs::Answer::Yes };
    Open(archive);
    EXPECT_EQ(std::count_if(dialogs.asked.begin(), dialogs.asked.end(),
                  [](const wxString& question) { return question.StartsWith("The file '"); }),
        1)
        << "asked once, before replacing the user's file";
    EXPECT_EQ(dialogs.progressTitles, std::vector<wxString> { "Importing a Show Archive" });
    for (size_t i = 0; i < kFiles; ++i)
        ASSERT_EQ(ReadAll(docs + Picture(i)), Bytes(i)) << Picture(i);
    EXPECT_EQ(ReadAll(docs + "Drills/Imported.drl"), ReadAll(folder + "/Imported.drl"));
    for (const auto& [path, bytes] : FolderContents(docs))
        EXPECT_EQ(path.find(crv::misc::SafeSave::TempMarker()), std::string::npos) << path;
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].StartsWith("Import Complete: ")) << dialogs.shown[0];
    EXPECT_EQ(frame->GetTitle(), "Corvanta ~ Imported.drl");
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetPerformerList().size(), 2u);
    EXPECT_TRUE(frame->IsEnabled());
}

} // namespace
