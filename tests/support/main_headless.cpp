// Test entry for model code: wx base only, no display.

#include "support/TestEnvironment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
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
