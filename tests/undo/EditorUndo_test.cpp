#include "equipment/DrumSet.h"
#include "equipment/Flag.h"
#include "undo/UADrumSetChange.h"
#include "undo/UAFlagChange.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

wxImage Solid(unsigned char r, unsigned char g, unsigned char b, int size = 8)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), r, g, b);
    return image;
}

wxColour CentreOf(const wxImage& image)
{
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST(EditorUndo, DrumSetChangeSwapsAllFourDrumImages)
{
    DrumSet set;
    for (const char* drum : UADrumSetChange::DrumSetInfo::kDrumNames)
        set.SetDrumTexture(Solid(200, 0, 0), drum);
    UndoSingleton stack;
    stack.AddUndo(new UADrumSetChange(&set));
    set.SetDrumTexture(Solid(0, 0, 200), "Snare");
    set.SetDrumTexture(Solid(0, 200, 0), "Bass");

    stack.Undo();
    for (const char* drum : UADrumSetChange::DrumSetInfo::kDrumNames)
        EXPECT_EQ(CentreOf(set.GetDrum(drum)->GetImage()), wxColour(200, 0, 0)) << drum;
    stack.Redo();
    EXPECT_EQ(CentreOf(set.GetDrum("Snare")->GetImage()), wxColour(0, 0, 200));
    EXPECT_EQ(CentreOf(set.GetDrum("Bass")->GetImage()), wxColour(0, 200, 0));
    EXPECT_EQ(CentreOf(set.GetDrum("Tenor")->GetImage()), wxColour(200, 0, 0));

    // A drum without an image when the step was taken keeps the image it got later.
    DrumSet fresh;
    UADrumSetChange step(&fresh);
    fresh.SetDrumTexture(Solid(9, 9, 9), "Tenor");
    step.HandleUndo();
    ASSERT_TRUE(fresh.GetDrum("Tenor")->GetImage().IsOk());
    EXPECT_EQ(CentreOf(fresh.GetDrum("Tenor")->GetImage()), wxColour(9, 9, 9));

    UADrumSetChange none(nullptr);
    none.HandleUndo();
}

TEST(EditorUndo, FlagChangeRestoresEveryFieldWithTheScaleAfterTheTexture)
{
    Flag flag;
    flag.SetTexture(Solid(10, 20, 30));
    flag.SetShape(Solid(255, 255, 255));
    flag.SetScale(1.5f, 0.75f);
    flag.SetOverlayColour(wxColour(1, 2, 3));
    flag.SetPoleColour(wxColour(4, 5, 6));
    flag.SetOpacity(90);
    flag.SetColourOverlay(true);

    UndoSingleton stack;
    stack.AddUndo(new UAFlagChange(&flag));
    flag.SetTexture(Solid(250, 250, 0));
    flag.SetShape(Solid(0, 0, 0));
    flag.SetOverlayColour(wxColour(100, 100, 100));
    flag.SetPoleColour(wxColour(7, 7, 7));
    flag.SetOpacity(255);
    flag.SetColourOverlay(false);

    stack.Undo();
    float x = 0, y = 0;
    flag.GetScale(x, y);
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    EXPECT_EQ(CentreOf(flag.GetTextureImage()), wxColour(10, 20, 30));
    EXPECT_EQ(CentreOf(flag.GetShapeImage()), wxColour(255, 255, 255));
    EXPECT_EQ(flag.GetOverlayColour(), wxColour(1, 2, 3));
    EXPECT_EQ(flag.GetPoleColour(), wxColour(4, 5, 6));
    EXPECT_EQ(flag.GetOpacity(), 90);
    EXPECT_TRUE(flag.GetColourOverlay());

    stack.Redo();
    flag.GetScale(x, y);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(CentreOf(flag.GetTextureImage()), wxColour(250, 250, 0));
    EXPECT_EQ(flag.GetPoleColour(), wxColour(7, 7, 7));
    EXPECT_EQ(flag.GetOpacity(), 255);
    EXPECT_FALSE(flag.GetColourOverlay());

    UAFlagChange none(nullptr);
    none.HandleUndo();
}

} // namespace
