// The model with the motion paths and forms the program registers: the dots the model sets must reach the paths.

#include "ModelFixture.h"

#include "model/SettingsPort.h"
#include "model/Subset.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CountEventState.h"
#include "motion/DelayedCountEvents.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "motion/PerformerCountEvents.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"
#include "platform/json/wxJSONWriter.h"

namespace {

class WithPathsTest : public ModelFixture {
protected:
    WithPathsTest()
        : ModelFixture(true)
    {
    }
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(crv::ModelExtensions::Get().makeMotion) << "the test start-up registers the motion paths";
        BuildDrill();
    }
};

TEST_F(WithPathsTest, DotsReachThePaths)
{
    ASSERT_NE(P(1)->GetSetData(1)->GetMotionControl(), nullptr);
    struct Case {
        int set, count;
        VECTOR3 want;
    };
    const Case cases[] = {
        { 1, 0, { 1, 1, 0 } },
        { 1, 4, { 1, 1.5f, 0 } },
        { 2, 6, { 1, 2.75f, 0 } },
        { 3, 4, { 1, 3.25f, 0 } },
        { 3, 12, { 1, 3.5f, 0 } },
    };
    for (const auto& c : cases)
        ExpectNear(P(1)->GetPositionAtCount(c.set, c.count), c.want) << "set " << c.set << " count " << c.count;
    ExpectNear(P(1)->GetPositionAtSubset(3, 1), VECTOR3(1, 3.5f, 0));
    EXPECT_EQ(Performers().ValidatePerformerSetData(), 0);
}

// A turn never given its geometry starts at the origin, away from the dot (a drill file may hold one): at count 0
// the performer still stands on its dot, on the field and for the page alike.
TEST_F(WithPathsTest, AtCountZeroAPerformerStandsOnItsDot)
{
    auto* motion = dynamic_cast<MotionControl*>(P(1)->GetSetData(2)->GetMotionControl());
    ASSERT_NE(motion, nullptr);
    motion->SetMOForSubset(std::make_shared<MORotate>(), 0);
    ASSERT_LT(motion->GetPositionAtPercent(0.0f).y, 1.0f) << "the path starts off the dot";
    const VECTOR3 dot(1, 2, 0);
    ExpectNear(P(1)->GetPositionAtCount(2, 0), dot);
    Sets().SetCurrentSetAndCount(2, 0);
    ExpectNear(P(1)->GetCurrentPosition(), dot);
    Sets().SetCurrentSetAndCount(1, 0);
    ExpectNear(P(1)->GetCurrentPosition(), VECTOR3(1, 1, 0)) << "a path that starts on its dot";
}

// With "skip halt subsets" a subset's step is the largest of its own and of the halt subsets right after it (into
// the next set), for one performer and for the largest of all alike.
TEST_F(WithPathsTest, SkippingHaltsTakesTheLargestStepOfTheHaltsAfter)
{
    P(1)->SetPosition(VECTOR3(1, 5, 0), 3, 1); // set 3's first subset: 2 units in 8 counts
    bool skip = false;
    ports.Wire(crv::ports::Settings().GetSkipHaltSubsets, [&skip] { return skip; });
    const struct {
        bool skip, halt;
        float step;
    } cases[] = { { false, true, 0.125f }, { true, false, 0.125f }, { true, true, 0.25f } };
    for (const auto& c : cases) {
        skip = c.skip;
        Sets().GetSubset(3, 0)->SetHalt(c.halt);
        Sets().SetCurrentSetAndCount(2, 0);
        EXPECT_FLOAT_EQ(P(1)->GetStepSize(2, 0), c.step) << c.skip << c.halt;
        EXPECT_FLOAT_EQ(Performers().GetLargestSelectedStep(), c.step) << c.skip << c.halt;
    }
}

TEST_F(WithPathsTest, HoldsCarveTheMove)
{
    auto p = P(1);
    p->SetSubsetStartHold(2, 0, 2);
    EXPECT_EQ(p->GetSubsetStartHold(2, 0), 2);
    EXPECT_TRUE(p->HasSubHold(2, 0));
    ExpectNear(p->GetPositionAtCount(2, 2), VECTOR3(1, 2, 0)) << "standing through the hold";
    ExpectNear(p->GetPositionAtCount(2, 5), VECTOR3(1, 2.5f, 0)) << "then 6 counts to the next dot";
    p->SetSubsetEndHold(2, 0, 2);
    EXPECT_EQ(p->GetSubsetEndHold(2, 0), 2);
    ExpectNear(p->GetPositionAtCount(2, 6), VECTOR3(1, 3, 0));
    EXPECT_EQ(p->RemoveSubHolds(2, 0), 2);
    ExpectNear(p->GetPositionAtCount(2, 4), VECTOR3(1, 2.5f, 0));
}

TEST_F(WithPathsTest, RecordsAndConversionsKeepThePaths)
{
    P(2)->SetSubsetStartHold(2, 0, 3);
    const std::string before = Snapshot();
    Fresh();
    Restore(before);
    EXPECT_EQ(Snapshot(), before);
    ExpectNear(P(2)->GetPositionAtCount(2, 2), VECTOR3(2, 2, 0));

    Sets().ConvertSubsetToSet(3, 1);
    ExpectNear(P(3)->GetPositionAtCount(3, 4), VECTOR3(3, 3.25f, 0));
    ExpectNear(P(3)->GetPositionAtCount(4, 0), VECTOR3(3, 3.5f, 0));
    Sets().ConvertSetToSubset(4, false);
    ExpectNear(P(3)->GetPositionAtCount(3, 4), VECTOR3(3, 3.25f, 0));
    ExpectNear(P(3)->GetPositionAtCount(3, 12), VECTOR3(3, 3.5f, 0));
    EXPECT_EQ(Performers().ValidatePerformerSetData(), 0);
}

TEST_F(WithPathsTest, JsonRoundTripKeepsThePaths)
{
    P(1)->SetSubsetEndHold(2, 0, 2);
    wxJSONValue root(wxJSONTYPE_OBJECT);
    Sets().EmitJson(root);
    Performers().EmitJson(root);
    ASSERT_TRUE(root["positionData"][0]["sets"][1]["moves"].IsArray());
    wxString text;
    wxJSONWriter().Write(root, text);
    Fresh();
    wxJSONValue read;
    ASSERT_EQ(wxJSONReader().Parse(text, &read), 0);
    ASSERT_TRUE(Sets().ConvertJson(read["setData"]));
    Performers().ConvertJson(read);
    wxJSONValue again(wxJSONTYPE_OBJECT);
    Performers().EmitJson(again);
    EXPECT_EQ(again["positionData"], root["positionData"]);
    ExpectNear(P(1)->GetPositionAtCount(2, 7), VECTOR3(1, 3, 0));
    ExpectNear(P(1)->GetPositionAtCount(3, 4), VECTOR3(1, 3.25f, 0));
}

TEST_F(WithPathsTest, RevertAndSwitchMoveThePaths)
{
    Sets().SetCurrentSubsetAndCount(3, 1, 0);
    Performers().SelectPerformer("2", true);
    Performers().RevertSelectionTo(1, 0, true);
    ExpectNear(P(2)->GetPositionAtCount(2, 4), VECTOR3(2, 1, 0));
    ExpectNear(P(2)->GetPositionAtCount(3, 4), VECTOR3(2, 1, 0));

    Sets().SetCurrentSetAndCount(2, 0);
    auto group = Performers().GetPerformersInSubset(1, 0);
    Performers().SwitchPerformers(*group, 1, 3, 0);
    ExpectNear(P(1)->GetPositionAtCount(2, 0), VECTOR3(2, 1, 0));
    ExpectNear(P(1)->GetPositionAtCount(3, 0), VECTOR3(2, 1, 0));
    ExpectNear(P(3)->GetPositionAtCount(2, 4), VECTOR3(4, 2.5f, 0));
}

} // namespace

TEST_F(WithPathsTest, PlaybackLandsDelayedEventsAfterTheirDelay)
{
    auto& queue = crv::DelayedCountEvents::Get();
    int64_t now = 1000;
    queue.CancelAll();
    queue.SetClock([&now] { return now; });
    queue.SetMillisecondsPerCountSource([] { return int64_t(500); });
    auto* events = dynamic_cast<PerformerCountEvents*>(P(1)->GetSetData(1)->GetCountEvents());
    ASSERT_NE(events, nullptr);
    events->GetCountControl().SetEventAt(3, std::make_unique<CEAngleUpperBody>(30.0f, FacingType::none, 1.0f));
    auto upper = [&] {
        auto* state = dynamic_cast<CountEventState*>(P(1)->GetCurrentEventState());
        return state ? state->GetAngleUpperBody()->GetAngle() : -1.0f;
    };

    Performers().StartPlayback();
    ASSERT_TRUE(Performers().IsPlaying());
    for (int count = 0; count <= 3; ++count)
        Sets().SetCurrentSetAndCount(1, count);
    EXPECT_EQ(upper(), 0.0f) << "the event waits for its delay";
    now += 500;
    queue.ProcessDue();
    EXPECT_EQ(upper(), 30.0f);

    // A jump (not the next count) rebuilds the state at once, delays and all.
    Performers().StopPlayback();
    Sets().SetCurrentSetAndCount(1, 0);
    EXPECT_EQ(upper(), 0.0f);
    Sets().SetCurrentSetAndCount(1, 5);
    EXPECT_EQ(upper(), 30.0f);
    queue.CancelAll();
    queue.UseDefaultSources();
}
