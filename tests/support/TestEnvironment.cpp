#include "support/TestEnvironment.h"

#include "files/IsolatedReader.h"
#include "print/PrintTools.h"
#include "tools/equipment/EquipmentTools.h"
#include "tools/forms/FormTools.h"
#include "tools/framework/ToolOptions.h"
#include "tools/motion/MotionTools.h"
#include "tools/performers/PerformerTools.h"
#include "tools/view/ViewTools.h"
#include "wiring/WirePorts.h"
#include "wizard/WizardWiring.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/string.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace crvtest {

namespace {
std::string g_home;
pid_t g_homeOwner = 0;

// The home goes with the process that made it; a child forked by a test (a reading child, a death test) ends
// without taking it from its parent.
void RemoveHome()
{
    if (g_home.empty() || getpid() != g_homeOwner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(g_home, ignored);
}

std::string EnvOr(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}
} // namespace

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    const wxLongLong start = wxGetUTCTimeMillis();
    while (!done()) {
        if (wxGetUTCTimeMillis() - start > timeoutMs)
            return false;
        // Only when no yield is running already: a handler that waits inside one must not nest another.
        if (wxTheApp)
            wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

void PrepareProcessEnvironment()
{
    if (!g_home.empty())
        return;
    std::string pattern = (std::filesystem::temp_directory_path() / "corvanta-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary home folder");
    g_home = pattern;
    g_homeOwner = getpid();
    std::atexit(&RemoveHome);
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(g_home) / ".config");
    fs::create_directories(fs::path(g_home) / ".local/share");
    fs::create_directories(fs::path(g_home) / "Documents");
    std::ofstream(fs::path(g_home) / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    setenv("HOME", g_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_home + "/.local/share").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (g_home + "/Documents").c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
}

void RegisterProgramHooks()
{
    crv::WirePorts();
    // The reader program of this build: a test program does not lie beside it.
    crv::IsolatedReader::SetReaderProgram(BinaryDir() + "/corvanta-reader");
    // The start-up opens the new-drill wizard; no test may wait in its modal loop. A test that wants the wizard
    // sets a runner that drives it.
    crv::SetWizardRunner([](Wizard&) { return false; });
}

void RegisterProgramTools()
{
    ToolOptions::Register();
    crv::RegisterFormTools();
    crv::RegisterMotionTools();
    crv::RegisterPerformerTools();
    crv::RegisterViewTools();
    crv::RegisterEquipmentTools();
    crv::RegisterPrintTools();
}

void FailTestsOnAssertions()
{
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
            ADD_FAILURE_AT(file.utf8_str().data(), line)
                << "toolkit assertion \"" << cond.utf8_str().data() << "\" failed in " << func.utf8_str().data()
                << "(): " << msg.utf8_str().data();
        });
}

const std::string& TempHome()
{
    return g_home;
}

std::string SourceDir()
{
    return EnvOr("CORVANTA_SOURCE_DIR", CORVANTA_TEST_SOURCE_DIR);
}

std::string BinaryDir()
{
    return EnvOr("CORVANTA_BINARY_DIR", CORVANTA_TEST_BINARY_DIR);
}

} // namespace crvtest
