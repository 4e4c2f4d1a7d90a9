// The props editor's arithmetic without windows: the pit models' built-in sizes, and where parts land when props
// are combined or a part is dragged in the frame of its carrier.

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "tools/equipment/PropCombineRules.h"

#include <gtest/gtest.h>

namespace {

using crv::misc::PropPlacement;

void ExpectNear(const VECTOR3& got, const VECTOR3& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

std::unique_ptr<Prop> SizedProp(float x)
{
    auto prop = std::make_unique<Prop>();
    prop->SetSize(VECTOR3(x, 0.1f, 0.2f));
    return prop;
}

TEST(PitModelSize, KnownNamesTakeTheirHalfExtentsInFieldUnitsOthersKeepTheSize)
{
    struct Case {
        const char* name;
        bool known;
        VECTOR3 size;
    };
    const VECTOR3 kept(0.375f, 0.025f, 0.5f);
    const Case cases[] = {
        { "Marimba", true, { 0.325f, 0.125f, 0.15f } },
        { "BigChair", true, { 0.275f, 0.25f, 0.1425f } },
        { "Timpani33", true, { 0.125f, 0.125f, 0.11f } },
        { "TubeBells", true, { 0.14f, 0.025f, 0.275f } },
        { "marimba", false, kept }, // the names are compared exactly
        { "Tuba", false, kept },
    };
    for (const Case& c : cases) {
        Prop prop;
        EXPECT_EQ(crv::misc::ApplyPitModelSize(prop, c.name), c.known) << c.name;
        ExpectNear(prop.GetSize(), c.size);
    }
}

TEST(CombineGeometry, APropBesideATurnedCarrierKeepsItsPlaceAndFacing)
{
    // The carrier faces 90 degrees; the other prop stands 10 units further along x and faces 30.
    const PropPlacement carrier { VECTOR3(2.0f, 3.0f, 0.0f), 90.0f };
    const PropPlacement member { VECTOR3(12.0f, 3.0f, 0.0f), 30.0f };
    std::unique_ptr<PropMulti> combined = crv::misc::StartCombined(SizedProp(0.5f));
    ASSERT_EQ(combined->GetCount(), 1u);
    EXPECT_FLOAT_EQ(combined->GetProp(0)->GetAngle(), 0.0f);
    ExpectNear(combined->GetProp(0)->GetPosition(), VECTOR3(0, 0, 0));

    crv::misc::AddToCombined(*combined, SizedProp(0.7f), carrier, member);
    ASSERT_EQ(combined->GetCount(), 2u);
    const Prop& added = *combined->GetProp(1);
    ExpectNear(added.GetPosition(), VECTOR3(0.0f, -10.0f, 0.0f));
    EXPECT_FLOAT_EQ(added.GetAngle(), 30.0f - 90.0f);
    EXPECT_FLOAT_EQ(added.GetSize().x, 0.7f);
}

TEST(CombineGeometry, ACombinedPropAddsEachPartAtItsOwnPlaceOnTheField)
{
    // The member faces 90: its part offset (1, 0) in its own frame lies at (0, 1) from it on the field.
    const PropPlacement carrier { VECTOR3(0.0f, 0.0f, 0.0f), 0.0f };
    const PropPlacement member { VECTOR3(5.0f, 0.0f, 0.0f), 90.0f };
    PropMulti own;
    own.AddProp(SizedProp(0.1f), 0.0f, VECTOR3(0, 0, 0));
    auto other = std::make_unique<PropMulti>();
    other->AddProp(SizedProp(0.2f), 0.0f, VECTOR3(0, 0, 0));
    other->AddProp(SizedProp(0.3f), 15.0f, VECTOR3(1.0f, 0.0f, 0.0f));
    crv::misc::AddToCombined(own, std::move(other), carrier, member);
    ASSERT_EQ(own.GetCount(), 3u);
    ExpectNear(own.GetProp(1)->GetPosition(), VECTOR3(5.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(own.GetProp(1)->GetAngle(), 90.0f);
    ExpectNear(own.GetProp(2)->GetPosition(), VECTOR3(5.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(own.GetProp(2)->GetAngle(), 105.0f);
    EXPECT_FLOAT_EQ(own.GetProp(2)->GetSize().x, 0.3f);

    // A combined carrier prop is kept as it is.
    auto carried = std::make_unique<PropMulti>();
    carried->AddProp(SizedProp(0.1f), 20.0f, VECTOR3(1, 2, 0));
    PropMulti* kept = carried.get();
    EXPECT_EQ(crv::misc::StartCombined(std::move(carried)).get(), kept);
    EXPECT_EQ(crv::misc::StartCombined(nullptr), nullptr);
}

TEST(CombineGeometry, AFieldPointInTheCarriersFrame)
{
    // Facing 90, a point 1 unit from the carrier along the field's y axis is 1 unit along its own x.
    const PropPlacement carrier { VECTOR3(3.0f, -2.0f, 0.0f), 90.0f };
    ExpectNear(crv::misc::ToCarrierFrame(VECTOR3(3.0f, -1.0f, 0.7f), carrier), VECTOR3(1.0f, 0.0f, 0.0f));
}

} // namespace
