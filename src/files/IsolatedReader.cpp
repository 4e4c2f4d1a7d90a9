#include "files/IsolatedReader.h"

#include "files/FileDialogs.h"
#include "files/IsolatedReaderStream.h"
#include "foundation/FdWriteBuffer.h"
#include "foundation/IsolatedWork.h"
#include "foundation/MiscFiles.h"
#include "foundation/Port.h"
#include "model/FieldPort.h"
#include "model/TimelinePort.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <ostream>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace crv {

namespace {

bool g_enabled = true;
bool g_inChild = false;
int g_seconds = 20;
void (*g_prepareChild)() = nullptr;
void (*g_childFinished)() = nullptr;
int (*g_fork)() = nullptr;

size_t CurrentAddressSpace()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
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

// Tells the refusal through its own pipe. It fits the emptiest pipe the system makes (one page), and the
// descriptor does not block: the child never waits on a parent that stopped reading.
void TellRefusal(int fd, const char* text)
{
    const size_t size = std::min(std::strlen(text), IsolatedReader::kMaxRefusal);
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(fd, text + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// The program's signal handlers run nowhere in a child: the toolkit's records the signal and wakes the program's
// event loop through a pipe the child shares with it. Every signal waits while the child is made and its handlers
// go; ignored signals stay ignored.
pid_t ForkChild()
{
    sigset_t all;
    sigset_t kept;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &kept);
    const pid_t child = g_fork ? g_fork() : fork();
    if (child == 0) {
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction now { };
            if (signal == SIGKILL || signal == SIGSTOP || sigaction(signal, nullptr, &now) != 0)
                continue;
            if ((now.sa_flags & SA_SIGINFO) == 0 && (now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN))
                continue;
            struct sigaction standard { };
            standard.sa_handler = SIG_DFL;
            sigaction(signal, &standard, nullptr);
        }
    }
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
    return child;
}

// Only the calling thread exists in the child (a work may start its own), and nothing may reach the windows,
// the display connection or the parent's files.
[[noreturn]] void RunChild(const std::function<void(std::ostream&)>& work, size_t inputBytes, int out, int refusal)
{
    if (g_prepareChild)
        g_prepareChild();
    g_inChild = true;
    misc::MarkReadingChild();
    wxLog::EnableLogging(false);
    ports::ResetAll(&KeptInChild);
    FileDialogs::Register(nullptr);
    misc::SetMissingFileAsker([](wxString&) { return false; });
    const rlim_t limit = CurrentAddressSpace() + (rlim_t(1) << 30) + 16 * inputBytes;
    const rlimit as { limit, limit };
    setrlimit(RLIMIT_AS, &as);
    alarm(static_cast<unsigned>(g_seconds));
    misc::FdWriteBuffer buffer(out);
    std::ostream reply(&buffer);
    try {
        work(reply);
        reply.flush();
    } catch (const IsolatedReader::Refusal& r) {
        TellRefusal(refusal, r.what());
        if (g_childFinished)
            g_childFinished();
        _exit(3);
    } catch (...) {
        _exit(2);
    }
    if (g_childFinished)
        g_childFinished();
    if (!reply.good())
        _exit(1);
    // Told before this process ends, and both pipes closed: the program reads on at once. The refusal's pipe is
    // empty, so the few bytes fit.
    [[maybe_unused]] const ssize_t told = write(refusal, IsolatedReader::kWhole, sizeof IsolatedReader::kWhole);
    close(out);
    close(refusal);
    _exit(0);
}

} // namespace

std::unique_ptr<IsolatedReaderStream> IsolatedReader::Start(
    const std::function<void(std::ostream&)>& work, size_t inputBytes, bool keepReply)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return nullptr;
    int refusal[2];
    if (pipe2(refusal, O_CLOEXEC) != 0) {
        close(fds[0]);
        close(fds[1]);
        return nullptr;
    }
    // A pipe of a megabyte lets the child write ahead of the reader in large steps (the usual 64 KiB makes both
    // sides switch many times a megabyte); where the system refuses that size the default serves.
    fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(refusal[1], F_SETFL, O_NONBLOCK);
    const pid_t child = ForkChild();
    if (child < 0) {
        for (const int fd : { fds[0], fds[1], refusal[0], refusal[1] })
            close(fd);
        return nullptr;
    }
    if (child == 0) {
        close(fds[0]);
        close(refusal[0]);
        RunChild(work, inputBytes, fds[1], refusal[1]);
    }
    close(fds[1]);
    close(refusal[1]);
    // A reply about as long as the input is kept whole where it was read, so its texts are read in place.
    const size_t keep = keepReply && inputBytes > 0 ? 2 * inputBytes + (size_t(1) << 20) : 0;
    return std::make_unique<IsolatedReaderStream>(child, fds[0], refusal[0], keep);
}

std::optional<std::string> IsolatedReader::Run(
    const std::function<std::string()>& work, size_t inputBytes, bool* started)
{
    if (started)
        *started = false;
    const std::unique_ptr<IsolatedReaderStream> child = Start(
        [&work](std::ostream& out) {
            const std::string reply = work();
            out.write(reply.data(), static_cast<std::streamsize>(reply.size()));
        },
        inputBytes);
    if (!child)
        return std::nullopt;
    if (started)
        *started = true;
    std::string reply;
    char block[65536];
    for (std::streamsize n; (n = child->In().rdbuf()->sgetn(block, sizeof block)) > 0;)
        reply.append(block, static_cast<size_t>(n));
    if (!child->Finish())
        return std::nullopt;
    return reply;
}

void IsolatedReader::SetChildHooks(void (*prepare)(), void (*finished)())
{
    g_prepareChild = prepare;
    g_childFinished = finished;
}

const char* IsolatedReader::CannotStartText()
{
    return misc::kCannotIsolateText;
}

void IsolatedReader::SetForkForTesting(int (*forkChild)())
{
    g_fork = forkChild;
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
    const std::function<std::string()>& work, size_t inputBytes, misc::Isolation* how)
{
    if (how)
        *how = misc::Isolation::Off;
    if (!IsolatedReader::IsEnabled() || IsolatedReader::InChild())
        return std::nullopt;
    bool started = false;
    std::optional<std::string> reply = IsolatedReader::RunScaled(work, inputBytes, &started);
    if (how)
        *how = started ? misc::Isolation::Ran : misc::Isolation::CouldNotStart;
    return reply;
}

[[maybe_unused]] const bool g_lowerReadersIsolated = [] {
    misc::SetIsolatedRunner(&RunForLowerReaders);
    return true;
}();

} // namespace

} // namespace crv
