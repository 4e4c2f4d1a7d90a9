// The GL driver loaded ahead on a connection of its own: a canvas made after it draws, and keeps drawing once
// that connection is closed, as does one made after. Handed the toolkit's connection, the worker sets the driver
// up there too and says so once, and the canvases on that connection draw.

#include "platform/gl/DriverWarmUp.h"
#include "support/GLTestWindow.h"

#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <thread>

namespace {

TEST(GLDriverWarmUp, CanvasesDrawBeforeAndAfterItsConnectionCloses)
{
    crv::platform::StartGLDriverWarmUp();
    crv::platform::StartGLDriverWarmUp();
    crv::platform::WaitForGLDriverWarmUp();
    crvtest::GLTestWindow first(32, 32, "warm");
    ASSERT_TRUE(first.MakeCurrent());
    first.Clear(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(first.PixelAt(0.0, 0.0), (std::array<int, 3> { 255, 0, 0 }));
    crv::platform::EndGLDriverWarmUp();
    crv::platform::EndGLDriverWarmUp();
    ASSERT_TRUE(first.MakeCurrent());
    first.Clear(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(first.PixelAt(0.0, 0.0), (std::array<int, 3> { 0, 0, 255 }));
    crvtest::GLTestWindow second(32, 32, "after");
    ASSERT_TRUE(second.MakeCurrent());
    second.Clear(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(second.PixelAt(0.0, 0.0), (std::array<int, 3> { 0, 255, 0 }));
}

std::atomic<int> g_toldDone { 0 };

size_t ThreadCount()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

TEST(GLDriverWarmUp, TheToolkitsConnectionIsSetUpOnTheWorkerOnce)
{
    g_toldDone = 0;
    crv::platform::StartGLDriverWarmUp();
    crv::platform::WarmUpToolkitDisplay(wxGetX11Display(), [] { ++g_toldDone; });
    crv::platform::WaitForGLDriverWarmUp();
    crv::platform::EndGLDriverWarmUp();
    EXPECT_EQ(g_toldDone, 1);
    // Too late for the worker: nothing happens.
    crv::platform::WarmUpToolkitDisplay(wxGetX11Display(), [] { ++g_toldDone; });
    // The driver's rendering threads (one for each processor) were started by the worker: the canvas and its
    // context start none.
    const size_t before = ThreadCount();
    crvtest::GLTestWindow window(32, 32, "toolkit");
    ASSERT_TRUE(window.MakeCurrent());
    EXPECT_LT(ThreadCount() - before, std::max(2u, std::thread::hardware_concurrency() / 2));
    window.Clear(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(window.PixelAt(0.0, 0.0), (std::array<int, 3> { 0, 255, 0 }));
    crv::platform::EndGLDriverWarmUp();
    EXPECT_EQ(g_toldDone, 1);
}

TEST(GLDriverWarmUp, AWorkerNeverHandedTheToolkitsConnectionEndsWhenWaitedFor)
{
    g_toldDone = 0;
    crv::platform::StartGLDriverWarmUp();
    crv::platform::EndGLDriverWarmUp();
    EXPECT_EQ(g_toldDone, 0);
    crv::platform::WarmUpToolkitDisplay(wxGetX11Display(), [] { ++g_toldDone; });
    EXPECT_EQ(g_toldDone, 0);
}

} // namespace
