#include "files/IsolatedReader.h"

#include "files/FileDialogs.h"
#include "foundation/IsolatedWork.h"
#include "foundation/MiscFiles.h"
#include "foundation/Port.h"
#include "model/FieldPort.h"
#include "model/TimelinePort.h"

#include <wx/log.h>

#include <cerrno>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crv {

namespace {

bool g_enabled = true;
bool g_inChild = false;
int g_seconds = 20;

size_t CurrentAddressSpace()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The timeline's record is all the child keeps of the program's wiring: it reads and writes the record only
// (the older drills' second timeline section included, which the child's copy carries in the record), leaving
// the music file to the program.
bool KeptInChild(const PortSlotBase& slot)
{
    const ports::TimelinePort& timeline = ports::Timeline();
    return &slot == &timeline.SaveTimeline || &slot == &timeline.LoadTimeline || &slot == &timeline.ResetTimeline
        || &slot == &timeline.LoadLegacyTimeline;
}

// Only the calling thread exists in the child, and nothing may reach the windows, the display connection or
// the parent's files.
[[noreturn]] void RunChild(const std::function<std::string()>& work, size_t inputBytes, int out)
{
    g_inChild = true;
    wxLog::EnableLogging(false);
    ports::ResetAll(&KeptInChild);
    FileDialogs::Register(nullptr);
    misc::SetMissingFileAsker([](wxString&) { return false; });
    const rlim_t limit = CurrentAddressSpace() + (rlim_t(1) << 30) + 16 * inputBytes;
    const rlimit as { limit, limit };
    setrlimit(RLIMIT_AS, &as);
    alarm(static_cast<unsigned>(g_seconds));
    std::string reply;
    try {
        reply = work();
    } catch (...) {
        _exit(2);
    }
    _exit(WriteAll(out, reply) ? 0 : 1);
}

} // namespace

std::optional<std::string> IsolatedReader::Run(
    const std::function<std::string()>& work, size_t inputBytes, bool* started)
{
    if (started)
        *started = false;
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        RunChild(work, inputBytes, fds[1]);
    }
    if (started)
        *started = true;
    close(fds[1]);
    std::string reply;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            reply.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return reply;
}

bool IsolatedReader::InChild()
{
    return g_inChild;
}
bool IsolatedReader::IsEnabled()
{
    return g_enabled;
}
void IsolatedReader::SetEnabled(bool enabled)
{
    g_enabled = enabled;
}
int IsolatedReader::GetTimeLimit()
{
    return g_seconds;
}
void IsolatedReader::SetTimeLimit(int seconds)
{
    g_seconds = seconds > 0 ? seconds : 1;
}

} // namespace crv

namespace crv {

int IsolatedReader::TimeLimitFor(size_t inputBytes)
{
    const size_t seconds = 2 + inputBytes / (256 * 1024);
    return seconds < static_cast<size_t>(g_seconds) ? static_cast<int>(seconds) : g_seconds;
}

std::optional<std::string> IsolatedReader::RunScaled(
    const std::function<std::string()>& work, size_t inputBytes, bool* started)
{
    const int limit = g_seconds;
    g_seconds = TimeLimitFor(inputBytes);
    std::optional<std::string> reply = Run(work, inputBytes, started);
    g_seconds = limit;
    return reply;
}

namespace {

// The canvas and other readers below this layer reach the child process through the foundation's port; it
// is set as soon as this layer is part of the program.
std::optional<std::string> RunForLowerReaders(
    const std::function<std::string()>& work, size_t inputBytes, bool* started)
{
    if (started)
        *started = false;
    if (!IsolatedReader::IsEnabled() || IsolatedReader::InChild())
        return std::nullopt;
    return IsolatedReader::RunScaled(work, inputBytes, started);
}

[[maybe_unused]] const bool g_lowerReadersIsolated = [] {
    misc::SetIsolatedRunner(&RunForLowerReaders);
    return true;
}();

} // namespace

} // namespace crv
