#include "FuzzSupport.h"

#include "files/IsolatedReader.h"
#include "foundation/MiscFiles.h"
#include "support/TestEnvironment.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

extern "C" {
void __sanitizer_set_death_callback(void (*callback)(void));
// The fuzzer's coverage counters (the linker names the section's ends).
__attribute__((weak)) extern uint8_t __start___sancov_cntrs[];
__attribute__((weak)) extern uint8_t __stop___sancov_cntrs[];
}

namespace crvfuzz {

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The private home on a memory file system where there is one: readers that unpack flush their files to the
    // disk (a sync of the whole file system per input), which would measure the disk, not the reader.
    if (!std::getenv("TMPDIR") && access("/dev/shm", W_OK | X_OK) == 0)
        setenv("TMPDIR", "/dev/shm", 1);
    crvtest::PrepareProcessEnvironment();
    crvtest::RegisterProgramHooks();
    wxInitialize();
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
    crv::IsolatedReader::SetEnabled(false);
    crv::misc::SetMissingFileAsker([](wxString&) { return false; });
}

namespace {

// Counters of what the children covered, in a file shared with them (named in the environment, which the
// reading service, this program started again, inherits): the fuzzer counts only this process's own, and would
// see nothing of the reader otherwise.
constexpr char kCoverageFile[] = "CORVANTA_FUZZ_CHILD_COVERAGE";
uint8_t* g_childCoverage = nullptr;

size_t CounterBytes()
{
    return __start___sancov_cntrs && __stop___sancov_cntrs ? size_t(__stop___sancov_cntrs - __start___sancov_cntrs) : 0;
}

uint8_t* MapCoverage(const char* path, bool create)
{
    const size_t n = CounterBytes();
    if (!path || n == 0)
        return nullptr;
    const int fd = open(path, create ? O_RDWR | O_CREAT | O_TRUNC : O_RDWR, 0600);
    if (fd < 0)
        return nullptr;
    void* shared = (!create || ftruncate(fd, static_cast<off_t>(n)) == 0)
        ? mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
        : MAP_FAILED;
    close(fd);
    return shared == MAP_FAILED ? nullptr : static_cast<uint8_t*>(shared);
}

// The passes over every counter run once per input: uninstrumented, or each would count its own loop, and
// skipping the words nothing touched.
#define CRVFUZZ_UNCOUNTED __attribute__((no_sanitize("coverage")))

CRVFUZZ_UNCOUNTED void MergeCounters(uint8_t* into, const uint8_t* from, size_t n)
{
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= n; i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, from + i, sizeof word);
        if (word == 0)
            continue;
        for (size_t k = i; k < i + sizeof(uint64_t); ++k)
            into[k] = std::max(into[k], from[k]);
    }
    for (; i < n; ++i)
        into[i] = std::max(into[i], from[i]);
}

// The reading processes are copies of the service, so the service maps the shared counters once for them all.
uint8_t* g_serviceCoverage = nullptr;

CRVFUZZ_UNCOUNTED void ChildCovered()
{
    if (g_serviceCoverage)
        MergeCounters(g_serviceCoverage, __start___sancov_cntrs, CounterBytes());
}

// In the reading process: a sanitizer report or a signal ends only it (the fuzzer sees a refused file), and the
// time limit's alarm ends it instead of reaching the fuzzer's timeout handler. Its error output goes.
void ChildDefaults()
{
    __sanitizer_set_death_callback(nullptr);
    for (int sig : { SIGALRM, SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGINT, SIGTERM, SIGXFSZ, SIGUSR1, SIGUSR2 })
        std::signal(sig, SIG_DFL);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
    }
}

std::string SelfPath()
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
}

} // namespace

bool InProcess()
{
    static const bool inProcess = [] {
        const char* mode = std::getenv("CORVANTA_FUZZ_MODE");
        return mode && std::strcmp(mode, "inprocess") == 0;
    }();
    return inProcess;
}

void PrepareIsolated()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Prepare();
    // In-process mode: the reader parses the input here, with no child to shield it, as every reader must be able
    // to (the child is one wall, not the only one).
    if (InProcess())
        return;
    crv::IsolatedReader::SetEnabled(true);
    // This program is its own reader program: its reading processes are instrumented as it is.
    const std::string coverage = crvtest::TempHome() + "/child-coverage";
    g_childCoverage = MapCoverage(coverage.c_str(), true);
    if (g_childCoverage)
        setenv(kCoverageFile, coverage.c_str(), 1);
    crv::IsolatedReader::SetReaderProgram(SelfPath());
    crv::IsolatedReader::SetChildHooks(&ChildDefaults, &ChildCovered);
    // Below the fuzzer's own timeout, so a stalled child is given up by the reader, as in the program.
    crv::IsolatedReader::SetTimeLimit(4);
}

CRVFUZZ_UNCOUNTED void TakeChildCoverage()
{
    if (!g_childCoverage)
        return;
    MergeCounters(__start___sancov_cntrs, g_childCoverage, CounterBytes());
    std::memset(g_childCoverage, 0, CounterBytes());
}

void ServeIfReader(int argc, char** argv)
{
    if (!crv::IsolatedReader::IsChildInvocation(argc, argv))
        return;
    // The environment (the private home) is the fuzzing process's, inherited.
    crvtest::RegisterProgramHooks();
    wxInitialize();
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
    g_serviceCoverage = MapCoverage(std::getenv(kCoverageFile), false);
    crv::IsolatedReader::SetChildHooks(&ChildDefaults, &ChildCovered);
    crv::IsolatedReader::RunChild(argc, argv);
}

void WriteInputTo(const std::string& path, const uint8_t* data, size_t size)
{
    // Written over in place and then cut to its length, never truncated to nothing first: ext4 flushes a file
    // emptied and written again to the disk when it is closed, which cost every input a wait on the disk.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    if (ftruncate(fd, static_cast<off_t>(written)) != 0)
        std::perror("fuzz: cannot cut the input file to its length");
    close(fd);
}

wxString WriteInput(const uint8_t* data, size_t size, const char* extension)
{
    const std::string path = crvtest::TempHome() + "/input-" + std::to_string(getpid()) + "." + extension;
    WriteInputTo(path, data, size);
    return wxString::FromUTF8(path.c_str());
}

std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace crvfuzz

// libFuzzer calls it before it reads its arguments: a target started as its own reading service serves instead.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    crvfuzz::ServeIfReader(*argc, *argv);
    return 0;
}
