// The online services: update and release-notes requests against a local HTTP server, reply reading, the
// offer of newer versions only, the installer download, the settings that switch the services on, and the log
// upload against a local FTP server.

#include "app/LogUpload.h"
#include "app/ServiceSettings.h"
#include "app/UpdateService.h"
#include "app/WebJobs.h"
#include "files/FileDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>

#include "app/AdministrationSettings.h"
#include "app/GlobalSettings.h"
#include "app/LocalServers.h"
#include "foundation/SafeSave.h"
#include "support/SaveFaultTable.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/regex.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using crv::UpdateOffer;
using crv::UpdateService;

using crvtest::LocalServer;

// Runs the event loop's pending calls until cond holds or two seconds pass.
template <class F> bool WaitFor(F cond)
{
    for (int i = 0; i < 200 && !cond(); ++i) {
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    wxTheApp->ProcessPendingEvents();
    return cond();
}

// Lets replies that should not come have their chance.
void Settle()
{
    for (int i = 0; i < 20; ++i) {
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceSettings::Get().Clear();
        // Every offer is declined.
        dialogs.answer = crv::FileDialogs::Answer::No;
        crv::FileDialogs::Register(&dialogs);
    }
    void TearDown() override
    {
        crv::WebJobs::JoinAll();
        crv::FileDialogs::Register(nullptr);
        ServiceSettings::Get().Clear();
    }
    crvtest::ScriptedDialogs dialogs;
};

TEST(UpdateServiceTest, UpdateQueryEndsWithOperativeOnlyWhenSet)
{
    EXPECT_EQ(UpdateService::BuildUpdateQuery(2, 0, 4, 6, 1, false),
        "version=1.0&major=2&minor=0&revision=4&os=linux&osMajor=6&osMinor=1");
    EXPECT_TRUE(UpdateService::BuildUpdateQuery(2, 0, 4, 6, 1, true).EndsWith("&osMinor=1&operative=true"));
}

TEST(UpdateServiceTest, UpdateRepliesThatOfferNothing)
{
    const char* const replies[] = {
        R"({"other": 1})", // no top-level response: every key missing
        R"({"CorvantaUpdateResponse": {"downloadUrl": "", "major": 3}})",
        R"({"CorvantaUpdateResponse": {"downloadUrl": "http://x/i", "major": 0, "minor": 0}})",
        R"({"CorvantaUpdateResponse": {"downloadUrl": "http://x/i", "major": "3", "minor": "1", "revision": "2"}})",
        R"({"CorvantaUpdateResponse": {"downloadUrl": )", // not well-formed
        "",
    };
    for (const char* reply : replies)
        EXPECT_FALSE(UpdateService::ParseUpdateReply(wxString::FromUTF8(reply))) << reply;
}

TEST(UpdateServiceTest, UpdateReplyOfferAndItsVersionText)
{
    auto offer = UpdateService::ParseUpdateReply(
        R"({"CorvantaUpdateResponse": {"downloadUrl": "http://x/i", "revision": 3}})");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->GetVersionText(), "0.0.03");
    EXPECT_TRUE(offer->releaseNotes.empty());

    offer = UpdateService::ParseUpdateReply(R"({"CorvantaUpdateResponse": {"version": "1.0",
        "downloadUrl": "http://x/i", "releaseNotes": "Faster", "major": 2, "minor": 1, "revision": 12}})");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->GetVersionText(), "2.1.12");
    EXPECT_EQ(offer->downloadUrl, "http://x/i");
    EXPECT_EQ(offer->releaseNotes, "Faster");
}

TEST(UpdateServiceTest, OnlyNewerVersionsCount)
{
    struct Case {
        int major, minor, revision;
        bool newer;
    };
    const Case cases[] = { { 2, 0, 4, false }, { 2, 0, 3, false }, { 1, 9, 99, false }, { 2, 0, 5, true },
        { 2, 1, 0, true }, { 3, 0, 0, true } };
    for (const Case& c : cases) {
        UpdateOffer offer;
        offer.major = c.major;
        offer.minor = c.minor;
        offer.revision = c.revision;
        EXPECT_EQ(UpdateService::IsNewerThan(offer, 2, 0, 4), c.newer) << offer.GetVersionText();
    }
}

TEST(UpdateServiceTest, ReleaseNotesAddressAndReply)
{
    EXPECT_EQ(
        *UpdateService::BuildReleaseNotesAddress("http://s", "2.0.04"), "http://s/version?major=2&minor=0&revision=4");
    for (const char* bad : { "2.0", "2.x.4", "", "2..4" })
        EXPECT_FALSE(UpdateService::BuildReleaseNotesAddress("http://s", bad)) << bad;

    EXPECT_EQ(UpdateService::ParseReleaseNotesReply(R"({"release_notes": "Line 1"})"), "Line 1");
    EXPECT_EQ(UpdateService::ParseReleaseNotesReply(R"({"notes": "x"})"), "");
    EXPECT_EQ(UpdateService::ParseReleaseNotesReply("{broken"), "");
}

TEST_F(ServicesTest, ReleaseNotesCallbackRunsExactlyOnce)
{
    LocalServer server("/version?", R"({"release_notes": "New forms"})");
    struct Case {
        wxString base;
        wxString version;
        wxString notes;
    };
    const Case cases[] = {
        { server.Base(), "2.0.04", "New forms" },
        { server.Base() + "/missing", "2.0.04", "" }, // the server answers 404
        { server.Base(), "2.0", "" }, // no request for a version that does not read
        { "", "2.0.04", "" }, // not configured: no request
    };
    for (const Case& c : cases) {
        ServiceSettings::Get().SetUpdateApiUrl(c.base);
        std::vector<wxString> calls;
        UpdateService::FetchVersionUpdatesFromAPI(
            c.version, [&calls](const wxString& notes) { calls.push_back(notes); });
        ASSERT_TRUE(WaitFor([&] { return !calls.empty(); })) << c.base << " " << c.version;
        Settle(); // time for a second, wrong call
        ASSERT_EQ(calls.size(), 1u) << c.base << " " << c.version;
        EXPECT_EQ(calls[0], c.notes);
    }
    const std::vector<std::string> paths = server.Paths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], "/version?major=2&minor=0&revision=4");
}

TEST_F(ServicesTest, UpdateCheckOffersOnlyANewerVersion)
{
    LocalServer newer("/update?",
        R"({"CorvantaUpdateResponse": {"downloadUrl": "http://x/i", "major": 99, "minor": 0, "revision": 1}})");
    ServiceSettings::Get().SetUpdateApiUrl(newer.Base());
    UpdateService::CheckForNewVersion();
    ASSERT_TRUE(WaitFor([&] { return !dialogs.asked.empty(); }));
    EXPECT_NE(dialogs.asked[0].Find("(v99.0.01)"), wxNOT_FOUND) << dialogs.asked[0];
    ASSERT_EQ(newer.Paths().size(), 1u);
    EXPECT_EQ(newer.Paths()[0].rfind("/update?version=1.0&major=", 0), 0u) << newer.Paths()[0];

    dialogs.asked.clear();
    LocalServer older("/update?",
        R"({"CorvantaUpdateResponse": {"downloadUrl": "http://x/i", "major": 0, "minor": 0, "revision": 1}})");
    ServiceSettings::Get().SetUpdateApiUrl(older.Base());
    UpdateService::CheckForNewVersion();
    ASSERT_TRUE(WaitFor([&] { return older.Paths().size() == 1 && crv::WebJobs::GetPendingCount() == 0; }));
    EXPECT_TRUE(dialogs.asked.empty());

    ServiceSettings::Get().SetUpdateApiUrl("");
    UpdateService::CheckForNewVersion();
    EXPECT_EQ(crv::WebJobs::GetPendingCount(), 0) << "no request without an address";
}

TEST_F(ServicesTest, JoinAllDropsRepliesNotYetDelivered)
{
    LocalServer server("/version?", R"({"release_notes": "x"})");
    ServiceSettings::Get().SetUpdateApiUrl(server.Base());
    int calls = 0;
    UpdateService::FetchVersionUpdatesFromAPI("2.0.04", [&calls](const wxString&) { ++calls; });
    crv::WebJobs::JoinAll();
    Settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(crv::WebJobs::GetPendingCount(), 0);
}

TEST_F(ServicesTest, SettingsAreEmptyByDefaultAndKeptPrivate)
{
    if (wxFileName::FileExists(ServiceSettings::GetFilePath()))
        wxRemoveFile(ServiceSettings::GetFilePath());
    ServiceSettings& settings = ServiceSettings::Get();
    settings.Load();
    EXPECT_TRUE(settings.GetUpdateApiUrl().empty());
    EXPECT_TRUE(settings.GetFtpPassword().empty());

    settings.SetUpdateApiUrl("https://u.example/api");
    settings.SetFtpUser("logs@example.org");
    settings.SetFtpPassword("p=ss word#1");
    ASSERT_TRUE(settings.Save());
    settings.Clear();
    settings.Load();
    EXPECT_EQ(settings.GetUpdateApiUrl(), "https://u.example/api");
    EXPECT_EQ(settings.GetFtpUser(), "logs@example.org");
    EXPECT_EQ(settings.GetFtpPassword(), "p=ss word#1");
    struct stat st { };
    ASSERT_EQ(stat(ServiceSettings::GetFilePath().utf8_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "the password file must be private";
    wxRemoveFile(ServiceSettings::GetFilePath());
}

// The file goes through the safe save: a full disk or a failing rename keeps the old file whole and tells the
// user; what the toolkit's own saving left beside it when cut off is removed on the next read.
TEST_F(ServicesTest, SettingsSavesThatFailKeepTheOldFileAndTellTheUser)
{
    ServiceSettings& settings = ServiceSettings::Get();
    settings.Clear();
    settings.SetFtpPassword("kept secret");
    ASSERT_TRUE(settings.Save());
    const wxString path = ServiceSettings::GetFilePath();
    std::vector<wxString> told;
    crv::misc::SafeSave::SetFailureListener(
        [&told](const wxString& target, const wxString&) { told.push_back(target); });
    settings.SetFtpPassword("a much longer secret that would replace the old one");
    crvtest::ExpectFailedSavesKeepOldFile(
        path, [&settings] { return settings.Save(); },
        [&settings](const wxString&) {
            const wxString wanted = settings.GetFtpPassword();
            settings.Load();
            const bool kept = settings.GetFtpPassword() == "kept secret";
            settings.SetFtpPassword(wanted);
            return kept;
        });
    crv::misc::SafeSave::SetFailureListener(nullptr);
    EXPECT_EQ(told.size(), 2u);

    {
        wxFFile leftover(path + "Ab12Cd", "w");
        leftover.Write("FtpPassword=left by a cut-off save\n");
    }
    settings.Load();
    EXPECT_FALSE(wxFileName::FileExists(path + "Ab12Cd"));
    EXPECT_EQ(settings.GetFtpPassword(), "kept secret");
    wxRemoveFile(path);
}

TEST_F(ServicesTest, LogUploadNames)
{
    EXPECT_EQ(
        LogUpload::MakeRemoteFileName(wxDateTime(7, wxDateTime::Mar, 2024, 9, 5, 3)), "CorvantaLog20240307090503.log");
    EXPECT_EQ(LogUpload::MakeRemoteFolder("site.example/"), "/site.example/html/CorvantaLogs");
}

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

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(bytes.data(), bytes.size());
}

// The installer download, in a temporary folder of this process only.
class InstallerDownloadTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        m_oldTmp = wxGetenv("TMPDIR");
        tmp = crvtest::TempHome() + "/tmp-download";
        wxFileName::Mkdir(tmp, 0700, wxPATH_MKDIR_FULL);
        wxSetEnv("TMPDIR", tmp);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(tmp, wxPATH_RMDIR_RECURSIVE);
        if (m_oldTmp.empty())
            wxUnsetEnv("TMPDIR");
        else
            wxSetEnv("TMPDIR", m_oldTmp);
        ServicesTest::TearDown();
    }
    // Every file in the temporary folder.
    std::vector<wxString> Files() const
    {
        wxArrayString names;
        wxDir::GetAllFiles(tmp, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        std::vector<wxString> files;
        for (const wxString& n : names)
            files.push_back(wxFileName(n).GetFullName());
        return files;
    }
    wxString tmp;

private:
    wxString m_oldTmp;
};

TEST(UpdateServiceTest, InstallerNamesNeverLeaveTheirFolder)
{
    const wxString fallback = "Corvanta_Update.exe";
    const std::pair<const char*, const char*> cases[] = {
        { "Corvanta-2.1.05.deb", "Corvanta-2.1.05.deb" },
        { "../../home/user/.bashrc", "bashrc" },
        { "..\\..\\Windows\\setup.exe", "setup.exe" },
        { "/etc/passwd", "passwd" },
        { ".hidden", "hidden" },
        { "...", "Corvanta_Update.exe" },
        { "a..b", "Corvanta_Update.exe" },
        { "dir/", "Corvanta_Update.exe" },
        { "", "Corvanta_Update.exe" },
        { "bad\nname", "Corvanta_Update.exe" },
        { "c:setup.exe", "Corvanta_Update.exe" },
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(crv::misc::MakePlainFileName(wxString::FromUTF8(name), fallback), plain) << name;
    EXPECT_EQ(crv::misc::MakePlainFileName(wxString('x', 300), fallback), fallback);

    UpdateOffer offer;
    offer.filename = "../../x.run";
    EXPECT_EQ(wxFileName(UpdateService::GetInstallerPath(offer)).GetPath(), wxFileName::GetTempDir());
    offer.filename.clear();
    EXPECT_EQ(wxFileName(UpdateService::GetInstallerPath(offer)).GetFullName(), "Corvanta_Update.exe");
}

TEST_F(InstallerDownloadTest, ReplacesTheInstallerOnlyWithACompleteDownload)
{
    std::string installer(300 * 1024, '\0');
    for (size_t i = 0; i < installer.size(); ++i)
        installer[i] = static_cast<char>(i * 7 % 251);
    LocalServer server({ { "/inst", installer }, { "/broken", installer.substr(0, 5000) } });
    UpdateOffer offer;
    offer.filename = "../Corvanta-new.deb";
    const wxString path = UpdateService::GetInstallerPath(offer);
    ASSERT_EQ(path, tmp + "/Corvanta-new.deb");
    WriteBytes(path, "older installer");

    offer.downloadUrl = server.Base() + "/inst";
    std::uint64_t lastReceived = 0, lastExpected = 0;
    crv::misc::DownloadResult result = UpdateService::DownloadInstaller(offer, [&](std::uint64_t r, std::uint64_t e) {
        lastReceived = r;
        lastExpected = e;
        return true;
    });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadBytes(path), installer);
    EXPECT_EQ(lastExpected, installer.size());
    EXPECT_EQ(lastReceived, installer.size());
    EXPECT_EQ(Files(), std::vector<wxString> { "Corvanta-new.deb" });

    struct Failure {
        wxString url;
        bool cancel;
        const char* errorPart;
    };
    const Failure failures[] = {
        { server.Base() + "/missing", false, "404" },
        { server.Base() + "/broken", false, "" },
        { "file://" + path, false, "" }, // only web addresses
        { "http://127.0.0.1:1/inst", false, "" }, // nobody listens
        { server.Base() + "/inst", true, nullptr },
    };
    for (const Failure& f : failures) {
        offer.downloadUrl = f.url;
        WriteBytes(path, "older installer");
        result = UpdateService::DownloadInstaller(offer, [&f](std::uint64_t, std::uint64_t) { return !f.cancel; });
        EXPECT_FALSE(result.ok) << f.url;
        EXPECT_EQ(result.cancelled, f.cancel) << f.url;
        if (f.errorPart) {
            EXPECT_FALSE(result.error.empty()) << f.url;
            EXPECT_NE(result.error.Find(f.errorPart), wxNOT_FOUND) << result.error;
        }
        EXPECT_EQ(ReadBytes(path), "older installer") << f.url;
        EXPECT_EQ(Files(), std::vector<wxString> { "Corvanta-new.deb" }) << "no partial file after " << f.url;
    }
}

TEST_F(InstallerDownloadTest, DownloadsUnderItsOwnTemporaryAndRemovesThoseOfEndedRuns)
{
    LocalServer server({ { "/inst", std::string(64 * 1024, 'i') } });
    UpdateOffer offer;
    offer.filename = "Corvanta-new.deb";
    offer.downloadUrl = server.Base() + "/inst";
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const wxString mine = wxString::Format(".Corvanta-new.deb.crvsave-%d-", static_cast<int>(getpid()));
    const wxString gone = wxString::Format(".Corvanta-new.deb.crvsave-%d-AbC123", static_cast<int>(ended));
    const wxString running = mine + "AbC123"; // another download of this run
    WriteBytes(tmp + "/" + gone, "cut off");
    WriteBytes(tmp + "/" + running, "going on");

    std::vector<wxString> during;
    const crv::misc::DownloadResult result = UpdateService::DownloadInstaller(offer, [&](std::uint64_t, std::uint64_t) {
        if (during.empty())
            during = Files();
        return true;
    });
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<wxString> temporaries;
    for (const wxString& name : during)
        if (name.StartsWith(mine) && name != running)
            temporaries.push_back(name);
    EXPECT_EQ(temporaries.size(), 1u) << "the download's own uniquely named file, in the saves' pattern";
    std::vector<wxString> after = Files();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<wxString> { running, "Corvanta-new.deb" }));
}

TEST_F(InstallerDownloadTest, TheCheckRemovesTheLeftoverInstaller)
{
    const wxString leftover = tmp + "/CorvantaUpdate.exe";
    WriteBytes(leftover, "x");
    UpdateService::CheckForNewVersion();
    EXPECT_FALSE(wxFileName::FileExists(leftover));
}

// The log upload against a local FTP server; the account is a setting, the log is the previous run's.
class LogUploadTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
        const wxString folder = wxFileName(admin->GetCurrentLogFilePath(false)).GetPathWithSep();
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        for (int n = 1; n <= AdministrationSettings::kLogFileCount; ++n) {
            logs[n] = std::string("log ") + char('0' + n) + " line\n" + std::string(2000, char('a' + n)) + '\0' + "end";
            WriteBytes(folder + AdministrationSettings::MakeLogFileName(n), logs[n]);
        }
    }
    // Points the settings at the server, with plain FTP allowed unless tls.
    void Configure(const crvtest::LocalFtpServer& server, const wxString& password, bool tls = false)
    {
        ServiceSettings& s = ServiceSettings::Get();
        s.SetLogServerHost(server.Host());
        s.SetLogServerFolder("site.example");
        s.SetFtpUser("logs@example.org");
        s.SetFtpPassword(password);
        s.SetFtpAllowPlain(!tls);
        s.SetMailScriptUrl(mail.Base() + "/downloads/emailOnLog.php");
    }
    int NextIndex() const { return admin->GetLogIndex() % AdministrationSettings::kLogFileCount + 1; }
    static bool Saw(const crvtest::LocalFtpServer::Record& r, const std::string& prefix)
    {
        for (const std::string& c : r.commands)
            if (c.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    AdministrationSettings* admin = nullptr;
    std::map<int, std::string> logs;
    LocalServer mail { "/downloads/emailOnLog.php", "mailed" };
    const std::set<std::string> folders { "/site.example", "/site.example/html", "/site.example/html/CorvantaLogs" };
};

TEST_F(LogUploadTest, StoresThePreviousRunsLogUnderATimeStampedName)
{
    crvtest::LocalFtpServer server("logs@example.org", "22-character-secret-xy", folders);
    Configure(server, "22-character-secret-xy");
    const int expected = NextIndex();
    ASSERT_TRUE(LogUpload::SendLogToServer(true));

    const auto record = server.Get();
    ASSERT_TRUE(record.stored);
    EXPECT_TRUE(wxRegEx("^CorvantaLog[0-9]{14}\\.log$").Matches(record.storedName)) << record.storedName;
    EXPECT_EQ(record.storedFolder, "/site.example/html/CorvantaLogs");
    EXPECT_EQ(record.storedBytes, logs[expected]) << "log " << expected;
    EXPECT_TRUE(Saw(record, "USER logs@example.org"));
    EXPECT_TRUE(Saw(record, "PASS 22-character-secret-xy"));
    EXPECT_EQ(admin->GetLogIndex(), expected);
    EXPECT_EQ(mail.Paths(), std::vector<std::string> { "/downloads/emailOnLog.php" });

    // This run's own log is file 1 and leaves the index alone.
    ASSERT_TRUE(LogUpload::SendLogToServer(false));
    EXPECT_EQ(server.Get().storedBytes, logs[1]);
    EXPECT_EQ(admin->GetLogIndex(), expected);
}

TEST_F(LogUploadTest, FailuresAreReportedAsFailures)
{
    struct Case {
        const char* name;
        std::string serverPassword;
        const char* siteFolder;
        bool tls;
        bool removeLog;
        bool mailed; // the mail request comes after the login, before the folder
    };
    const Case cases[] = {
        { "wrong password", "other", "site.example", false, false, false },
        { "no such folder", "pw", "elsewhere", false, false, true },
        { "server without TLS", "pw", "site.example", true, false, false },
        { "log file missing", "pw", "site.example", false, true, true },
    };
    for (const Case& c : cases) {
        crvtest::LocalFtpServer server("logs@example.org", c.serverPassword, folders);
        Configure(server, "pw", c.tls);
        ServiceSettings::Get().SetLogServerFolder(c.siteFolder);
        const size_t mailsBefore = mail.Paths().size();
        const int indexBefore = admin->GetLogIndex();
        const wxString next = wxFileName(admin->GetCurrentLogFilePath(false)).GetPathWithSep()
            + AdministrationSettings::MakeLogFileName(NextIndex());
        if (c.removeLog)
            wxRemoveFile(next);

        EXPECT_FALSE(LogUpload::SendLogToServer(true)) << c.name;
        const auto record = server.Get();
        EXPECT_FALSE(record.stored) << c.name;
        EXPECT_EQ(mail.Paths().size() - mailsBefore, c.mailed ? 1u : 0u) << c.name;
        if (c.tls) {
            EXPECT_TRUE(Saw(record, "AUTH")) << "TLS is asked for";
            EXPECT_FALSE(Saw(record, "PASS")) << "no password in clear";
        }
        if (!c.removeLog)
            EXPECT_EQ(admin->GetLogIndex(), indexBefore) << c.name << ": no log was chosen";
        if (c.removeLog)
            WriteBytes(next, logs[1]);
    }
}

TEST_F(LogUploadTest, NothingIsSentWithoutAServerAddressOrWithAnUnsafeOne)
{
    crvtest::LocalFtpServer server("logs@example.org", "pw", folders);
    const int indexBefore = admin->GetLogIndex();
    const wxString host0 = server.Host();
    for (const wxString& host : { wxString(), host0 + "/x", host0 + "@evil", wxString("a b") }) {
        Configure(server, "pw");
        ServiceSettings::Get().SetLogServerHost(host);
        EXPECT_FALSE(LogUpload::SendLogToServer(true)) << host;
    }
    Settle();
    EXPECT_TRUE(server.Get().commands.empty());
    EXPECT_TRUE(mail.Paths().empty());
    EXPECT_EQ(admin->GetLogIndex(), indexBefore);
}

} // namespace
