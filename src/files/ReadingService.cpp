#include "files/ReadingService.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crv::reading {

namespace {

constexpr char kServiceFlag[] = "--reading-service";
// The service's control socket, and in a reading process its input, refusal and reply (standard output and
// error stay the program's, as a reader's stray print would otherwise break the reply).
constexpr int kControlFd = 3;
constexpr int kInputFd = 0;
constexpr int kRefusalFd = 3;
constexpr int kReplyFd = 4;
constexpr int kRequestFds = 4;
// The request's line, then its context.
constexpr size_t kMaxRequestLine = 512;
constexpr size_t kMaxRequestText = kMaxRequestLine + 128 * 1024;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

// The program's side: the running service, if any.
struct Service {
    std::mutex lock;
    std::string program;
    pid_t pid = -1;
    int control = -1;
};

Service& TheService()
{
    static Service service;
    return service;
}

// Puts from where to, without the close-on-exec mark (dup2 onto itself would keep it).
bool MoveDescriptor(int from, int to)
{
    if (from == to)
        return fcntl(to, F_SETFD, 0) == 0;
    return dup2(from, to) == to;
}

void StopLocked(Service& service)
{
    if (service.control >= 0)
        close(service.control);
    service.control = -1;
    // Its control closed, the service ends at once.
    if (service.pid > 0)
        while (waitpid(service.pid, nullptr, 0) < 0 && errno == EINTR) { }
    service.pid = -1;
}

// Between vfork and exec only system calls run, on memory the program shares with the new process until exec
// replaces it: nothing of the program (no allocation, no lock) runs there. Every signal waits until then, and no
// handler of the program runs there: caught signals go back to their defaults, ignored ones stay ignored.
pid_t LaunchService(const char* program, int control)
{
    char flag[sizeof kServiceFlag];
    std::memcpy(flag, kServiceFlag, sizeof kServiceFlag);
    char* const argv[] = { const_cast<char*>(program), flag, nullptr };
    sigset_t all;
    sigset_t kept;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &kept);
    volatile int failure = 0;
    const pid_t child = vfork();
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
        if (!MoveDescriptor(control, kControlFd)) {
            failure = errno ? errno : EBADF;
            _exit(127);
        }
        close_range(kControlFd + 1, ~0U, 0);
        sigprocmask(SIG_SETMASK, &kept, nullptr);
        execv(program, argv);
        failure = errno ? errno : ENOEXEC;
        _exit(127);
    }
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
    if (child > 0 && failure != 0) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
        return -1;
    }
    return child;
}

bool StartLocked(Service& service, const std::string& program)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const pid_t pid = LaunchService(program.c_str(), ends[1]);
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return false;
    }
    service.program = program;
    service.pid = pid;
    service.control = ends[0];
    return true;
}

// One request and the service's answer: "1" once the reading process exists, "0" when it could not be made.
// False also when the service is gone.
bool Exchange(int control, const Request& request)
{
    std::ostringstream text;
    text << request.job << ' ' << request.inputBytes << ' ' << request.seconds << '\n';
    const std::string body = text.str().append(request.context.data(), request.context.size());
    if (body.size() > kMaxRequestText)
        return false;
    const int fds[kRequestFds] = { request.input, request.reply, request.refusal, request.status };
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof fds)] = {};
    iovec part { const_cast<char*>(body.data()), body.size() };
    msghdr message {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof fds);
    std::memcpy(CMSG_DATA(rights), fds, sizeof fds);
    ssize_t n;
    while ((n = sendmsg(control, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) { }
    if (n != static_cast<ssize_t>(body.size()))
        return false;
    char answer = 0;
    while ((n = recv(control, &answer, 1, 0)) < 0 && errno == EINTR) { }
    return n == 1 && answer == '1';
}

// The service's side ----------------------------------------------------------------------------------------

// A request as it arrived; the descriptors are closed by whoever ends up owning them.
struct Received {
    std::string job;
    size_t inputBytes = 0;
    unsigned seconds = 1;
    std::string context;
    int fds[kRequestFds] = { -1, -1, -1, -1 };
};

// False when the program closed the control socket (or broke it): the service then ends.
bool ReceiveRequest(Received& request)
{
    std::string body(kMaxRequestText, '\0');
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof request.fds)] = {};
    iovec part { body.data(), body.size() };
    msghdr message {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    ssize_t n;
    while ((n = recvmsg(kControlFd, &message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) { }
    if (n <= 0)
        return false;
    const cmsghdr* rights = CMSG_FIRSTHDR(&message);
    if (rights && rights->cmsg_type == SCM_RIGHTS && rights->cmsg_len == CMSG_LEN(sizeof request.fds))
        std::memcpy(request.fds, CMSG_DATA(rights), sizeof request.fds);
    body.resize(static_cast<size_t>(n));
    const size_t eol = body.find('\n');
    std::istringstream text(body.substr(0, std::min(eol, kMaxRequestLine)));
    text >> request.job >> request.inputBytes >> request.seconds;
    if (eol != std::string::npos)
        request.context = body.substr(eol + 1);
    return true;
}

size_t CurrentAddressSpace()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// In the reading process, a fresh copy of the idle single-threaded service: its descriptors in place, nothing
// else of the service open, the time and memory limits set, the signals the service held back on their defaults.
[[noreturn]] void BecomeReader(const Received& request, int signals, void (*runJob)(const char*, size_t, std::string))
{
    close(signals);
    // Each first to a number none of the places uses, so none is overwritten before it moved.
    const int input = fcntl(request.fds[0], F_DUPFD, 10);
    const int reply = fcntl(request.fds[1], F_DUPFD, 10);
    const int refusal = fcntl(request.fds[2], F_DUPFD, 10);
    if (input < 0 || reply < 0 || refusal < 0 || !MoveDescriptor(input, kInputFd) || !MoveDescriptor(reply, kReplyFd)
        || !MoveDescriptor(refusal, kRefusalFd))
        _exit(4);
    close_range(kReplyFd + 1, ~0U, 0);
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (kLimitAddressSpace) {
        const rlim_t limit = CurrentAddressSpace() + (rlim_t(1) << 30) + 16 * static_cast<rlim_t>(request.inputBytes);
        const rlimit space { limit, limit };
        setrlimit(RLIMIT_AS, &space);
    }
    alarm(std::max(1u, request.seconds));
    runJob(request.job.c_str(), request.inputBytes, request.context);
    _exit(1);
}

void CloseRequest(const Received& request, bool statusToo)
{
    for (int i = 0; i < kRequestFds; ++i)
        if (request.fds[i] >= 0 && (statusToo || i != 3))
            close(request.fds[i]);
}

// Each reading process that ended: its wait status to the program, which may have stopped listening.
void ReapReaders(std::map<pid_t, int>& statusOf)
{
    int status = 0;
    for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;) {
        const auto found = statusOf.find(pid);
        if (found == statusOf.end())
            continue;
        [[maybe_unused]] const ssize_t told = write(found->second, &status, sizeof status);
        close(found->second);
        statusOf.erase(found);
    }
}

} // namespace

bool Send(const std::string& program, const Request& request)
{
    Service& service = TheService();
    const std::lock_guard<std::mutex> hold(service.lock);
    if (service.control >= 0 && service.program != program)
        StopLocked(service);
    // A service that ended (killed, or out of memory) is started again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (service.control < 0 && !StartLocked(service, program))
            return false;
        if (Exchange(service.control, request))
            return true;
        if (service.pid > 0 && waitpid(service.pid, nullptr, WNOHANG) == 0 && attempt == 0) {
            // Alive, and it could not make the reading process: no second try helps.
            return false;
        }
        StopLocked(service);
    }
    return false;
}

bool Prestart(const std::string& program)
{
    Service& service = TheService();
    const std::lock_guard<std::mutex> hold(service.lock);
    if (service.control >= 0 && service.program != program)
        StopLocked(service);
    return service.control >= 0 || StartLocked(service, program);
}

void Stop()
{
    Service& service = TheService();
    const std::lock_guard<std::mutex> hold(service.lock);
    StopLocked(service);
}

bool IsServiceInvocation(int argc, char** argv)
{
    return argc == 2 && std::strcmp(argv[1], kServiceFlag) == 0;
}

void Serve(void (*runJob)(const char* job, size_t inputBytes, std::string context))
{
    // Held back, and read through a descriptor: the loop below waits on requests and ended readers at once.
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childEnded, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    const int signals = signalfd(-1, &childEnded, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0)
        _exit(8);
    std::map<pid_t, int> statusOf;
    for (;;) {
        pollfd waits[2] = { { kControlFd, POLLIN, 0 }, { signals, POLLIN, 0 } };
        if (poll(waits, 2, -1) < 0 && errno != EINTR)
            _exit(9);
        if (waits[1].revents) {
            signalfd_siginfo info;
            while (read(signals, &info, sizeof info) > 0) { }
            ReapReaders(statusOf);
        }
        if (!waits[0].revents)
            continue;
        Received request;
        if (!ReceiveRequest(request))
            _exit(0);
        const bool whole = std::find(std::begin(request.fds), std::end(request.fds), -1) == std::end(request.fds);
        const pid_t reader = whole ? fork() : -1;
        if (reader == 0)
            BecomeReader(request, signals, runJob);
        CloseRequest(request, reader < 0);
        if (reader > 0)
            statusOf[reader] = request.fds[3];
        const char answer = reader > 0 ? '1' : '0';
        [[maybe_unused]] const ssize_t told = send(kControlFd, &answer, 1, MSG_NOSIGNAL);
    }
}

} // namespace crv::reading
