// The application's version text.

#include "app/Corvanta.h"

#include <gtest/gtest.h>

TEST(CorvantaVersion, RevisionGetsALeadingZeroBelowTen)
{
    EXPECT_EQ(Corvanta::FormatVersion(2, 0, 4), "2.0.04");
    EXPECT_EQ(Corvanta::FormatVersion(2, 0, 12), "2.0.12");
    EXPECT_EQ(Corvanta::FormatVersion(2, 1, 0), "2.1.00");
    EXPECT_EQ(Corvanta::ProgramVersion(), "2.0.04");
}
