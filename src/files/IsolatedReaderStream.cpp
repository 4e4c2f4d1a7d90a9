#include "files/IsolatedReaderStream.h"

#include <cerrno>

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

IsolatedReaderStream::IsolatedReaderStream(pid_t child, int fd)
    : m_child(child)
    , m_fd(fd)
    , m_buffer(fd)
    , m_in(&m_buffer)
{
}

IsolatedReaderStream::~IsolatedReaderStream()
{
    if (m_finished)
        return;
    close(m_fd);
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
    return WaitFor(m_child);
}

} // namespace crv
