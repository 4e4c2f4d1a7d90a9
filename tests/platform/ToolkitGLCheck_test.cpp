// The toolkit's GL flag in the environment: there from the skip on, gone after it for every reader and every
// child, whatever the toolkit did to the environment in between; a GDK_GL of the user's own is never touched.

#include "platform/gl/ToolkitGLCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* Value(const char* name)
{
    return std::getenv(name);
}

// Whether a program started now sees GDK_GL at all.
bool ChildSeesFlag()
{
    const char* argv[] = { "/bin/sh", "-c", "test -n \"${GDK_GL+set}\"", nullptr };
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

size_t Count()
{
    size_t count = 0;
    while (environ[count])
        ++count;
    return count;
}

class ToolkitGLCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("GDK_GL");
        setenv("CRV_KEPT", "kept", 1);
        setenv("CRV_GOES", "goes", 1);
        unsetenv("CRV_ADDED");
    }
    void TearDown() override
    {
        crv::platform::EndToolkitGLCheckSkip();
        for (const char* name : { "GDK_GL", "CRV_KEPT", "CRV_GOES", "CRV_ADDED" })
            unsetenv(name);
    }
};

TEST_F(ToolkitGLCheck, TheFlagIsSetLastAndGoneAfterWhateverTheToolkitChangedMeanwhile)
{
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        const char* kept; // CRV_KEPT after
        bool goes; // CRV_GOES removed
        bool added; // CRV_ADDED there
    };
    const Case cases[] = {
        { "nothing", [] {}, "kept", false, false },
        { "a value replaced", [] { setenv("CRV_KEPT", "changed", 1); }, "changed", false, false },
        // As the toolkit takes its start-up notice out of the environment.
        { "a variable removed", [] { unsetenv("CRV_GOES"); }, "kept", true, false },
        { "a variable added after the flag", [] { setenv("CRV_ADDED", "new", 1); }, "kept", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const size_t before = Count();
        crv::platform::SkipToolkitGLCheck();
        ASSERT_STREQ(Value("GDK_GL"), "disable");
        EXPECT_EQ(Count(), before + 1);
        EXPECT_STREQ(environ[before], "GDK_GL=disable");
        EXPECT_STREQ(Value("CRV_KEPT"), "kept");
        c.meanwhile();
        crv::platform::EndToolkitGLCheckSkip();
        EXPECT_EQ(Value("GDK_GL"), nullptr);
        EXPECT_FALSE(ChildSeesFlag());
        EXPECT_STREQ(Value("CRV_KEPT"), c.kept);
        EXPECT_EQ(Value("CRV_GOES") == nullptr, c.goes);
        EXPECT_EQ(Value("CRV_ADDED") != nullptr, c.added);
        EXPECT_NE(Value("PATH"), nullptr);
        TearDown();
    }
}

TEST_F(ToolkitGLCheck, AGdkGLOfTheUsersOwnOrSetMeanwhileStays)
{
    setenv("GDK_GL", "always", 1);
    crv::platform::SkipToolkitGLCheck();
    EXPECT_STREQ(Value("GDK_GL"), "always");
    crv::platform::EndToolkitGLCheckSkip();
    EXPECT_STREQ(Value("GDK_GL"), "always");
    EXPECT_TRUE(ChildSeesFlag());

    unsetenv("GDK_GL");
    crv::platform::SkipToolkitGLCheck();
    setenv("GDK_GL", "gles", 1);
    crv::platform::EndToolkitGLCheckSkip();
    EXPECT_STREQ(Value("GDK_GL"), "gles");
}

TEST_F(ToolkitGLCheck, EndingWithoutASkipOrTwiceChangesNothing)
{
    const size_t before = Count();
    crv::platform::EndToolkitGLCheckSkip();
    EXPECT_EQ(Count(), before);
    crv::platform::SkipToolkitGLCheck();
    crv::platform::SkipToolkitGLCheck();
    EXPECT_EQ(Count(), before + 1);
    crv::platform::EndToolkitGLCheckSkip();
    crv::platform::EndToolkitGLCheckSkip();
    EXPECT_EQ(Count(), before);
    EXPECT_STREQ(Value("CRV_KEPT"), "kept");
}

} // namespace
