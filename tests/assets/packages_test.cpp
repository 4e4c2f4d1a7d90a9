// The shipped equipment packages are the program's own: they read back with its profile readers.

#include "equipment/DrumSet.h"
#include "equipment/Flag.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

TEST(ShippedPackages, ReadBackWithTheProgramsReaders)
{
    const wxString root = wxString::FromUTF8(crvtest::BinaryDir()) + "/";
    struct Case {
        const char* path;
        const char* name;
        bool drum;
    } cases[] = {
        { "bitmaps/Equipment/DefaultDrumSet.drum", "Tarn Blue", true },
        { "Drums/Tarn Blue.drum", "Tarn Blue", true },
        { "bitmaps/Equipment/DefaultFlag.flag", "Flag1", false },
        { "Flags/Flag1.flag", "Flag1", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const wxFileName file(root + c.path);
        ASSERT_TRUE(file.FileExists());
        if (c.drum) {
            DrumSet set;
            ASSERT_TRUE(set.LoadProfile(file));
            EXPECT_EQ(set.GetName(), c.name);
        } else {
            Flag flag;
            ASSERT_TRUE(flag.LoadProfile(file));
            EXPECT_EQ(flag.GetName(), c.name);
        }
    }
}
