// How a performer's 3D model turns its two body halves from the count events, standing and travelling.

#include "model/ModelFixture.h"
#include "model/PerformerSetData.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/PerformerCountEvents.h"
#include "support/TestEnvironment.h"
#include "view/FieldViewRegistration.h"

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
