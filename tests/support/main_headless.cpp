// Test entry for model code: wx base only, no display.

#include "files/IsolatedReader.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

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
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    const int rc = RUN_ALL_TESTS();
    std::filesystem::remove_all(crvtest::TempHome());
    return rc;
}
