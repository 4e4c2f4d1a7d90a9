// Test entry for code that needs a real display (run under xvfb-run): a full wx GUI application.

#include "files/IsolatedReader.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {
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
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        wxLog::FlushActive();
        fprintf(stderr, "cannot start the GUI (is DISPLAY set? run under xvfb-run)\n");
        return 2;
    }
    // An error logged during a test would open the GUI log window and keep the binary from exiting.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // A toolkit assertion would open a dialog that waits for a click nobody makes: it fails the test instead
    // (set again, in case the toolkit's start replaced the handler).
    crvtest::FailTestsOnAssertions();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::filesystem::remove_all(crvtest::TempHome());
    return rc;
}
