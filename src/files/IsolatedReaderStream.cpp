#include "files/IsolatedReaderStream.h"

#include "files/IsolatedReader.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace crv {

namespace {

bool WaitFor(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

IsolatedReaderStream::IsolatedReaderStream(pid_t child, int fd, int refusalFd, size_t keepBytes)
    : m_child(child)
    , m_fd(fd)
    , m_refusalFd(refusalFd)
    , m_buffer(fd, 256 * 1024, keepBytes)
    , m_in(&m_buffer)
{
}

IsolatedReaderStream::~IsolatedReaderStream()
{
    if (m_finished)
        return;
    close(m_fd);
    close(m_refusalFd);
    WaitFor(m_child);
}

bool IsolatedReaderStream::Finish()
{
    if (m_finished)
        return false;
    m_finished = true;
    m_in.clear();
    char rest[65536];
    while (m_buffer.sgetn(rest, sizeof rest) > 0) { }
    close(m_fd);
    // What the child told is there once it closed its end of the pipe, or ended.
    for (ssize_t n; (n = read(m_refusalFd, rest, sizeof rest)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || m_refusal.size() >= IsolatedReader::kMaxRefusal)
            break;
        m_refusal.append(rest, std::min(static_cast<size_t>(n), IsolatedReader::kMaxRefusal - m_refusal.size()));
    }
    close(m_refusalFd);
    // A child that told its work ended well is waited for on a thread of its own while this one reads on.
    if (m_refusal == std::string_view(IsolatedReader::kWhole, sizeof IsolatedReader::kWhole)) {
        m_refusal.clear();
        try {
            std::thread([child = m_child] { WaitFor(child); }).detach();
            return true;
        } catch (const std::system_error&) {
            return WaitFor(m_child);
        }
    }
    const bool whole = WaitFor(m_child);
    if (whole)
        m_refusal.clear();
    return whole;
}

} // namespace crv
