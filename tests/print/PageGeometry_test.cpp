#include "print/PageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

crv::PageGeometry A4At(double scale, VECTOR2 offset = VECTOR2())
{
    crv::PageGeometry g;
    g.scaleX = g.scaleY = scale;
    g.offset = offset;
    g.Setup(210.0, 297.0, false, wxSize(600, 848));
    return g;
}

} // namespace

TEST(PageGeometryTest, FieldToPixelToFieldRoundTripsWithinAPixel)
{
    struct Case {
        double scale;
        VECTOR2 offset;
        VECTOR3 point;
    };
    const Case cases[] = {
        { 0.1, VECTOR2(), VECTOR3(0, 0, 0) },
        { 0.1, VECTOR2(12.5f, -40.0f), VECTOR3(-18, 8, 0) },
        { 0.07, VECTOR2(3.0f, 7.0f), VECTOR3(17.9f, -7.9f, 0) },
        { 0.5, VECTOR2(-200.0f, -100.0f), VECTOR3(2.25f, 1.5f, 0) },
        { 0.01, VECTOR2(), VECTOR3(-5, 3, 0) },
    };
    for (const Case& c : cases) {
        const crv::PageGeometry g = A4At(c.scale, c.offset);
        const VECTOR3 pixel = g.FieldToScreen(c.point);
        const VECTOR3 back = g.ScreenToField(pixel);
        // One pixel in field units at this zoom.
        const float pixelField = g.ScreenToFieldLength(1.0f);
        EXPECT_NEAR(back.x, c.point.x, pixelField) << c.scale;
        EXPECT_NEAR(back.y, c.point.y, pixelField) << c.scale;
        // The page point and the pixel agree: pixel = page * scale * base + offset * base.
        const VECTOR3 page = g.FieldToPage(c.point);
        EXPECT_NEAR(pixel.x, page.x * c.scale * g.baseScale + c.offset.x * g.baseScale, 1e-2);
        EXPECT_NEAR(pixel.y, page.y * c.scale * g.baseScale + c.offset.y * g.baseScale, 1e-2);
    }
}

TEST(PageGeometryTest, SetupLaysThePaperOutAndLandscapeSwapsIt)
{
    crv::PageGeometry portrait;
    portrait.Setup(210.0, 297.0, false, wxSize(800, 594));
    EXPECT_DOUBLE_EQ(portrait.pixelsPerMm, 2.0);
    EXPECT_EQ(portrait.pageWidth, 420);
    EXPECT_EQ(portrait.printableHeight, 594 - 40);
    EXPECT_EQ(portrait.printableWidth, 420 - 40);
    // The canvas depth plus 4.5 times the band above it fills the printable height at scale 0.1.
    EXPECT_DOUBLE_EQ(portrait.baseScale, portrait.printableHeight / (20.0 * 8.0 + 4.5 * 7.5));

    crv::PageGeometry landscape;
    landscape.Setup(210.0, 297.0, true, wxSize(800, 420));
    EXPECT_DOUBLE_EQ(landscape.pixelsPerMm, 2.0);
    EXPECT_EQ(landscape.pageWidth, 594);

    crv::PageGeometry noPaper;
    noPaper.Setup(210.0, 0.0, false, wxSize(800, 600));
    EXPECT_DOUBLE_EQ(noPaper.pixelsPerMm, 600.0);
}

TEST(PageGeometryTest, FitCentresTheCanvasBetweenTheMarginsWithoutChangingTheScale)
{
    crv::PageGeometry g = A4At(0.1);
    g.offset = g.FitOffset();
    EXPECT_DOUBLE_EQ(g.scaleX, 0.1);
    const VECTOR3 centre = g.FieldToScreen(VECTOR3(0, 0, 0));
    // The canvas centre lies a band's depth below the field's middle; the half extents put the canvas's own
    // middle at the middle of the printable area.
    const VECTOR3 middle = g.FieldToScreen(VECTOR3(0, g.depthMajor / 10.0f, 0));
    EXPECT_NEAR(centre.x, g.printableWidth / 2 + g.marginLeft * g.pixelsPerMm, 1.0);
    EXPECT_NEAR(middle.y, g.printableHeight / 2 + g.marginTop * g.pixelsPerMm, 1.0);
}

TEST(PageGeometryTest, ZoomStopsAtItsLimitsAndKeepsTheMiddleInPlace)
{
    crv::PageGeometry g = A4At(0.45);
    const VECTOR3 middlePixel(g.printableWidth / 2.0f, g.printableHeight / 2.0f, 0);
    const VECTOR3 before = g.ScreenToField(middlePixel);
    ASSERT_TRUE(g.Zoom(0.2f));
    EXPECT_FLOAT_EQ(static_cast<float>(g.scaleX), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(g.scaleY), 0.5f);
    const VECTOR3 after = g.ScreenToField(middlePixel);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    // At the maximum a further zoom-in changes nothing; a zoom-out still works.
    EXPECT_FALSE(g.Zoom(0.1f));
    EXPECT_FLOAT_EQ(static_cast<float>(g.scaleX), 0.5f);
    EXPECT_TRUE(g.Zoom(-0.5f));
    EXPECT_FLOAT_EQ(static_cast<float>(g.scaleX), 0.25f);

    crv::PageGeometry small = A4At(0.012);
    ASSERT_TRUE(small.Zoom(-0.5f));
    EXPECT_FLOAT_EQ(static_cast<float>(small.scaleX), 0.01f);
    EXPECT_FALSE(small.Zoom(-0.1f));
}
