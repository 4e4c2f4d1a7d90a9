#pragma once
// Servers on 127.0.0.1 (ephemeral ports) for the online services' tests: an HTTP server with canned replies and
// a minimal FTP server that records the session. Each serves until destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace crvtest {

inline int ListenOnLoopback(int* port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    listen(fd, 8);
    return fd;
}

inline void SendAll(int fd, const std::string& data)
{
    send(fd, data.data(), data.size(), MSG_NOSIGNAL);
}

// Serves bodies by path prefix (anything else: 404) and records every request path. A body under a prefix
// starting with "/broken" is announced longer than it is and cut off.
class LocalServer {
public:
    LocalServer(const std::string& prefix, const std::string& body)
        : LocalServer(std::map<std::string, std::string> { { prefix, body } })
    {
    }
    explicit LocalServer(std::map<std::string, std::string> bodies)
        : m_bodies(std::move(bodies))
    {
        m_fd = ListenOnLoopback(&m_port);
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
            for (const auto& [prefix, body] : m_bodies) {
                if (path.rfind(prefix, 0) != 0)
                    continue;
                const size_t announced = body.size() + (prefix.rfind("/broken", 0) == 0 ? 1000 : 0);
                reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(announced)
                    + "\r\nConnection: close\r\n\r\n" + body;
            }
            SendAll(client, reply);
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

// A minimal FTP server: one session at a time, passive mode (EPSV or PASV), STOR into memory. It refuses TLS,
// a login other than user/password, and any folder not in the list; it records every command it received.
class LocalFtpServer {
public:
    LocalFtpServer(std::string user, std::string password, std::set<std::string> folders)
        : m_user(std::move(user))
        , m_password(std::move(password))
        , m_folders(std::move(folders))
    {
        m_fd = ListenOnLoopback(&m_port);
        m_thread = std::thread([this] { prv_Serve(); });
    }
    ~LocalFtpServer()
    {
        shutdown(m_fd, SHUT_RDWR);
        close(m_fd);
        m_thread.join();
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }

    struct Record {
        std::vector<std::string> commands;
        std::string storedName;
        std::string storedFolder;
        std::string storedBytes;
        bool stored = false;
    };
    Record Get()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_record;
    }

private:
    void prv_Serve()
    {
        for (;;) {
            const int client = accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            prv_Session(client);
            close(client);
        }
    }
    static bool ReadLine(int fd, std::string& pending, std::string& line)
    {
        for (;;) {
            const size_t end = pending.find("\r\n");
            if (end != std::string::npos) {
                line = pending.substr(0, end);
                pending.erase(0, end + 2);
                return true;
            }
            char buf[512];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                return false;
            pending.append(buf, static_cast<size_t>(n));
        }
    }
    void prv_Session(int client)
    {
        SendAll(client, "220 test server\r\n");
        std::string pending, line, folder = "/", user;
        bool loggedIn = false;
        int passive = -1;
        while (ReadLine(client, pending, line)) {
            const std::string verb = line.substr(0, line.find(' '));
            const std::string arg = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_record.commands.push_back(line);
            }
            if (verb == "USER") {
                user = arg;
                SendAll(client, "331 password please\r\n");
            } else if (verb == "PASS") {
                loggedIn = user == m_user && arg == m_password;
                SendAll(client, loggedIn ? "230 logged in\r\n" : "530 Login incorrect\r\n");
            } else if (verb == "QUIT") {
                SendAll(client, "221 bye\r\n");
                break;
            } else if (!loggedIn) {
                SendAll(client, "530 not logged in\r\n");
            } else if (verb == "PWD") {
                SendAll(client, "257 \"" + folder + "\"\r\n");
            } else if (verb == "CWD") {
                const std::string next = arg.rfind("/", 0) == 0 ? arg : (folder == "/" ? "/" : folder + "/") + arg;
                if (arg == "/" || m_folders.count(next)) {
                    folder = arg == "/" ? "/" : next;
                    SendAll(client, "250 ok\r\n");
                } else {
                    SendAll(client, "550 no such folder\r\n");
                }
            } else if (verb == "TYPE") {
                SendAll(client, "200 type set\r\n");
            } else if (verb == "EPSV" || verb == "PASV") {
                if (passive >= 0)
                    close(passive);
                int port = 0;
                passive = ListenOnLoopback(&port);
                SendAll(client,
                    verb == "EPSV" ? "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)\r\n"
                                   : "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + ","
                            + std::to_string(port % 256) + ")\r\n");
            } else if (verb == "STOR" && passive >= 0) {
                SendAll(client, "150 send it\r\n");
                const int data = accept(passive, nullptr, nullptr);
                std::string bytes;
                char buf[4096];
                ssize_t n;
                while (data >= 0 && (n = recv(data, buf, sizeof buf, 0)) > 0)
                    bytes.append(buf, static_cast<size_t>(n));
                if (data >= 0)
                    close(data);
                close(passive);
                passive = -1;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_record.stored = true;
                    m_record.storedName = arg;
                    m_record.storedFolder = folder;
                    m_record.storedBytes = bytes;
                }
                SendAll(client, "226 stored\r\n");
            } else {
                SendAll(client, "502 not implemented\r\n");
            }
        }
        if (passive >= 0)
            close(passive);
    }

    std::string m_user;
    std::string m_password;
    std::set<std::string> m_folders;
    int m_fd = -1;
    int m_port = 0;
    std::mutex m_mutex;
    Record m_record;
    std::thread m_thread;
};

} // namespace crvtest
