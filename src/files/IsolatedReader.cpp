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
#include <mutex>
#include <ostream>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crv {

namespace {

bool g_enabled = true;
bool g_inChild = false;
int g_seconds = 20;
void (*g_prepareChild)() = nullptr;
void (*g_childFinished)() = nullptr;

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
// event loop through a pipe, which in a spare child (whose descriptors are its own) may be the reply's number.
// Every signal waits while the child is made and its handlers go; ignored signals stay ignored.
pid_t ForkChild()
{
    sigset_t all;
    sigset_t kept;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &kept);
    const pid_t child = fork();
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
void PrepareChild()
{
    if (g_prepareChild)
        g_prepareChild();
    g_inChild = true;
    misc::MarkReadingChild();
    wxLog::EnableLogging(false);
    ports::ResetAll(&KeptInChild);
    FileDialogs::Register(nullptr);
    misc::SetMissingFileAsker([](wxString&) { return false; });
}

void LimitChild(size_t inputBytes, int seconds)
{
    const rlim_t limit = CurrentAddressSpace() + (rlim_t(1) << 30) + 16 * inputBytes;
    const rlimit as { limit, limit };
    setrlimit(RLIMIT_AS, &as);
    alarm(static_cast<unsigned>(seconds));
}

[[noreturn]] void RunWork(const std::function<void(std::ostream&)>& work, int out, int refusal)
{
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
    _exit(reply.good() ? 0 : 1);
}

[[noreturn]] void RunChild(const std::function<void(std::ostream&)>& work, size_t inputBytes, int out, int refusal)
{
    PrepareChild();
    LimitChild(inputBytes, g_seconds);
    RunWork(work, out, refusal);
}

// A reply pipe of a megabyte lets the child write ahead of the reader in large steps (the usual 64 KiB makes both
// sides switch many times a megabyte); where the system refuses that size the default serves. The refusal's
// pipe does not block the child (TellRefusal).
bool MakeReplyPipes(int reply[2], int refusal[2])
{
    if (pipe2(reply, O_CLOEXEC) != 0)
        return false;
    if (pipe2(refusal, O_CLOEXEC) != 0) {
        close(reply[0]);
        close(reply[1]);
        return false;
    }
    fcntl(reply[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(refusal[1], F_SETFL, O_NONBLOCK);
    return true;
}

// The spare child: a copy of the program made while it was idle, waiting for one read of a file. Its request is
// the work, the file's length, the time limit and, beside it, the file's descriptor.
struct SpareRequest {
    IsolatedReader::FileWork work;
    size_t size;
    int seconds;
};

struct Spare {
    pid_t pid = -1;
    int control = -1;
    int reply = -1;
    int refusal = -1;
    // The wiring it answers through (the timeline's record slots) is the program's as it was then.
    unsigned long rewirings = 0;
};

std::mutex g_spareMutex;
std::optional<Spare> g_spare;
void (*g_scheduleSpare)() = nullptr;

void EndSpare(const Spare& spare)
{
    close(spare.control);
    close(spare.reply);
    close(spare.refusal);
    kill(spare.pid, SIGKILL);
    while (waitpid(spare.pid, nullptr, 0) < 0 && errno == EINTR) { }
}

// A request and room for the descriptor beside it, as sendmsg and recvmsg take them.
struct RequestMessage {
    explicit RequestMessage(SpareRequest& request)
        : data { &request, sizeof request }
    {
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = room;
        message.msg_controllen = sizeof room;
    }
    RequestMessage(const RequestMessage&) = delete;
    RequestMessage& operator=(const RequestMessage&) = delete;

    iovec data;
    alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))] = {};
    msghdr message {};
};

bool SendRequest(const Spare& spare, SpareRequest request, int fd)
{
    RequestMessage sent(request);
    cmsghdr* rights = CMSG_FIRSTHDR(&sent.message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &fd, sizeof fd);
    for (;;) {
        const ssize_t n = sendmsg(spare.control, &sent.message, MSG_NOSIGNAL);
        if (n == static_cast<ssize_t>(sizeof request))
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
}

// The request and the file's descriptor; false once the program dropped the spare (or sent nonsense).
bool ReceiveRequest(int control, SpareRequest& request, int& fd)
{
    RequestMessage received(request);
    ssize_t n;
    while ((n = recvmsg(control, &received.message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) { }
    const cmsghdr* rights = CMSG_FIRSTHDR(&received.message);
    if (n != static_cast<ssize_t>(sizeof request) || !rights || rights->cmsg_level != SOL_SOCKET
        || rights->cmsg_type != SCM_RIGHTS || rights->cmsg_len != CMSG_LEN(sizeof(int)))
        return false;
    std::memcpy(&fd, CMSG_DATA(rights), sizeof fd);
    return true;
}

[[noreturn]] void RunSpare(pid_t program, int control, int out, int refusal)
{
    // The spare ends with the program, also when the program is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != program)
        _exit(0);
    // It may wait for minutes: only its own three descriptors stay open in it, so it holds no end of a pipe
    // another process waits on to see closed, nor the program's files and display connection.
    const int kept[3] = { fcntl(control, F_DUPFD, 6), fcntl(out, F_DUPFD, 6), fcntl(refusal, F_DUPFD, 6) };
    if (kept[0] < 0 || kept[1] < 0 || kept[2] < 0 || dup2(kept[0], 3) < 0 || dup2(kept[1], 4) < 0
        || dup2(kept[2], 5) < 0 || close_range(6, ~0U, 0) != 0)
        _exit(2);
    control = 3;
    out = 4;
    refusal = 5;
    PrepareChild();
    SpareRequest request {};
    int fd = -1;
    if (!ReceiveRequest(control, request, fd))
        _exit(0);
    close(control);
    const void* mapped = request.size == 0
        ? nullptr
        : mmap(nullptr, request.size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED)
        _exit(2);
    const std::string_view bytes(static_cast<const char*>(mapped), request.size);
    LimitChild(request.size, request.seconds);
    RunWork([&request, bytes](std::ostream& reply) { request.work(bytes, reply); }, out, refusal);
}

// A reply about as long as the input is kept whole where it was read, so its texts are read in place.
size_t KeptReply(bool keepReply, size_t inputBytes)
{
    return keepReply && inputBytes > 0 ? 2 * inputBytes + (size_t(1) << 20) : 0;
}

} // namespace

std::unique_ptr<IsolatedReaderStream> IsolatedReader::Start(
    const std::function<void(std::ostream&)>& work, size_t inputBytes, bool keepReply)
{
    int fds[2];
    int refusal[2];
    if (!MakeReplyPipes(fds, refusal))
        return nullptr;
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
    return std::make_unique<IsolatedReaderStream>(child, fds[0], refusal[0], KeptReply(keepReply, inputBytes));
}

std::unique_ptr<IsolatedReaderStream> IsolatedReader::StartOnFile(
    FileWork work, int fd, std::string_view bytes, bool keepReply)
{
    std::optional<Spare> spare;
    {
        const std::lock_guard<std::mutex> lock(g_spareMutex);
        spare.swap(g_spare);
    }
    IsolatedReader::ScheduleSpare();
    if (spare && spare->rewirings != ports::Rewirings()) {
        EndSpare(*spare);
        spare.reset();
    }
    if (spare) {
        if (SendRequest(*spare, SpareRequest { work, bytes.size(), g_seconds }, fd)) {
            close(spare->control);
            return std::make_unique<IsolatedReaderStream>(
                spare->pid, spare->reply, spare->refusal, KeptReply(keepReply, bytes.size()));
        }
        // It died meanwhile (killed, or out of memory): a child is made now.
        EndSpare(*spare);
    }
    return Start([work, bytes](std::ostream& out) { work(bytes, out); }, bytes.size(), keepReply);
}

void IsolatedReader::PrepareSpare()
{
    if (!g_enabled || g_inChild)
        return;
    {
        const std::lock_guard<std::mutex> lock(g_spareMutex);
        if (g_spare)
            return;
    }
    int control[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, control) != 0)
        return;
    int reply[2];
    int refusal[2];
    if (!MakeReplyPipes(reply, refusal)) {
        close(control[0]);
        close(control[1]);
        return;
    }
    const pid_t program = getpid();
    const unsigned long rewirings = ports::Rewirings();
    const pid_t child = ForkChild();
    if (child == 0) {
        close(control[0]);
        close(reply[0]);
        close(refusal[0]);
        RunSpare(program, control[1], reply[1], refusal[1]);
    }
    for (const int fd : { control[1], reply[1], refusal[1] })
        close(fd);
    const Spare made { child, control[0], reply[0], refusal[0], rewirings };
    if (child < 0) {
        for (const int fd : { control[0], reply[0], refusal[0] })
            close(fd);
        return;
    }
    const std::lock_guard<std::mutex> lock(g_spareMutex);
    if (g_spare)
        EndSpare(made);
    else
        g_spare = made;
}

void IsolatedReader::DropSpare()
{
    std::optional<Spare> spare;
    {
        const std::lock_guard<std::mutex> lock(g_spareMutex);
        spare.swap(g_spare);
    }
    if (spare)
        EndSpare(*spare);
}

bool IsolatedReader::HasSpare()
{
    const std::lock_guard<std::mutex> lock(g_spareMutex);
    return g_spare.has_value();
}

void IsolatedReader::SetSpareScheduler(void (*schedule)())
{
    g_scheduleSpare = schedule;
}

void IsolatedReader::ScheduleSpare()
{
    if (g_scheduleSpare)
        g_scheduleSpare();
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
    if (!enabled)
        DropSpare();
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
