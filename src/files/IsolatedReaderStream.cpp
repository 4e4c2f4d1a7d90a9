#include "files/IsolatedReaderStream.h"

#include "files/IsolatedReader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

namespace crv {

namespace {

std::atomic<long long> g_peakKiB { 0 };

// The child's wait status, told by the service once the child ended; a service that ended first tells nothing.
bool WaitFor(int statusFd)
{
    int status = 0;
    size_t done = 0;
    while (done < sizeof status) {
        const ssize_t n = read(statusFd, reinterpret_cast<char*>(&status) + done, sizeof status - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    close(statusFd);
    return done == sizeof status && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

long long IsolatedReaderStream::TakeChildPeakKiB()
{
    return g_peakKiB.exchange(0);
}

IsolatedReaderStream::IsolatedReaderStream(int statusFd, int fd, int refusalFd, size_t keepBytes)
    : m_statusFd(statusFd)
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
    WaitFor(m_statusFd);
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
    // A child that told its work ended well is not waited for: it is ending, and the service takes its end. Its
    // peak resident size follows the marker.
    const std::string_view marker(IsolatedReader::kWhole, sizeof IsolatedReader::kWhole);
    if (m_refusal.size() == marker.size() + sizeof(std::int64_t) && m_refusal.compare(0, marker.size(), marker) == 0) {
        std::int64_t peakKiB = 0;
        std::memcpy(&peakKiB, m_refusal.data() + marker.size(), sizeof peakKiB);
        for (long long seen = g_peakKiB.load(); peakKiB > seen && !g_peakKiB.compare_exchange_weak(seen, peakKiB);) { }
        m_refusal.clear();
        close(m_statusFd);
        return true;
    }
    const bool whole = WaitFor(m_statusFd);
    if (whole)
        m_refusal.clear();
    return whole;
}

} // namespace crv
