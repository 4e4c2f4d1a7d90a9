// How a performer's 3D model turns its two body halves from the count events, standing and travelling.

#include "model/ModelFixture.h"
#include "model/PerformerSetData.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/PerformerCountEvents.h"
#include "support/TestEnvironment.h"
#include "view/PerformerFigure.h"

#include <cmath>

namespace {

class BodyFacingTest : public ModelFixture {
protected:
    BodyFacingTest()
        : ModelFixture(true)
    {
    }
    void SetUp() override
    {
        crvtest::RegisterProgramHooks();
        ModelFixture::SetUp();
        BuildDrill();
        // Performer 2 stands still through set 1; the others walk from y = 1 to y = 2.
        P(2)->SetPosition(VECTOR3(2.0f, 1.0f, 0.0f), 2, 0);
    }
    static void Events(int performer, float lower, float upper, FacingType type)
    {
        auto* events = dynamic_cast<PerformerCountEvents*>(P(performer)->GetSetData(1)->GetCountEvents());
        ASSERT_NE(events, nullptr);
        events->GetCountControl().SetEventAt(0, std::make_unique<CEAngleLowerBody>(lower));
        events->GetCountControl().SetEventAt(0, std::make_unique<CEAngleUpperBody>(upper, type));
    }
};

TEST_F(BodyFacingTest, UpperBodyFollowsItsFacingTypeOnlyWhileTravelling)
{
    struct Case {
        FacingType type;
        float travelling; // upper body while walking, lower body at 90
    };
    const Case cases[] = {
        { FacingType::none, 30.0f },
        { FacingType::faceDot, 90.0f },
        { FacingType::faceDotReverse, -90.0f },
        { FacingType::side1, 0.0f },
        { FacingType::side2, 180.0f },
    };
    for (const Case& c : cases) {
        Events(1, 90.0f, 30.0f, c.type);
        Events(2, 90.0f, 30.0f, c.type);
        Sets().SetCurrentSetAndCount(1, 3);
        const crv::BodyFacing walking = crv::PerformerFacing(*P(1));
        EXPECT_FLOAT_EQ(walking.lower, 90.0f);
        EXPECT_FLOAT_EQ(walking.upper, c.travelling) << static_cast<int>(c.type);
        const crv::BodyFacing standing = crv::PerformerFacing(*P(2));
        EXPECT_FLOAT_EQ(standing.lower, 90.0f);
        EXPECT_FLOAT_EQ(standing.upper, 30.0f) << "standing, the event's own angle";
    }
    // Without events both halves face the front.
    const crv::BodyFacing plain = crv::PerformerFacing(*P(3));
    EXPECT_FLOAT_EQ(plain.lower, 0.0f);
    EXPECT_FLOAT_EQ(plain.upper, 0.0f);
}

} // namespace

namespace {

// Sets of 8 counts from y = 0: each performer walks its own distance in set 1, toward the front (-y) or away.
class GaitTest : public ModelFixture {
protected:
    GaitTest()
        : ModelFixture(true)
    {
    }
    void SetUp() override
    {
        crvtest::RegisterProgramHooks();
        ModelFixture::SetUp();
        Sets().SetCountsForSet(1, 8);
        Sets().AddNewSet(8, -1, false, true);
    }
    static crv::MarchingGait Walk(float distance, float facing = 0.0f, float across = 0.0f, bool crab = false)
    {
        auto p = Performers().AddPerformer(0.0f, 0.0f);
        p->SetPosition(VECTOR3(across, distance, 0.0f), 2, 0);
        if (crab) {
            auto* events = dynamic_cast<PerformerCountEvents*>(p->GetSetData(1)->GetCountEvents());
            events->GetCountControl().SetEventAt(0, std::make_unique<CEMarchingTechnique>(MarchingStyle::crab));
        }
        Sets().SetCurrentSetAndCount(1, 3);
        return crv::PerformerGait(*p, facing);
    }
};

TEST_F(GaitTest, StrideAndDirectionChooseTheMarchingCycle)
{
    constexpr float kStep = 22.5f / 120.0f; // one full step in field units
    struct Case {
        const char* what;
        float distance;
        float facing;
        int code;
        float blend;
    };
    const Case cases[] = {
        { "standing", 0.0f, 0.0f, 0, 0.0f },
        { "full steps forward", -8 * kStep, 0.0f, 1612, 1.0f },
        { "half steps forward", -4 * kStep, 0.0f, 1611, 0.6f },
        { "quarter steps forward", -2 * kStep, 0.0f, 1610, 0.25f / 0.35f },
        { "full steps backward", 8 * kStep, 0.0f, 1622, 1.0f },
        { "half steps backward", 4 * kStep, 0.0f, 1621, 1.0f / 3.0f },
        { "facing the way it walks", 8 * kStep, 180.0f, 1612, 1.0f },
        { "longer than a full step", -16 * kStep, 0.0f, 1612, 1.0f },
    };
    for (const Case& c : cases) {
        const crv::MarchingGait gait = Walk(c.distance, c.facing);
        EXPECT_EQ(gait.code, c.code) << c.what;
        EXPECT_NEAR(gait.blend, c.blend, 1e-3) << c.what;
    }
}

TEST_F(GaitTest, CrabbingAtAnAngleTakesTheObliqueGroupOfItsQuarter)
{
    constexpr float kStep = 22.5f / 120.0f;
    const float d = 8 * kStep / std::sqrt(2.0f); // full steps on the diagonal
    struct Case {
        const char* what;
        float across, along;
        bool crab;
        int code;
    };
    const Case cases[] = {
        { "toward +x and the front, crabbing", d, -d, true, 1618 },
        { "toward -x and the front, crabbing", -d, -d, true, 1615 },
        { "toward -x and the back, crabbing", -d, d, true, 1625 },
        { "toward +x and the back, crabbing", d, d, true, 1628 },
        { "straight ahead, crabbing", 0.0f, -8 * kStep, true, 1612 },
        { "toward +x and the front, not crabbing", d, -d, false, 1612 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.along, 0.0f, c.across, c.crab).code, c.code) << c.what;
}

} // namespace

// The profile the figure's equipment wears follows the equipment-texture events of the moment.
TEST_F(BodyFacingTest, TheEquipmentProfileFollowsItsCountEvents)
{
    auto* events = dynamic_cast<PerformerCountEvents*>(P(1)->GetSetData(1)->GetCountEvents());
    ASSERT_NE(events, nullptr);
    events->GetCountControl().SetEventAt(2, std::make_unique<CEEquipmentTexture>("Blue Silk", EQ_TEXTURE_FLAG));
    Sets().SetCurrentSetAndCount(1, 1);
    EXPECT_EQ(crv::PerformerEquipmentProfile(*P(1)), "");
    Sets().SetCurrentSetAndCount(1, 3);
    EXPECT_EQ(crv::PerformerEquipmentProfile(*P(1)), "Blue Silk");
    EXPECT_EQ(crv::PerformerEquipmentProfile(*P(2)), "");
}
