// Test entry for code that needs a real display (run under xvfb-run): a full wx GUI application.

#include "files/IsolatedReader.h"
#include "support/TestEnvironment.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <X11/Xlib.h>

namespace {

// A connection to the display, held until the toolkit has its own. An X server that is resetting (it does so when
// its last client leaves, unless started with -noreset) or too busy to accept refuses a client for a moment; the
// toolkit would then fail for good. While this connection stays open the server cannot reset under the toolkit.
class DisplayHold {
public:
    // Tries until the display takes a connection or the time is up (a display that is not there at all).
    explicit DisplayHold(std::chrono::seconds patience)
    {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name)
            return;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!(m_display = XOpenDisplay(nullptr)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~DisplayHold()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

private:
    Display* m_display = nullptr;
};

// Tests put stand-ins in the tool registry (or take tools out of it); the tests after them, in the same process,
// find the program's tools again.
class ProgramToolsAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { crvtest::RegisterProgramTools(); }
};

class GuiTestApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv)
{
    // Started as its own reading process by a test that reads through this program (its own jobs).
    if (crv::IsolatedReader::IsChildInvocation(argc, argv)) {
        wxInitializer toolkit;
        wxInitAllImageHandlers();
        crvtest::RegisterProgramHooks();
        crv::IsolatedReader::RunChild(argc, argv);
    }
    crvtest::PrepareProcessEnvironment();
    crvtest::RegisterProgramHooks();
    ::testing::InitGoogleTest(&argc, argv);
    crvtest::FailTestsOnAssertions();
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new GuiTestApp);
    // Why the toolkit could not start goes to the test's output, not to a dialog that cannot open.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    {
        const DisplayHold display(std::chrono::seconds(60));
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
            wxLog::FlushActive();
            fprintf(stderr, "cannot start the GUI (is DISPLAY set? run under xvfb-run)\n");
            return 2;
        }
    }
    // An error logged during a test would open the GUI log window and keep the binary from exiting.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // A toolkit assertion would open a dialog that waits for a click nobody makes: it fails the test instead
    // (set again, in case the toolkit's start replaced the handler).
    crvtest::FailTestsOnAssertions();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramToolsAfterEachTest);
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::filesystem::remove_all(crvtest::TempHome());
    return rc;
}
