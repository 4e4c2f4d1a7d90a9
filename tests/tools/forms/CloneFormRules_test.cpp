// The clone panel's rules apart from its widgets: the ranges its value controls bring a value into, the copies
// those values lay out, and which control point "Delete Dot" removes and which one the choice shows afterwards.

#include "forms/FormClone.h"
#include "forms/FormsFixture.h"
#include "foundation/Bezier.h"
#include "model/FieldPort.h"
#include "tools/forms/CloneFormRules.h"

#include <cmath>
#include <limits>

using namespace crv::misc;
using formtest::FormsFixture;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class CloneRules : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        // A minor grid step of 5 feet: one pace of offset is half a field unit.
        ports.Wire(crv::ports::Field().GetMinorGridSpacing, [](int) { return 5.0f; });
    }

    // A clone of control points clicked at (0, 0), (1, 0), (1, 1), finished as the tool finishes it.
    std::shared_ptr<FormClone> Triangle()
    {
        auto clone = std::make_shared<FormClone>();
        clone->SetName(formtest::kFormName);
        for (const VECTOR3& p : { VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(1, 1, 0) })
            clone->AddControlPoint(p);
        clone->FinishCreation();
        return clone;
    }
    static void ExpectDot(const FormClone& clone, int i, float x, float y)
    {
        EXPECT_NEAR(clone.GetDotPosition(i).x, x, 1e-4) << "dot " << i;
        EXPECT_NEAR(clone.GetDotPosition(i).y, y, 1e-4) << "dot " << i;
    }
};

} // namespace

TEST_F(CloneRules, ThreePointsWithThreeClonesGiveNineDotsEightPacesApart)
{
    std::shared_ptr<FormClone> clone = Triangle();
    ASSERT_EQ(clone->GetNumberOfDots(), 3);
    EXPECT_EQ(clone->GetNumberOfClones(), 1);
    EXPECT_EQ(clone->GetOffset(0), 8);
    EXPECT_EQ(clone->GetOffset(1), 0);
    EXPECT_FLOAT_EQ(clone->GetRotation(), 0.0f);

    EditCloneCount(*clone, 3);
    ASSERT_EQ(clone->GetNumberOfDots(), 9);
    const float px[3] = { 0, 1, 1 };
    const float py[3] = { 0, 0, 1 };
    for (int copy = 0; copy < 3; ++copy)
        for (int p = 0; p < 3; ++p)
            ExpectDot(*clone, copy * 3 + p, px[p] + 4.0f * copy, py[p]);
}

TEST_F(CloneRules, ATurnedCopyIsTheFirstTurnedAboutTheCentre)
{
    std::shared_ptr<FormClone> clone = Triangle();
    const VECTOR2 c = clone->GetPivot();
    EditCloneOffset(*clone, 0, 0);
    EditCloneCount(*clone, 2);
    ASSERT_TRUE(EditCloneRotation(*clone, 90.0));
    ASSERT_EQ(clone->GetNumberOfDots(), 6);
    for (int p = 0; p < 3; ++p) {
        const VECTOR2 first(clone->GetDotPosition(p));
        // A quarter turn to the left: (x, y) about c goes to (-y, x) about c.
        ExpectDot(*clone, 3 + p, c.x - (first.y - c.y), c.y + (first.x - c.x));
    }
}

TEST_F(CloneRules, ValuesAreBroughtIntoTheControlsRanges)
{
    struct Case {
        int clones, x, y;
        double rotation;
        int wantClones, wantX, wantY;
        float wantRotation;
    };
    const Case cases[] = {
        { 3, 12, -4, 45.0, 3, 12, -4, 45.0f },
        { 0, 101, -101, 361.0, 1, 100, -100, 360.0f },
        { -7, 100000, -100000, -1e30, 1, 100, -100, -360.0f },
        { 1000, -100, 100, kInf, 100, -100, 100, 360.0f },
        { 100, 0, 0, -kInf, 100, 0, 0, -360.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clones << " " << c.x << " " << c.y << " " << c.rotation);
        std::shared_ptr<FormClone> clone = Triangle();
        EditCloneCount(*clone, c.clones);
        EditCloneOffset(*clone, 0, c.x);
        EditCloneOffset(*clone, 1, c.y);
        EXPECT_TRUE(EditCloneRotation(*clone, c.rotation));
        EXPECT_EQ(clone->GetNumberOfClones(), c.wantClones);
        EXPECT_EQ(clone->GetOffset(0), c.wantX);
        EXPECT_EQ(clone->GetOffset(1), c.wantY);
        EXPECT_FLOAT_EQ(clone->GetRotation(), c.wantRotation);
        EXPECT_EQ(clone->GetNumberOfDots(), 3 * c.wantClones);
    }
}

TEST_F(CloneRules, ARotationThatIsNotANumberLeavesTheFormAsItWas)
{
    std::shared_ptr<FormClone> clone = Triangle();
    EditCloneCount(*clone, 2);
    ASSERT_TRUE(EditCloneRotation(*clone, 30.0));
    const VECTOR3 before = clone->GetDotPosition(4);
    EXPECT_FALSE(EditCloneRotation(*clone, kNaN));
    EXPECT_FALSE(EditCloneRotation(*clone, -kNaN));
    EXPECT_FLOAT_EQ(clone->GetRotation(), 30.0f);
    EXPECT_EQ(clone->GetDotPosition(4), before);
}

TEST_F(CloneRules, DeleteDotTakesANamedPointWhileTwoStay)
{
    struct Case {
        int index, points;
        bool deletes;
    };
    const Case cases[] = {
        { 0, 3, true },
        { 2, 3, true },
        { 3, 3, false },
        { -1, 3, false },
        { 1, 2, false },
        { 0, 1, false },
        { 0, 0, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeletesControlPoint(c.index, c.points), c.deletes) << c.index << " of " << c.points;

    // The last point goes, the copies follow, and the choice falls back to the first point.
    std::shared_ptr<FormClone> clone = Triangle();
    EditCloneCount(*clone, 2);
    ASSERT_TRUE(DeleteControlPoint(*clone, 2));
    EXPECT_EQ(clone->GetBezier()->GetNumberOfNodes(), 2);
    ASSERT_EQ(clone->GetNumberOfDots(), 4);
    ExpectDot(*clone, 1, 1.0f, 0.0f);
    ExpectDot(*clone, 2, 4.0f, 0.0f);
    EXPECT_EQ(ShownControlPoint(2, 2), 0);
    EXPECT_EQ(ShownControlPoint(1, 2), 1);
    EXPECT_EQ(ShownControlPoint(-1, 2), 0);
    EXPECT_EQ(ShownControlPoint(0, 0), 0);
    EXPECT_FALSE(DeleteControlPoint(*clone, 0));
    EXPECT_EQ(clone->GetNumberOfDots(), 4);
}
