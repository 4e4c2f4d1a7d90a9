#include "MotionTestSupport.h"

#include "foundation/ArchiveTokenWriter.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEAnimation.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEUniformChange.h"
#include "motion/CountControl.h"
#include "motion/CountEventState.h"
#include "motion/DelayedCountEvents.h"
#include "motion/PerformerCountEvents.h"
#include "platform/json/wxJSONValue.h"

#include <gtest/gtest.h>

namespace {
float Upper(const CountEventState& s)
{
    return s.GetAngleUpperBody()->GetAngle();
}

// The holder's record written and read back into another holder.
void RoundTrip(const PerformerCountEvents& from, PerformerCountEvents& to)
{
    std::ostringstream os;
    {
        boost::archive::text_oarchive ar(os);
        crv::misc::ArchiveTokenWriter out(ar);
        from.Save(out);
    }
    std::istringstream is(os.str());
    boost::archive::text_iarchive ar(is);
    to.Load(ar);
}

// Playback with a fake clock: 500 ms a count (tempo 120) unless a test says otherwise.
class DelayedEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue.CancelAll();
        queue.SetClock([this] { return now; });
        queue.SetMillisecondsPerCountSource([this] { return msPerCount; });
    }
    void TearDown() override
    {
        queue.CancelAll();
        queue.UseDefaultSources();
    }
    // Moves the clock on and lands what has fallen due.
    int Advance(int64_t ms)
    {
        now += ms;
        return queue.ProcessDue();
    }

    crv::DelayedCountEvents& queue = crv::DelayedCountEvents::Get();
    int64_t now = 1000;
    int64_t msPerCount = 500;
};
} // namespace

TEST(CountEventState, SlotsAndAssignment)
{
    CountEventState s;
    const std::pair<int, int> slots[]
        = { { 1700, 0 }, { 1702, 2 }, { 1704, 3 }, { 1708, 7 }, { 1703, -1 }, { 1709, -1 } };
    for (const auto& [type, slot] : slots) {
        EXPECT_EQ(CountEventState::SlotOf(type), slot) << type;
        if (slot >= 0)
            EXPECT_EQ(s.GetEvent(type)->GetType(), type);
        else
            EXPECT_EQ(s.GetEvent(type), nullptr);
    }
    EXPECT_EQ(s.GetInstrumentPose()->GetType(), 1705);

    CountEventState other;
    other.ApplyEvent(CEAngleUpperBody(90.0f));
    other.ApplyEvent(CEUniformChange("Red"));
    const CountEvent* before = s.GetEvent(1707);
    s = other;
    EXPECT_EQ(s.GetEvent(1707), before);
    EXPECT_EQ(s.GetUniformChange()->GetUniform(), "Red");
    EXPECT_EQ(Upper(s), 90.0f);
}

// A copy, made or cloned, has events of its own: editing either state leaves the other as it was.
TEST(CountEventState, CopiesHaveEventsOfTheirOwn)
{
    CountEventState original;
    original.ApplyEvent(CEAngleUpperBody(90.0f));
    original.ApplyEvent(CEUniformChange("Red"));
    const CountEventState copied(original);
    const std::unique_ptr<crv::PerformerEventStateBase> cloned = original.Clone();
    const auto& clone = dynamic_cast<const CountEventState&>(*cloned);
    for (const CountEventState* copy : { &copied, &clone }) {
        for (int type : { 1700, 1701, 1702, 1704, 1705, 1706, 1707, 1708 }) {
            EXPECT_NE(copy->GetEvent(type), original.GetEvent(type)) << type;
            EXPECT_EQ(*copy->GetEvent(type), *original.GetEvent(type)) << type;
        }
    }

    original.ApplyEvent(CEUniformChange("Blue"));
    original.ApplyEvent(CEAngleUpperBody(10.0f));
    EXPECT_EQ(copied.GetUniformChange()->GetUniform(), "Red");
    EXPECT_EQ(Upper(clone), 90.0f);

    CountEventState edited(copied);
    edited.ApplyEvent(CEAngleUpperBody(45.0f));
    EXPECT_EQ(Upper(copied), 90.0f);
    EXPECT_EQ(Upper(original), 10.0f);
    EXPECT_FALSE(copied.IsAsNew());
    EXPECT_TRUE(CountEventState().IsAsNew());
}

TEST(CountEventState, JsonWritesEverySlotAndReadsItBack)
{
    CountEventState s;
    s.ApplyEvent(CEAngleUpperBody(45.0f, FacingType::faceDotReverse, 1.0f));
    s.ApplyEvent(CEAnimation(0.0f, "bow", 1.0f, false));
    CEEquipmentTexture texture("Silk", 1);
    texture.SetPropagate(false);
    s.ApplyEvent(texture);
    wxJSONValue owner(wxJSONTYPE_OBJECT);
    s.EmitJson(owner);
    const wxArrayString names = owner["eventState"].GetMemberNames();
    const char* expected[] = { "angleUpperBody", "angleLowerBody", "equipmentChange", "animationEvent", "equipmentPose",
        "marchingTechnique", "uniformChange", "equipmentTexture" };
    ASSERT_EQ(names.size(), 8u);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], expected[i]);

    CountEventState back;
    back.ConvertJson(owner["eventState"]);
    for (int type : { 1700, 1701, 1702, 1704, 1705, 1706, 1707, 1708 })
        EXPECT_EQ(*back.GetEvent(type), *s.GetEvent(type)) << type;

    // A member the object lacks leaves that slot alone (the pose does not fall back to a nameless animation).
    owner["eventState"].Remove("equipmentPose");
    CountEventState partial;
    partial.ApplyEvent(CEInstrumentPose(PoseType::playing));
    partial.ConvertJson(owner["eventState"]);
    EXPECT_EQ(partial.GetInstrumentPose()->GetPoseType(), PoseType::playing);
    EXPECT_EQ(partial.GetAnimation()->GetAnimationName(), "bow");
}

TEST(PerformerCountEvents, StateAtACountAppliesEveryCountUpToIt)
{
    PerformerCountEvents events;
    static_cast<CountEventState&>(events.GetStartState()).ApplyEvent(CEUniformChange("Start"));
    CountControl& c = events.GetCountControl();
    c.SetEventAt(2, std::make_unique<CEAngleUpperBody>(90.0f, FacingType::none, 4.0f));
    c.SetEventAt(5, std::make_unique<CEUniformChange>("Red"));
    CountEventState at;
    struct Case {
        int count;
        float upper;
        const char* uniform;
    } cases[] = { { 0, 0, "Start" }, { 2, 90, "Start" }, { 4, 90, "Start" }, { 5, 90, "Red" } };
    for (const auto& k : cases) {
        events.StateAt(k.count, at);
        EXPECT_EQ(Upper(at), k.upper) << k.count;
        EXPECT_EQ(at.GetUniformChange()->GetUniform(), k.uniform) << k.count;
    }

    PerformerCountEvents back;
    RoundTrip(events, back);
    back.StateAt(5, at);
    EXPECT_EQ(at.GetUniformChange()->GetUniform(), "Red");
    back.StateAt(0, at);
    EXPECT_EQ(at.GetUniformChange()->GetUniform(), "Start");

    auto rest = events.SplitOffAt(4);
    CountEventState restAt;
    rest->StateAt(1, restAt);
    EXPECT_EQ(Upper(restAt), 90.0f);
    EXPECT_EQ(restAt.GetUniformChange()->GetUniform(), "Red");
}

// A holder reads a new state's values until its start state is changed; once handed out, its start state stays
// the same object, and copying, assigning and reading records give it the values of the source.
TEST(PerformerCountEvents, StartStateIsNewUntilChangedAndStaysOnceHandedOut)
{
    PerformerCountEvents plain;
    EXPECT_TRUE(plain.GetStartStateValues().IsAsNew());

    PerformerCountEvents edited;
    edited.ApplyToStartState(CEUniformChange("Red"));
    auto* state = &static_cast<CountEventState&>(edited.GetStartState());
    EXPECT_EQ(state->GetUniformChange()->GetUniform(), "Red");

    PerformerCountEvents copy(edited);
    copy.ApplyToStartState(CEUniformChange("Blue"));
    EXPECT_EQ(state->GetUniformChange()->GetUniform(), "Red");

    // Assigning a holder that never had a start state of its own puts the new values back in the same object.
    edited = plain;
    EXPECT_EQ(&edited.GetStartState(), state);
    EXPECT_TRUE(state->IsAsNew());
    edited = copy;
    EXPECT_EQ(state->GetUniformChange()->GetUniform(), "Blue");
    EXPECT_TRUE(plain.GetStartStateValues().IsAsNew());

    RoundTrip(plain, edited);
    EXPECT_EQ(&edited.GetStartState(), state);
    EXPECT_TRUE(state->IsAsNew());
    PerformerCountEvents read;
    RoundTrip(copy, read);
    EXPECT_EQ(read.GetStartStateValues().GetUniformChange()->GetUniform(), "Blue");
    EXPECT_TRUE(CountEventState::Fresh().IsAsNew());
}

TEST_F(DelayedEvents, WithoutDelaysEverythingLandsAtOnce)
{
    CountControl c;
    c.SetEventAt(4, std::make_unique<CEAngleUpperBody>(90.0f, FacingType::none, 2.0f));
    c.SetEventAt(4, std::make_unique<CEAngleLowerBody>(30.0f, 0.0f));
    CountEventState s;
    c.GetCurrentStatus(4, &s, false);
    EXPECT_EQ(Upper(s), 90.0f);
    EXPECT_EQ(s.GetAngleLowerBody()->GetAngle(), 30.0f);
    EXPECT_EQ(queue.GetPendingCount(), 0);
}

TEST_F(DelayedEvents, DelayedEventLandsAfterItsDelay)
{
    CountControl c;
    c.SetEventAt(4, std::make_unique<CEAngleUpperBody>(90.0f, FacingType::none, 2.0f));
    c.SetEventAt(4, std::make_unique<CEAngleLowerBody>(30.0f, 0.0f));
    CountEventState s;
    c.GetCurrentStatus(4, &s, true);
    EXPECT_EQ(s.GetAngleLowerBody()->GetAngle(), 30.0f);
    EXPECT_EQ(Upper(s), 0.0f);
    EXPECT_EQ(Advance(999), 0);
    EXPECT_EQ(Upper(s), 0.0f);
    EXPECT_EQ(Advance(1), 1);
    EXPECT_EQ(Upper(s), 90.0f);
    EXPECT_EQ(queue.GetPendingCount(), 0);
}

TEST_F(DelayedEvents, PlaybackThroughTheModelsInterface)
{
    PerformerCountEvents events;
    events.GetCountControl().SetEventAt(3, std::make_unique<CEAngleUpperBody>(30.0f, FacingType::none, 1.0f));
    CountEventState current;
    crv::PerformerCountEventsBase& base = events;
    base.ApplyCountDuringPlayback(2, current);
    base.ApplyCountDuringPlayback(3, current);
    EXPECT_EQ(Upper(current), 0.0f);
    Advance(500);
    EXPECT_EQ(Upper(current), 30.0f);
}

TEST_F(DelayedEvents, WaitBounds)
{
    struct Case {
        int64_t msPerCount;
        float delay;
        uint32_t wait;
    } cases[] = { { 500, 0.5f, 250 }, { 500, 2.0f, 1000 }, { 0, 3.0f, 0 }, { 500, -1.0f, 0 }, { 4000, 2.0f, 0 },
        { 500, 10.0f, 5000 } };
    for (const auto& k : cases) {
        msPerCount = k.msPerCount;
        EXPECT_EQ(queue.WaitFor(k.delay), k.wait) << k.msPerCount << " x " << k.delay;
    }
    // A wait of 0 lands before the call returns.
    msPerCount = 0;
    CountEventState s;
    queue.Schedule(s, CEAngleUpperBody(15.0f, FacingType::none, 3.0f));
    EXPECT_EQ(Upper(s), 15.0f);
}

TEST_F(DelayedEvents, ALateEventNeverOverwritesANewerOne)
{
    CountEventState s;
    // Count 4 with a delay of 2, then count 5 without delay: the count-5 value stays.
    queue.Schedule(s, CEAngleUpperBody(40.0f, FacingType::none, 2.0f));
    Advance(500);
    s.ApplyEvent(CEAngleUpperBody(50.0f));
    Advance(600);
    EXPECT_EQ(Upper(s), 50.0f);

    // A later count's delayed event still lands after an earlier one has.
    queue.Schedule(s, CEAngleUpperBody(60.0f, FacingType::none, 1.0f));
    Advance(500);
    EXPECT_EQ(Upper(s), 60.0f);
    queue.Schedule(s, CEAngleUpperBody(70.0f, FacingType::none, 2.0f));
    Advance(1000);
    EXPECT_EQ(Upper(s), 70.0f);

    // Two delayed events of one type: the one that lands first is the later count's, so the earlier is dropped.
    queue.Schedule(s, CEAngleUpperBody(80.0f, FacingType::none, 3.0f));
    Advance(500);
    queue.Schedule(s, CEAngleUpperBody(90.0f, FacingType::none, 1.0f));
    Advance(500);
    EXPECT_EQ(Upper(s), 90.0f);
    Advance(1000);
    EXPECT_EQ(Upper(s), 90.0f);

    // A jump to another moment makes everything pending stale.
    queue.Schedule(s, CEAngleUpperBody(10.0f, FacingType::none, 1.0f));
    s = CountEventState();
    Advance(500);
    EXPECT_EQ(Upper(s), 0.0f);
}

TEST_F(DelayedEvents, ClosingADrillWithEventsPendingIsClean)
{
    auto control = std::make_unique<CountControl>();
    control->SetEventAt(1, std::make_unique<CEUniformChange>("Gold", 1.0f));
    auto survivor = std::make_unique<CountEventState>();
    {
        CountEventState doomed;
        control->GetCurrentStatus(1, &doomed, true);
        control->GetCurrentStatus(1, survivor.get(), true);
        EXPECT_EQ(queue.GetPendingCount(), 2);
    }
    EXPECT_EQ(queue.GetPendingCount(), 1);
    // The source event goes with the drill; the pending copy still lands in the state that lives.
    control.reset();
    EXPECT_EQ(Advance(500), 1);
    EXPECT_EQ(survivor->GetUniformChange()->GetUniform(), "Gold");

    for (int i = 0; i < 20; ++i)
        queue.Schedule(*survivor, CEUniformChange("x", 1.0f));
    survivor.reset();
    EXPECT_EQ(queue.GetPendingCount(), 0);
    EXPECT_EQ(Advance(5000), 0);
}
