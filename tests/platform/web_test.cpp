// Web fetch against a local HTTP server started by the test: success, HTTP errors, refused and broken connections.

#include "platform/web/WebsiteMessage.h"
#include "support/LogRecorder.h"

#include <wx/log.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Serves canned replies on 127.0.0.1 (ephemeral port) until destroyed; the request path picks the reply.
class LocalServer {
public:
    LocalServer()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        listen(m_fd, 8);
        m_thread = std::thread([this] { prv_Serve(); });
    }
    ~LocalServer()
    {
        Release();
        m_stop = true;
        shutdown(m_fd, SHUT_RDWR);
        close(m_fd);
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Lets a held "/silent" request go on to its answer.
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
    }

private:
    void prv_Serve()
    {
        while (!m_stop) {
            const int client = accept(m_fd, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buf, sizeof buf, 0);
                if (n <= 0) {
                    break;
                }
                request.append(buf, static_cast<size_t>(n));
            }
            const std::string path = request.substr(4, request.find(' ', 4) - 4);
            std::string reply;
            // Held until the test lets it go (or for far longer than any timeout), then answered in full: a
            // client that waits past its timeout gets the text.
            if (path == "/silent") {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_release.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
            }
            if (path == "/ok" || path == "/silent") {
                const std::string body = "version 2.1 Zo\xC3\xAB";
                reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size())
                    + "\r\nConnection: close\r\n\r\n" + body;
            } else if (path == "/moved") {
                reply = "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            } else if (path == "/truncated") {
                reply = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly a little";
            } else {
                reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
            }
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
    std::thread m_thread;
};

std::string FetchError(const std::string& url, const crv::misc::WebFetchLimits& limits = {})
{
    try {
        crv::misc::GetMessageFromWebsite(url, limits);
    } catch (const crv::website_error& e) {
        return e.what();
    }
    return "no exception";
}

int FreePortNobodyListensOn()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

} // namespace

TEST(WebFetch, ReturnsTheReplyBodyAndFollowsRedirects)
{
    LocalServer server;
    EXPECT_EQ(crv::misc::GetMessageFromWebsite(server.Url("/ok")), wxString::FromUTF8("version 2.1 Zoë"));
    EXPECT_EQ(crv::misc::GetMessageFromWebsite(server.Url("/moved")), wxString::FromUTF8("version 2.1 Zoë"));
}

TEST(WebFetch, FailuresThrowWithTheirTexts)
{
    LocalServer server;
    {
        crvtest::LogRecorder log;
        EXPECT_EQ(FetchError(server.Url("/missing")), "Connection to website is not okay. Error 404");
        EXPECT_EQ(log.TextAt(wxLOG_Warning), "Cannot connect to " + server.Url("/missing") + "\n");
    }
    {
        crvtest::LogRecorder log;
        const std::string refused = "http://127.0.0.1:" + std::to_string(FreePortNobodyListensOn()) + "/x";
        EXPECT_EQ(FetchError(refused), "Connection to website is not okay. Error 7"); // couldn't connect
        EXPECT_EQ(log.TextAt(wxLOG_Warning), "Cannot connect to " + refused + "\n");
    }
    {
        crvtest::LogRecorder log;
        EXPECT_EQ(FetchError(server.Url("/truncated")), "Reading stream failed");
        EXPECT_EQ(log.TextAt(wxLOG_Warning), "GetMessageFromWebsite Reading stream failed\n");
    }
    {
        crvtest::LogRecorder log;
        crv::misc::WebFetchLimits tight;
        tight.maxReplyBytes = 4;
        EXPECT_EQ(FetchError(server.Url("/ok"), tight), "Reading stream failed");
    }
    {
        crvtest::LogRecorder log;
        EXPECT_EQ(FetchError("file:///etc/passwd").rfind("Connection to website is not okay. Error ", 0), 0u);
    }
}

TEST(WebFetch, SilentServerTimesOut)
{
    LocalServer server;
    crvtest::LogRecorder log;
    crv::misc::WebFetchLimits quick;
    quick.totalTimeoutSeconds = 1;
    // The server answers only when released, after the fetch: a fetch that waited would get the text.
    EXPECT_EQ(FetchError(server.Url("/silent"), quick), "Reading stream failed");
    server.Release();
}
