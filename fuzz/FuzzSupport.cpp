#include "FuzzSupport.h"

#include "files/IsolatedReader.h"
#include "foundation/MiscFiles.h"
#include "support/TestEnvironment.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

extern "C" void __sanitizer_set_death_callback(void (*callback)(void));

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

void PrepareIsolated()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Prepare();
    crv::IsolatedReader::SetEnabled(true);
    crv::IsolatedReader::SetChildPreparation(&ChildDefaults);
    // Below the fuzzer's own timeout, so a stalled child is given up by the reader, as in the program.
    crv::IsolatedReader::SetTimeLimit(4);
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
