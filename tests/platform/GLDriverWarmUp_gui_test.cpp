// The GL driver loaded ahead on a connection of its own: a canvas made after it draws, and keeps drawing once
// that connection is closed, as does one made after.

#include "platform/gl/DriverWarmUp.h"
#include "support/GLTestWindow.h"

#include <gtest/gtest.h>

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

} // namespace
