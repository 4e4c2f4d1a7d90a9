// The online services: update and release-notes requests against a local HTTP server, reply reading, the
// offer of newer versions only, the settings that switch the services on, and the log upload's guard.

#include "app/LogUpload.h"
#include "app/ServiceSettings.h"
#include "app/UpdateService.h"
#include "app/WebJobs.h"
#include "files/FileDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// Serves canned JSON bodies on 127.0.0.1 by path prefix (anything else: 404) and records every request path.
class LocalServer {
public:
    LocalServer(const std::string& prefix, const std::string& body)
        : m_bodies { { prefix, body } }
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        listen(m_fd, 8);
        m_thread = std::thread([this] { prv_Serve(); });
    }
    ~LocalServer()
    {
        shutdown(m_fd, SHUT_RDWR);
        close(m_fd);
        m_thread.join();
    }
    wxString Base() const { return wxString::Format("http://127.0.0.1:%d", m_port); }
    std::vector<std::string> Paths()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_paths;
    }

private:
    void prv_Serve()
    {
        for (;;) {
            const int client = accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, static_cast<size_t>(n));
            }
            const std::string path = request.size() > 4 ? request.substr(4, request.find(' ', 4) - 4) : "";
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_paths.push_back(path);
            }
            std::string reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            for (const auto& [prefix, body] : m_bodies)
                if (path.rfind(prefix, 0) == 0)
                    reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size())
                        + "\r\nConnection: close\r\n\r\n" + body;
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::map<std::string, std::string> m_bodies;
    int m_fd = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_paths;
    std::thread m_thread;
};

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

class RecordingDialogs : public crv::FileDialogs {
public:
    Answer AskYesNo(const wxString& message, const wxString& caption, bool) override
    {
        asked.push_back(caption + "|" + message);
        return Answer::No;
    }
    std::vector<wxString> asked;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceSettings::Get().Clear();
        crv::FileDialogs::Register(&dialogs);
    }
    void TearDown() override
    {
        crv::WebJobs::JoinAll();
        crv::FileDialogs::Register(nullptr);
        ServiceSettings::Get().Clear();
    }
    RecordingDialogs dialogs;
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

TEST_F(ServicesTest, LogUploadNamesAndRefusalWhenNotConfigured)
{
    EXPECT_EQ(
        LogUpload::MakeRemoteFileName(wxDateTime(7, wxDateTime::Mar, 2024, 9, 5, 3)), "CorvantaLog20240307090503.log");
    EXPECT_EQ(LogUpload::MakeRemoteFolder("site.example/"), "/site.example/html/CorvantaLogs");
    EXPECT_FALSE(LogUpload::SendLogToServer(true));
}

} // namespace
