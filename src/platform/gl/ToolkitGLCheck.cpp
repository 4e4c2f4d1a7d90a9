#include "platform/gl/ToolkitGLCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include <unistd.h>

namespace crv::platform {

namespace {

char g_flag[] = "GDK_GL=disable";
// Whether the flag is in the environment, put there by SkipToolkitGLCheck.
bool g_skipping = false;

} // namespace

void SkipToolkitGLCheck()
{
    if (g_skipping || std::getenv("GDK_GL"))
        return;
    // A copy of the environment with the flag added last, in place of setenv: setenv would make the C library
    // own the array, and the next variable added (with threads running) would reallocate it under their readers.
    // The copy is never freed, since a thread may hold on to it while it reads.
    size_t count = 0;
    while (environ && environ[count])
        ++count;
    char** withFlag = new char*[count + 2];
    std::copy(environ, environ + count, withFlag);
    withFlag[count] = g_flag;
    withFlag[count + 1] = nullptr;
    environ = withFlag;
    g_skipping = true;
}

void EndToolkitGLCheckSkip()
{
    if (!g_skipping)
        return;
    g_skipping = false;
    char** entries = environ;
    size_t at = 0;
    while (entries && entries[at] && entries[at] != g_flag)
        ++at;
    // Replaced by someone else's GDK_GL meanwhile: theirs stays.
    if (!entries || !entries[at])
        return;
    // Still last, it goes by one store: a thread reading the environment sees either the flag or its end, and
    // every other variable either way.
    if (!entries[at + 1]) {
        __atomic_store_n(&entries[at], nullptr, __ATOMIC_RELEASE);
        return;
    }
    // A variable was added after it while the toolkit started: the C library's own removal then.
    unsetenv("GDK_GL");
}

} // namespace crv::platform
