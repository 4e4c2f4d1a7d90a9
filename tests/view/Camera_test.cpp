// The camera's state arithmetic without a GL context: eye placement, projection rectangle, orbit limits, zoom
// steps, pan and the state stack.

#include "model/PerformerListSingleton.h"
#include "view/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { PerformerListSingleton::DestroyInstance(); }

    static void FollowCam(bool on)
    {
        auto& list = PerformerListSingleton::GetInstance();
        if (on && list.GetPerformerCount() == 0)
            list.AddPerformer(0.0f, 0.0f);
        ASSERT_EQ(list.SetFollowCam(on), on);
    }
};

TEST_F(CameraTest, FreshCameraLooksAtTheOriginFromTheFrontAt45Degrees)
{
    Camera camera;
    const VECTOR3 eye = camera.GetLocation();
    EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
    EXPECT_NEAR(eye.y, -15.0f * std::cos(M_PI / 4), 1e-4f);
    EXPECT_NEAR(eye.z, 15.0f * std::sin(M_PI / 4), 1e-4f);
    EXPECT_EQ(camera.GetViewMode(), 702);
    EXPECT_TRUE(camera.IsPanMode());
}

TEST_F(CameraTest, OrthoRectangleFollowsViewportAndPlacement)
{
    Camera camera;
    auto b = camera.GetOrthoBounds();
    EXPECT_FLOAT_EQ(b[0], -14.4f);
    EXPECT_FLOAT_EQ(b[1], 14.4f);
    EXPECT_FLOAT_EQ(b[2], -6.4f);
    EXPECT_FLOAT_EQ(b[3], 6.4f);

    camera.SetViewport(800, 600);
    b = camera.GetOrthoBounds();
    EXPECT_FLOAT_EQ(b[1], (-360 + 800) * 0.04f);
    EXPECT_FLOAT_EQ(b[3], (-160 + 600) * 0.04f);

    // Placing the camera on the origin centres the field in the window.
    camera.SetLocationAndFocus(VECTOR3(0, 0, 10), VECTOR3(0, 0, 0));
    b = camera.GetOrthoBounds();
    EXPECT_FLOAT_EQ(b[0], -b[1]);
    EXPECT_FLOAT_EQ(b[2], -b[3]);

    // Placed on any point at any zoom, the window's middle is that point.
    for (const auto& [zoom, x, y] : { std::tuple(0.04f, 6.0f, -3.0f), std::tuple(0.1f, -12.5f, 4.25f) }) {
        camera.SetOrthoZoom(zoom);
        camera.SetLocationAndFocus(VECTOR3(x, y, 10), VECTOR3(x, y, 0));
        b = camera.GetOrthoBounds();
        EXPECT_NEAR((b[0] + b[1]) / 2, x, zoom) << zoom;
        EXPECT_NEAR((b[2] + b[3]) / 2, y, zoom) << zoom;
    }

    // SetFocus in a top-down mode resets zoom and rectangle origin from the point.
    camera.SetOrthoZoom(0.1f);
    camera.SetFocus(VECTOR3(2, 1, 0));
    EXPECT_FLOAT_EQ(camera.GetOrthoZoom(), 0.04f);
    EXPECT_EQ(camera.GetOrthoLocation()[0], 2 * 15 - 360);
    EXPECT_EQ(camera.GetOrthoLocation()[1], 15 - 160);
}

TEST_F(CameraTest, PerspectivePlacementGivesDistanceAzimuthAndElevation)
{
    Camera camera;
    camera.SetViewMode(701);
    camera.SetLocationAndFocus(VECTOR3(0, -10, 10), VECTOR3(0, 0, 0));
    EXPECT_NEAR(camera.GetDistance(), std::sqrt(200.0f), 1e-4f);
    EXPECT_NEAR(camera.GetAzimuth(), -90.0f, 1e-4f);
    EXPECT_NEAR(camera.GetElevation(), 45.0f, 1e-4f);
    camera.SetLocationAndFocus(VECTOR3(10, 0, 0), VECTOR3(0, 0, 0));
    EXPECT_NEAR(camera.GetAzimuth(), 0.0f, 1e-4f);
    EXPECT_NEAR(camera.GetElevation(), 0.0f, 1e-4f); // not clamped here
}

TEST_F(CameraTest, OrbitStopsAtTheElevationLimits)
{
    struct Case {
        float dragY;
        bool follow;
        float expected;
    };
    const Case cases[] = {
        { 1000.0f, false, 89.999f }, // dragging down raises the eye to just below the top
        { -1000.0f, false, 6.5f },
        { -1000.0f, true, -45.0f }, // the follow camera may look up from below
        { 10.0f, false, 50.0f },
    };
    for (const auto& c : cases) {
        FollowCam(c.follow);
        Camera camera;
        camera.SetViewMode(701);
        camera.SetLastMouse(0.0f, 0.0f);
        camera.Orbit(0.0f, c.dragY);
        EXPECT_FLOAT_EQ(camera.GetElevation(), c.expected) << c.dragY << (c.follow ? " follow" : "");
        EXPECT_GT(camera.GetLocation().z, 0.0f);
    }
    // In a top-down mode orbiting changes nothing, not even the last mouse point.
    Camera flat;
    flat.SetLastMouse(5.0f, 5.0f);
    flat.Orbit(50.0f, 50.0f);
    EXPECT_FLOAT_EQ(flat.GetElevation(), 45.0f);
    EXPECT_FLOAT_EQ(flat.GetLastMouse().x, 5.0f);
}

TEST_F(CameraTest, ZoomStepsAndTheirLimits)
{
    struct Case {
        int mode;
        float start;
        float step;
        bool follow;
        float expected;
    };
    const Case cases[] = {
        { 701, 15.0f, 2.0f, false, 15.0f * 0.92f }, // one wheel notch in
        { 701, 15.0f, 0.5f, false, 15.0f * 0.98f }, // with Ctrl
        { 701, 0.7f, 2.0f, false, 0.65f }, // 0.644 is below the nearest distance
        { 701, 0.7f, 2.0f, true, 0.644f }, // the follow camera may come closer
        { 701, 490.0f, -2.0f, false, 500.0f },
        { 702, 0.04f, 2.0f, false, 0.0368f },
        { 702, 0.39f, -2.0f, false, 0.4f },
        { 702, 0.00105f, 2.0f, false, 0.001f },
    };
    for (const auto& c : cases) {
        FollowCam(c.follow);
        Camera camera;
        camera.SetViewMode(c.mode);
        if (c.mode == 701) {
            camera.SetLocationAndFocus(VECTOR3(0, -c.start, 0), VECTOR3(0, 0, 0));
        } else {
            camera.SetOrthoZoom(c.start);
        }
        camera.Zoom(c.step);
        EXPECT_NEAR(camera.GetZoom(), c.expected, 1e-5f) << c.mode << " from " << c.start << " step " << c.step;
    }
}

TEST_F(CameraTest, TopDownZoomKeepsTheWindowCentreOnTheSameFieldPoint)
{
    for (int x : { -360, -100, 240 }) {
        Camera camera;
        camera.SetViewport(720, 320);
        camera.Pan(0.0f, 0.0f); // last mouse at the origin
        camera.SetLastMouse(0.0f, 0.0f);
        camera.Pan(static_cast<float>(-360 - x), 0.0f);
        ASSERT_EQ(camera.GetOrthoLocation()[0], x);
        const auto before = camera.GetOrthoBounds();
        camera.Zoom(2.0f);
        const auto after = camera.GetOrthoBounds();
        // Within one window pixel of the old centre.
        EXPECT_NEAR((after[0] + after[1]) / 2, (before[0] + before[1]) / 2, camera.GetOrthoZoom()) << x;
        EXPECT_NEAR((after[2] + after[3]) / 2, (before[2] + before[3]) / 2, camera.GetOrthoZoom()) << x;
    }
}

TEST_F(CameraTest, PanFollowsTheMousePixelForPixelOrOrbitsWhenPanModeIsOff)
{
    Camera camera;
    camera.SetLastMouse(100.0f, 100.0f);
    camera.Pan(110.0f, 95.0f);
    EXPECT_EQ(camera.GetOrthoLocation()[0], -370);
    EXPECT_EQ(camera.GetOrthoLocation()[1], -165);

    Camera perspective;
    perspective.SetViewMode(701);
    perspective.SetPanMode(false);
    perspective.SetLastMouse(0.0f, 0.0f);
    perspective.Pan(0.0f, 20.0f);
    EXPECT_FLOAT_EQ(perspective.GetElevation(), 55.0f);
    EXPECT_FLOAT_EQ(perspective.GetFocus().x, 0.0f);

    // A 3D pan moves the focus along the ground, turned by the azimuth.
    perspective.SetPanMode(true);
    perspective.SetLastMouse(0.0f, 0.0f);
    perspective.Pan(-100.0f, 0.0f);
    EXPECT_NEAR(perspective.GetFocus().x, 0.002f * 100.0f * 15.0f, 1e-4f);
    EXPECT_NEAR(perspective.GetFocus().y, 0.0f, 1e-4f);
}

TEST_F(CameraTest, StateStackRestoresAndLockedModeSurvivesThePop)
{
    Camera camera;
    camera.PopState(); // empty: nothing happens
    EXPECT_EQ(camera.GetViewMode(), 702);
    EXPECT_FLOAT_EQ(camera.GetOrthoZoom(), 0.04f);

    camera.PushState();
    camera.SetViewMode(701);
    camera.SetZoomMax(30.0f, 701);
    camera.Zoom(-20.0f);
    camera.SetViewMode(704);
    camera.SetViewModeLocked(true);
    camera.SetViewMode(702);
    EXPECT_EQ(camera.GetViewMode(), 704) << "a locked mode does not change";

    camera.PopState();
    EXPECT_EQ(camera.GetStateStackSize(), 0);
    EXPECT_EQ(camera.GetViewMode(), 704) << "the pop keeps a locked mode";
    EXPECT_FLOAT_EQ(camera.GetDistance(), 15.0f);
    EXPECT_FLOAT_EQ(camera.GetState()._maxDistance, 500.0f);

    camera.SetViewModeLocked(false);
    camera.SetViewMode(702);
    EXPECT_EQ(camera.GetViewMode(), 702);
}

TEST_F(CameraTest, ResetAndZoomFractionPerMode)
{
    Camera camera;
    camera.SetViewMode(701);
    camera.Zoom(5.0f);
    camera.AddElevation(20.0f);
    camera.Reset();
    EXPECT_FLOAT_EQ(camera.GetDistance(), 15.0f);
    EXPECT_FLOAT_EQ(camera.GetElevation(), 45.0f);
    EXPECT_NEAR(camera.GetZoomFraction(), (15.0f - 0.65f) / (500.0f - 0.65f), 1e-6f);

    camera.SetViewMode(702);
    camera.SetViewport(1000, 500);
    camera.Zoom(3.0f);
    camera.Reset();
    EXPECT_FLOAT_EQ(camera.GetOrthoZoom(), 0.04f);
    EXPECT_EQ(camera.GetOrthoLocation()[0], -360);
    EXPECT_EQ(camera.GetOrthoLocation()[2], 1000) << "the width stays that of the viewport";

    camera.NormalizeFocus();
    EXPECT_FLOAT_EQ(camera.GetFocus().x, 1.0f) << "the zero focus normalises to (1, 0, 0)";
}

} // namespace

// The top-down views after the window changes size and under the wheel: what the designer saw stays whole and
// centred, and the wheel keeps the field point under the pointer.
TEST_F(CameraTest, TopDownViewFitsANewWindowSizeAndZoomsAtThePointer)
{
    struct Case {
        int w, h;
    };
    for (const Case c : { Case { 1440, 640 }, Case { 1440, 320 }, Case { 720, 900 }, Case { 360, 160 } }) {
        Camera camera;
        camera.FitViewport(720, 320);
        const auto before = camera.GetOrthoBounds();
        camera.FitViewport(c.w, c.h);
        const auto after = camera.GetOrthoBounds();
        const double px = camera.GetOrthoZoom();
        EXPECT_NEAR((after[0] + after[1]) / 2, (before[0] + before[1]) / 2, px) << c.w << "x" << c.h;
        EXPECT_NEAR((after[2] + after[3]) / 2, (before[2] + before[3]) / 2, px) << c.w << "x" << c.h;
        EXPECT_LE(after[0], before[0] + px);
        EXPECT_GE(after[1], before[1] - px);
        EXPECT_LE(after[2], before[2] + px);
        EXPECT_GE(after[3], before[3] - px);
        // One side fits exactly: the field grows with the window, it is not left at its old pixel size.
        const bool widthFits = std::abs((after[1] - after[0]) - (before[1] - before[0])) < 2 * px;
        const bool heightFits = std::abs((after[3] - after[2]) - (before[3] - before[2])) < 2 * px;
        EXPECT_TRUE(widthFits || heightFits) << c.w << "x" << c.h;
    }

    Camera camera;
    camera.FitViewport(1000, 500);
    EXPECT_FLOAT_EQ(camera.GetOrthoZoom(), 0.04f) << "the first size keeps the starting zoom";
    camera.FitViewport(40, 30);
    EXPECT_EQ(camera.GetOrthoLocation()[2], 1000) << "a passing tiny size is not kept";
    const auto& r = camera.GetOrthoLocation();
    // The field point under window pixel (250, 100) (from the top left) before and after a wheel step.
    const auto pointUnder = [&](float x, float y) {
        const double z = camera.GetOrthoZoom();
        return std::make_pair((r[0] + x) * z, (r[1] + (r[3] - y)) * z);
    };
    const auto before = pointUnder(250.0f, 100.0f);
    const float z0 = camera.GetOrthoZoom();
    camera.ZoomAt(4.0f, 250.0f, 100.0f);
    EXPECT_LT(camera.GetOrthoZoom(), z0);
    const auto after = pointUnder(250.0f, 100.0f);
    EXPECT_NEAR(after.first, before.first, camera.GetOrthoZoom());
    EXPECT_NEAR(after.second, before.second, camera.GetOrthoZoom());
}

// A new window passes through sizes before it settles (its natural size, then the maximise; its panes coming).
// Held, each size keeps the zoom and the field's middle, so the view opens as at its final size alone; a view the
// user moved meanwhile is kept, not put back; sizes after the release scale.
TEST_F(CameraTest, HeldFitOpensAtTheViewOfTheFinalSizeAlone)
{
    Camera alone;
    alone.FitViewport(1443, 873);
    using Sizes = std::vector<std::pair<int, int>>;
    for (const Sizes& sizes : { Sizes { { 2, 1 }, { 1600, 1181 }, { 1443, 936 } },
             Sizes { { 978, 725 }, { 1600, 1181 }, { 1443, 936 }, { 1443, 873 } }, Sizes { { 823, 442 } }, Sizes {} }) {
        Camera camera;
        camera.HoldFit();
        for (const auto& [w, h] : sizes)
            camera.FitViewport(w, h);
        camera.ReleaseFit(1443, 873);
        EXPECT_FALSE(camera.IsFitHeld());
        EXPECT_EQ(camera.GetOrthoLocation(), alone.GetOrthoLocation()) << sizes.size() << " sizes";
        EXPECT_FLOAT_EQ(camera.GetOrthoZoom(), alone.GetOrthoZoom()) << sizes.size() << " sizes";
    }

    Camera camera;
    camera.HoldFit();
    camera.FitViewport(978, 725);
    camera.ZoomAt(5.0f, 100.0f, 100.0f);
    const float zoom = camera.GetOrthoZoom();
    const auto middle = [&camera] {
        const auto b = camera.GetOrthoBounds();
        return std::make_pair((b[0] + b[1]) / 2, (b[2] + b[3]) / 2);
    };
    const auto moved = middle();
    camera.FitViewport(1600, 1181);
    camera.ReleaseFit(1443, 873);
    EXPECT_FLOAT_EQ(camera.GetOrthoZoom(), zoom) << "the user's zoom is kept through the held sizes";
    EXPECT_NEAR(middle().first, moved.first, zoom);
    EXPECT_NEAR(middle().second, moved.second, zoom);

    camera.FitViewport(978, 725);
    EXPECT_GT(camera.GetOrthoZoom(), zoom) << "a size after the release scales the field";
}
