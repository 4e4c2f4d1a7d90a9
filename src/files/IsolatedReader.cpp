#include "files/IsolatedReader.h"

#include "files/FileDialogs.h"
#include "files/IsolatedReaderStream.h"
#include "files/ReadingService.h"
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
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crv {

namespace {

bool g_enabled = true;
bool g_inChild = false;
int g_seconds = 20;
void (*g_prepareChild)() = nullptr;
void (*g_childFinished)() = nullptr;
int (*g_fork)() = nullptr;
std::string g_readerProgram;

// The reading process's descriptors: its input, its reply and its refusal (ReadingService puts them there).
constexpr int kInputFd = 0;
constexpr int kRefusalFd = 3;
constexpr int kReplyFd = 4;

// The timeline's record is all the reading process keeps of the program's wiring: it reads and writes the record
// only (the older drills' second timeline section included), leaving the music file to the program.
bool KeptInChild(const PortSlotBase& slot)
{
    const ports::TimelinePort& timeline = ports::Timeline();
    return &slot == &timeline.SaveTimeline || &slot == &timeline.LoadTimeline || &slot == &timeline.ResetTimeline
        || &slot == &timeline.LoadLegacyTimeline;
}

// Tells the refusal through its own pipe. It fits the emptiest pipe the system makes (one page), and the
// descriptor does not block: the reading process never waits on a parent that stopped reading.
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

std::string DefaultReaderProgram()
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return std::string();
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "corvanta-reader";
}

// The input as a descriptor the reading process maps: the file it came from, or a copy in memory.
int InputDescriptor(std::string_view input, int inputFd)
{
    if (inputFd >= 0)
        return fcntl(inputFd, F_DUPFD_CLOEXEC, 0);
    const int fd = memfd_create("corvanta-input", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    for (size_t done = 0; done < input.size();) {
        const ssize_t n = write(fd, input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close(fd);
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    return fd;
}

void CloseAll(std::initializer_list<int> fds)
{
    for (const int fd : fds)
        if (fd >= 0)
            close(fd);
}

// The input the parent gave, as it was when the reading began: at most size bytes of the descriptor, mapped.
std::string_view MapInput(size_t size)
{
    struct stat info { };
    if (size == 0 || fstat(kInputFd, &info) != 0 || info.st_size <= 0)
        return {};
    size = std::min(size, static_cast<size_t>(info.st_size));
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, kInputFd, 0);
    if (mapped == MAP_FAILED)
        _exit(4);
    return { static_cast<const char*>(mapped), size };
}

// Nothing may reach the windows, the display or the user's files: only the job's reply leaves, through its pipe.
[[noreturn]] void RunJob(const char* name, size_t inputBytes, std::string context)
{
    const IsolatedReader::Job job = misc::FindReadingJob(name);
    if (!job)
        _exit(6);
    if (g_prepareChild)
        g_prepareChild();
    g_inChild = true;
    misc::MarkReadingChild();
    misc::SetReadingContext(std::move(context));
    wxLog::EnableLogging(false);
    ports::ResetAll(&KeptInChild);
    FileDialogs::Register(nullptr);
    misc::SetMissingFileAsker([](wxString&) { return false; });
    const std::string_view input = MapInput(inputBytes);
    misc::FdWriteBuffer buffer(kReplyFd);
    std::ostream reply(&buffer);
    try {
        job(input, reply);
        reply.flush();
    } catch (const IsolatedReader::Refusal& r) {
        TellRefusal(kRefusalFd, r.what());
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
    // empty, so the few bytes fit. This process's peak resident size goes with the marker: what the read cost.
    rusage self {};
    getrusage(RUSAGE_SELF, &self);
    const std::int64_t peakKiB = self.ru_maxrss;
    char whole[sizeof IsolatedReader::kWhole + sizeof peakKiB];
    std::memcpy(whole, IsolatedReader::kWhole, sizeof IsolatedReader::kWhole);
    std::memcpy(whole + sizeof IsolatedReader::kWhole, &peakKiB, sizeof peakKiB);
    [[maybe_unused]] const ssize_t told = write(kRefusalFd, whole, sizeof whole);
    close(kReplyFd);
    close(kRefusalFd);
    _exit(0);
}

} // namespace

std::unique_ptr<IsolatedReaderStream> IsolatedReader::Start(
    const char* job, std::string_view input, bool keepReply, int inputFd, std::string_view context)
{
    if ((g_fork && g_fork() < 0) || context.size() > misc::kMaxReadingContext)
        return nullptr;
    const std::string program = GetReaderProgram();
    int reply[2] = { -1, -1 };
    int refusal[2] = { -1, -1 };
    int status[2] = { -1, -1 };
    if (program.empty() || pipe2(reply, O_CLOEXEC) != 0 || pipe2(refusal, O_CLOEXEC) != 0
        || pipe2(status, O_CLOEXEC) != 0) {
        CloseAll({ reply[0], reply[1], refusal[0], refusal[1], status[0], status[1] });
        return nullptr;
    }
    const int in = InputDescriptor(input, inputFd);
    // A pipe of a megabyte lets the reading process write ahead of the reader in large steps (the usual 64 KiB
    // makes both sides switch many times a megabyte); where the system refuses that size the default serves.
    fcntl(reply[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(refusal[1], F_SETFL, O_NONBLOCK);
    const reading::Request request { job, input.size(), static_cast<unsigned>(g_seconds), in, reply[1], refusal[1],
        status[1], context };
    const bool started = in >= 0 && reading::Send(program, request);
    CloseAll({ in, reply[1], refusal[1], status[1] });
    if (!started) {
        CloseAll({ reply[0], refusal[0], status[0] });
        return nullptr;
    }
    // A reply about as long as the input is kept whole where it was read, so its texts are read in place.
    const size_t keep = keepReply && !input.empty() ? 2 * input.size() + (size_t(1) << 20) : 0;
    return std::make_unique<IsolatedReaderStream>(status[0], reply[0], refusal[0], keep);
}

bool IsolatedReader::IsChildInvocation(int argc, char** argv)
{
    return reading::IsServiceInvocation(argc, argv);
}

void IsolatedReader::RunChild(int argc, char** argv)
{
    if (!IsChildInvocation(argc, argv))
        _exit(5);
    reading::Serve(&RunJob);
}

std::optional<std::string> IsolatedReader::Run(
    const char* job, std::string_view input, bool* started, std::string_view context)
{
    if (started)
        *started = false;
    const std::unique_ptr<IsolatedReaderStream> child = Start(job, input, true, -1, context);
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

void IsolatedReader::SetReaderProgram(const std::string& path)
{
    g_readerProgram = path;
    reading::Stop();
}

std::string IsolatedReader::GetReaderProgram()
{
    return g_readerProgram.empty() ? DefaultReaderProgram() : g_readerProgram;
}

void IsolatedReader::StartServiceEarly()
{
    if (!g_enabled)
        return;
    const std::string program = GetReaderProgram();
    if (!program.empty())
        reading::Prestart(program);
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
    const char* job, std::string_view input, bool* started, std::string_view context)
{
    const int limit = g_seconds;
    g_seconds = TimeLimitFor(input.size());
    std::optional<std::string> reply = Run(job, input, started, context);
    g_seconds = limit;
    return reply;
}

namespace {

// The canvas and other readers below this layer reach the child process through the foundation's port; it
// is set as soon as this layer is part of the program.
std::optional<std::string> RunForLowerReaders(
    const char* job, std::string_view input, std::string_view context, misc::Isolation* how)
{
    if (how)
        *how = misc::Isolation::Off;
    if (!IsolatedReader::IsEnabled() || IsolatedReader::InChild())
        return std::nullopt;
    bool started = false;
    std::optional<std::string> reply = IsolatedReader::RunScaled(job, input, &started, context);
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
