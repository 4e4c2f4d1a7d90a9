#include "tools/equipment/EditorBurstGate.h"
#include "tools/equipment/FlagMaterialColours.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(EditorBurstGate, ChangesWithin100msAreOneBurst)
{
    std::chrono::steady_clock::time_point now {};
    EditorBurstGate gate([&now] { return now; });
    const struct {
        std::chrono::milliseconds after;
        bool starts;
    } steps[] = {
        { 0ms, true }, // the first change
        { 40ms, false },
        { 99ms, false }, // a drag: each step within the window of the one before
        { 100ms, true }, // a pause of the whole window
        { 30ms, false },
        { 250ms, true },
    };
    for (const auto& step : steps) {
        now += step.after;
        EXPECT_EQ(gate.StartsBurst(), step.starts) << step.after.count();
    }
    // The window counts from the end of applying a change.
    now += 500ms;
    gate.Finish();
    now += 50ms;
    EXPECT_FALSE(gate.StartsBurst());
    gate.Reset();
    EXPECT_TRUE(gate.StartsBurst());
}

bool Same(const CalCoreMaterial::Color& a, const CalCoreMaterial::Color& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

TEST(FlagMaterialColours, TheSpecularColourKeepsItsOwnAndAllComeBack)
{
    // cal3d materials are reference counted and deleted through their pointer.
    CalCoreMaterialPtr clothPtr(new CalCoreMaterial()), polePtr(new CalCoreMaterial());
    CalCoreMaterial &cloth = *clothPtr, &pole = *polePtr;
    const CalCoreMaterial::Color ambient { 40, 40, 40, 255 }, diffuse { 200, 200, 200, 255 },
        specular { 250, 250, 250, 255 };
    for (CalCoreMaterial* m : { &cloth, &pole }) {
        m->setAmbientColor(ambient);
        m->setDiffuseColor(diffuse);
        m->setSpecularColor(specular);
    }
    FlagMaterialColours::Choice choice { true, wxColour(255, 0, 0), 128, wxColour(0, 0, 255) };
    {
        FlagMaterialColours drawing(&cloth, &pole, choice);
        EXPECT_TRUE(Same(cloth.getDiffuseColor(), { 255, 0, 0, 128 }));
        EXPECT_TRUE(Same(cloth.getAmbientColor(), { 255, 0, 0, 128 }));
        EXPECT_TRUE(Same(pole.getDiffuseColor(), { 0, 0, 255, 255 }));
        for (CalCoreMaterial* m : { &cloth, &pole })
            EXPECT_TRUE(Same(m->getSpecularColor(), specular));
    }
    for (CalCoreMaterial* m : { &cloth, &pole }) {
        EXPECT_TRUE(Same(m->getAmbientColor(), ambient));
        EXPECT_TRUE(Same(m->getDiffuseColor(), diffuse));
        EXPECT_TRUE(Same(m->getSpecularColor(), specular));
    }

    // Without the overlay the cloth is white, still with the opacity.
    choice.overlay = false;
    EXPECT_TRUE(Same(FlagMaterialColours::ClothDiffuse(choice), { 255, 255, 255, 128 }));
    FlagMaterialColours none(nullptr, nullptr, choice);
}

} // namespace
