#include "app/AdministrationSettings.h"
#include "foundation/MiscPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

void Touch(const wxString& path, const std::string& content = "x")
{
    std::ofstream(path.fn_str()) << content;
}

std::string Read(const wxString& path)
{
    std::ifstream in(path.fn_str());
    std::string s;
    std::getline(in, s);
    return s;
}

wxString LogPath(int n)
{
    return crv::misc::GetCrvDocumentsDir(true) + AdministrationSettings::MakeLogFileName(n);
}

void RemoveLogs()
{
    for (int n = 1; n <= 4; ++n)
        if (wxFileName::FileExists(LogPath(n)))
            wxRemoveFile(LogPath(n));
}

} // namespace

TEST(AdministrationSettings, RecentDrills)
{
    AdministrationSettings a;
    EXPECT_EQ(a.GetRecentDrill(0), "");
    for (int i = 0; i < 12; ++i)
        a.SetLastOpenedDrill(wxString::Format("/d/%d.drl", i));
    ASSERT_EQ(a.GetRecentDrills().size(), 10u) << "the list never exceeds ten";
    EXPECT_EQ(a.GetRecentDrill(0), "/d/11.drl");
    EXPECT_EQ(a.GetRecentDrill(9), "/d/2.drl") << "the oldest kept entry";
    EXPECT_EQ(a.GetRecentDrill(10), "");

    a.SetLastOpenedDrill("/d/5.drl");
    EXPECT_EQ(a.GetRecentDrills().size(), 10u);
    EXPECT_EQ(a.GetRecentDrill(0), "/d/5.drl") << "recording a listed path moves it to the end";
    a.SetLastOpenedDrill("/D/5.drl");
    EXPECT_EQ(a.GetRecentDrill(1), "/d/5.drl") << "paths differing in case are two entries";

    const std::vector<wxString> before = a.GetRecentDrills();
    a.SetLastOpenedDrill(crv::misc::GetAutoSaveFilePath());
    EXPECT_EQ(a.GetRecentDrills(), before) << "the autosave file is never recorded";
}

TEST(AdministrationSettings, LastExistingDrill)
{
    AdministrationSettings a;
    const wxString existing = crv::misc::GetCrvDocumentsDir(true) + "exists.drl";
    Touch(existing);
    a.SetLastOpenedDrill(existing);
    a.SetLastOpenedDrill("/nowhere/gone.drl");
    EXPECT_EQ(a.GetLastExistingDrill(), existing);
    wxRemoveFile(existing);
    EXPECT_EQ(a.GetLastExistingDrill(), "");
}

TEST(AdministrationSettings, LogIndexAndNames)
{
    EXPECT_EQ(AdministrationSettings::MakeLogFileName(3), "CorvantaLog_3.log");
    AdministrationSettings a;
    const int expected[] = { 2, 3, 4, 1, 2 };
    for (int e : expected) {
        a.AdvanceLogIndex();
        EXPECT_EQ(a.GetLogIndex(), e);
    }
    EXPECT_EQ(a.GetLogFileName(true), "CorvantaLog_3.log");
    EXPECT_EQ(a.GetNextLogFilePath(), LogPath(4));
}

TEST(AdministrationSettings, RotationKeepsFourGenerations)
{
    RemoveLogs();
    AdministrationSettings a;
    EXPECT_EQ(a.GetCurrentLogFilePath(true), LogPath(1)) << "rotation with no files still names log 1";
    EXPECT_FALSE(wxFileName::FileExists(LogPath(1)));

    // Five runs, each writing its number into log 1.
    for (int run = 1; run <= 5; ++run)
        Touch(a.GetCurrentLogFilePath(true), std::to_string(run));
    EXPECT_EQ(Read(LogPath(1)), "5");
    EXPECT_EQ(Read(LogPath(2)), "4");
    EXPECT_EQ(Read(LogPath(3)), "3");
    EXPECT_EQ(Read(LogPath(4)), "2");

    // A gap: logs 1 and 3 only.
    RemoveLogs();
    Touch(LogPath(1), "one");
    Touch(LogPath(3), "three");
    a.GetCurrentLogFilePath(true);
    EXPECT_EQ(Read(LogPath(2)), "one");
    EXPECT_EQ(Read(LogPath(4)), "three");
    EXPECT_FALSE(wxFileName::FileExists(LogPath(1)));
    EXPECT_FALSE(wxFileName::FileExists(LogPath(3)));
    RemoveLogs();
}
