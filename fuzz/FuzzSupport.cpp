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
    crvtest::PrepareProcessEnvironment();
    crvtest::RegisterProgramHooks();
    wxInitialize();
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
    crv::IsolatedReader::SetEnabled(false);
    crv::misc::SetMissingFileAsker([](wxString&) { return false; });
}

namespace {

// Counters of what the children covered, shared with them: the fuzzer counts only this process's own, and would
// see nothing of the reader otherwise.
uint8_t* g_childCoverage = nullptr;

size_t CounterBytes()
{
    return __start___sancov_cntrs && __stop___sancov_cntrs ? size_t(__stop___sancov_cntrs - __start___sancov_cntrs) : 0;
}

void ChildCovered()
{
    if (!g_childCoverage)
        return;
    for (size_t i = 0, n = CounterBytes(); i < n; ++i)
        g_childCoverage[i] = std::max(g_childCoverage[i], __start___sancov_cntrs[i]);
}

// In the reading child: a sanitizer report or a signal ends only the child (the parent sees a refused file),
// and the time limit's alarm ends it instead of reaching the fuzzer's timeout handler.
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
    if (const size_t n = CounterBytes()) {
        void* shared = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared != MAP_FAILED)
            g_childCoverage = static_cast<uint8_t*>(shared);
    }
    crv::IsolatedReader::SetChildHooks(&ChildDefaults, &ChildCovered);
    // Below the fuzzer's own timeout, so a stalled child is given up by the reader, as in the program.
    crv::IsolatedReader::SetTimeLimit(4);
}

void TakeChildCoverage()
{
    if (!g_childCoverage)
        return;
    for (size_t i = 0, n = CounterBytes(); i < n; ++i)
        __start___sancov_cntrs[i] = std::max(__start___sancov_cntrs[i], g_childCoverage[i]);
    std::memset(g_childCoverage, 0, CounterBytes());
}

wxString WriteInput(const uint8_t* data, size_t size, const char* extension)
{
    const std::string path = crvtest::TempHome() + "/input-" + std::to_string(getpid()) + "." + extension;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return wxString::FromUTF8(path.c_str());
}

std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace crvfuzz
