// The set and path tools' rules apart from their panels, on a small drill: which set properties lead somewhere,
// the focus choices, the rehearsal letters, smoothing, the rotation's centre and arc ends, the selection orders
// and the switch's rotation, and a switch undo that cannot be taken back whole.

#include "model/Groups.h"
#include "tools/motion/OrderingRules.h"
#include "tools/motion/PathSmoothing.h"
#include "tools/motion/RotatePathRules.h"
#include "tools/motion/SetPropertiesRules.h"
#include "tools/motion/SpanToolRules.h"
#include "undo/UASmoothPaths.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace undotest;

namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(const VECTOR3& actual, const VECTOR3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

TEST(SetPropertiesRules, ControlsThatLeadNowhereAreDisabled)
{
    struct Case {
        const char* name;
        int sets, set, subset;
        bool music;
        bool previous, next, counts, tempo, halt, radios, setChosen;
    };
    const Case cases[] = {
        { "first subset of the drill", 3, 1, 0, false, false, true, true, true, false, false, true },
        { "middle set", 3, 2, 0, false, true, true, true, true, false, true, true },
        { "later subset: no tempo, halt allowed", 3, 2, 1, false, true, true, true, false, true, true, false },
        { "music sets the tempo", 3, 2, 0, true, true, true, true, false, false, true, true },
        { "last set", 3, 3, 0, false, true, false, false, false, false, false, true },
        { "later subset of the last set", 3, 3, 1, false, true, false, false, false, true, true, false },
        { "a drill of one set", 1, 1, 0, false, false, false, false, false, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = crv::misc::SetPropertiesEnableRules(c.sets, c.set, c.subset, c.music);
        EXPECT_EQ(e.previous, c.previous);
        EXPECT_EQ(e.next, c.next);
        EXPECT_EQ(e.counts, c.counts);
        EXPECT_EQ(e.tempo, c.tempo);
        EXPECT_EQ(e.halt, c.halt);
        EXPECT_EQ(e.radios, c.radios);
        EXPECT_EQ(e.setChosen, c.setChosen);
    }
}

TEST(SpanToolRules, TheSwitchRotationNeverReachesPastTheLastMember)
{
    const std::tuple<int, int, int> cases[]
        = { { 1, 2, 1 }, { 2, 3, 2 }, { 3, 3, 2 }, { 999, 4, 3 }, { 0, 4, 1 }, { 1, 1, 0 }, { 5, 0, 0 } };
    for (const auto& [requested, members, expected] : cases)
        EXPECT_EQ(crv::misc::SwitchRotation(requested, members), expected) << requested << " of " << members;
}

TEST(OrderingRules, SlideOffsetStaysWithinOneTurn)
{
    // value, remembered, members, offset
    const int cases[][4] = { { 2, 0, 5, 2 }, { 1, 2, 5, -1 }, { 5, 0, 5, 0 }, { 1, 40, 3, 0 }, { 0, 41, 3, -2 },
        { 1, 0, 1, 0 }, { 3, 0, 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(crv::misc::SlideOffset(c[0], c[1], c[2]), c[3]) << c[0] << " from " << c[1] << " over " << c[2];
}

TEST(RotatePathRules, CentreIsTheBoxMiddleAndArcsTurnCounterClockwise)
{
    ExpectNear(crv::misc::RotationCentre({ { 0, 0, 0 }, { 1, 0, 0 }, { 4, 0, 0 } }), VECTOR3(2, 0, 0), "box centre");
    ExpectNear(crv::misc::RotationCentre({ { -1, 3, 0 }, { 5, -1, 0 } }), VECTOR3(2, 1, 0), "two corners");
    struct Arc {
        float degrees;
        VECTOR3 start, centre, end;
    };
    const Arc arcs[] = {
        { 90, { 1, 0, 0 }, { 0, 0, 0 }, { 0, 1, 0 } },
        { -90, { 1, 0, 0 }, { 0, 0, 0 }, { 0, -1, 0 } },
        { 180, { 3, 2, 0 }, { 2, 2, 0 }, { 1, 2, 0 } },
        { 720, { 1, 2, 0 }, { 0, 0, 0 }, { 1, 2, 0 } },
        { 0, { 1, 2, 0 }, { 0, 0, 0 }, { 1, 2, 0 } },
        { 45, { 0, 0, 0 }, { 0, 0, 0 }, { 0, 0, 0 } },
    };
    for (const Arc& a : arcs)
        ExpectNear(crv::misc::ArcEnd(a.start, a.centre, a.degrees), a.end, std::to_string(a.degrees));
    for (const auto& [angle, shown] : { std::pair(37.8, 37), std::pair(-37.8, -37), std::pair(0.4, 0) })
        EXPECT_EQ(crv::misc::ShownAngle(angle), shown) << angle;
}

TEST(PathSmoothing, EvenPacePointsLieOnTheLine)
{
    const VECTOR3 a(0, 0, 0), b(8, 4, 0);
    ExpectNear(crv::misc::EvenPacePoint(a, b, 8, 32), VECTOR3(2, 1, 0), "a quarter");
    ExpectNear(crv::misc::EvenPacePoint(a, b, 32, 32), b, "the end");
    ExpectNear(crv::misc::EvenPacePoint(a, b, 3, 0), a, "an empty range");
}

class SetPathModelTest : public UndoFixture { };

TEST_F(SetPathModelTest, FocusChoicesListGroupsLastFirstWithoutCopyThenInstrumentsThenNone)
{
    for (const char* name : { "Brass", "COPY", "Drums" }) {
        auto group = std::make_unique<PerformerGroup>(name);
        group->Insert(P(1));
        ASSERT_TRUE(Performers().GetGroups().AddGroup(std::move(group)));
    }
    P(1)->SetInstrument("Trumpet");
    P(2)->SetInstrument("Tuba");
    const auto names = crv::misc::FocusChoiceNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.back(), "None");
    EXPECT_EQ(std::count(names.begin(), names.end(), "COPY"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), PerformerListSingleton::kCallbackGroupName), 0);
    auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("Drums"), at("Brass")) << "groups are walked last first";
    EXPECT_LT(at("Brass"), at("Tuba")) << "instruments follow the groups";
    EXPECT_LT(at("Tuba"), at("Trumpet"));
}

TEST_F(SetPathModelTest, RehearsalLettersCountOnLikeColumnsPastZ)
{
    // One mark in every subset of a long drill: the k-th mark's letters.
    while (Sets().GetNumberOfSets() < 60)
        Sets().AddNewSet(4, -1, false, true);
    for (int s = 1; s <= Sets().GetNumberOfSets(); ++s)
        Sets().GetSubset(s, 0)->SetRehearsalMark(true);
    auto markText = [&](int k) {
        int seen = 0;
        for (int s = 1; s <= Sets().GetNumberOfSets(); ++s)
            for (int u = 0; u < Sets().FindDrillSet(s)->GetNumberOfSubsets(); ++u)
                if (Sets().GetSubset(s, u)->HasRehearsalMark() && ++seen == k)
                    return Sets().GetRehearsalMarkText(s, u);
        return wxString();
    };
    const std::pair<int, const char*> cases[]
        = { { 1, "[A]" }, { 26, "[Z]" }, { 27, "[AA]" }, { 52, "[AZ]" }, { 53, "[BA]" }, { 60, "[BH]" } };
    for (const auto& [k, text] : cases)
        EXPECT_EQ(markText(k), text) << k;
}

TEST_F(SetPathModelTest, OrderByFormsTakesFormsInOrderThenTheRestInTheirOrder)
{
    auto selection = GroupOf({ 4, 3, 2, 1 });
    std::vector<std::unique_ptr<PerformerGroup>> forms;
    forms.push_back(GroupOf({ 2, 1 }));
    forms.push_back(GroupOf({ 1, 3 }));
    crv::misc::OrderByForms(*selection, forms);
    EXPECT_EQ(selection->GetMemberNames(), (std::vector<std::string> { "2", "1", "3", "4" }));

    auto unchanged = GroupOf({ 3, 1, 4 });
    crv::misc::OrderByForms(*unchanged, {});
    EXPECT_EQ(unchanged->GetMemberNames(), (std::vector<std::string> { "3", "1", "4" }));
}

TEST_F(SetPathModelTest, SmoothingPutsSetStartsOnOneLineAtAnEvenPace)
{
    Sets().AddNewSet(8, -1, true, true);
    for (int i = 1; i <= 4; ++i)
        P(i)->SetPosition(VECTOR3(static_cast<float>(i), 9.0f, 0.0f), 4, 0);
    auto group = GroupOf({ 1, 2 });
    const CountPosition start(1, 0, 0), end(4, 0, 0);
    std::vector<VECTOR3> starts;
    for (int i : { 1, 2 })
        starts.push_back(P(i)->GetPositionAtSubset(1, 0));
    const std::string before = Snapshot();
    crv::misc::StartSmoothingSubsets(*group, start, end);
    UASmoothPaths undo(start, end, *group);
    crv::misc::SmoothPaths(*group, start, end);
    for (int i : { 1, 2 }) {
        SCOPED_TRACE(i);
        const VECTOR3 a = starts[i - 1], b(static_cast<float>(i), 9, 0);
        ExpectNear(P(i)->GetPositionAtSubset(2, 0), crv::misc::EvenPacePoint(a, b, 8, 32), "set 2");
        ExpectNear(P(i)->GetPositionAtSubset(3, 0), crv::misc::EvenPacePoint(a, b, 16, 32), "set 3");
        EXPECT_FALSE(P(i)->HasSubset(3, 1)) << "only set starts stay inside the range";
        ExpectNear(P(i)->GetPositionAtCount(3, 8), crv::misc::EvenPacePoint(a, b, 24, 32), "on the line at count 24");
    }
    EXPECT_TRUE(P(3)->HasSubset(3, 1)) << "the others keep their motion";
    ExpectNear(P(3)->GetPositionAtSubset(2, 0), VECTOR3(3, 2, 0), "not selected");
    undo.HandleUndo();
    EXPECT_TRUE(SameModel(Snapshot(), before));
}

TEST_F(SetPathModelTest, SmoothingOneSubsetOnlyStraightensItsPaths)
{
    auto group = GroupOf({ 1 });
    MotionControl* motion = crv::misc::MotionOf(*P(1), 1);
    ASSERT_NE(motion, nullptr);
    const VECTOR3 a = P(1)->GetPositionAtSubset(1, 0), b = P(1)->GetPositionAtSubset(2, 0);
    crv::misc::StartSmoothingSubsets(*group, CountPosition(1, 0, 0), CountPosition(2, 0, 0));
    crv::misc::SmoothPaths(*group, CountPosition(1, 0, 0), CountPosition(2, 0, 0));
    ExpectNear(P(1)->GetPositionAtSubset(1, 0), a, "start stays");
    ExpectNear(P(1)->GetPositionAtSubset(2, 0), b, "end stays");
    ExpectNear(P(1)->GetPositionAtCount(1, 4), crv::misc::EvenPacePoint(a, b, 4, 8), "halfway");

    const std::string before = Snapshot();
    crv::misc::SmoothPaths(*group, CountPosition(2, 0, 0), CountPosition(2, 0, 0));
    EXPECT_TRUE(SameModel(Snapshot(), before)) << "an empty range changes nothing";
    crv::misc::StartSmoothingSubsets(*group, CountPosition(3, 0, 0), CountPosition(9, 0, 0));
    crv::misc::SmoothPaths(*group, CountPosition(3, 0, 0), CountPosition(9, 0, 0));
    EXPECT_TRUE(SameModel(Snapshot(), before)) << "an end past the drill ends the walk and changes nothing";
}

TEST_F(SetPathModelTest, SwitchUndoWithAPerformerGoneLeavesTheDrillAlone)
{
    auto group = GroupOf({ 1, 2, 3 });
    Sets().SetCurrentSetAndCount(1, 0);
    UASwitchPerformers undo(CountPosition(1, 0, 0), CountPosition(2, 0, 0), *group, 1);
    Performers().SwitchPerformers(*group, 1, 2, 0);
    Performers().DeletePerformer("3");
    const std::string before = Snapshot();
    undo.HandleUndo();
    EXPECT_TRUE(SameModel(Snapshot(), before));
    EXPECT_EQ(undo.GetOffset(), 1) << "nothing flipped";
    EXPECT_TRUE(log.Has(wxLOG_Warning, "UASwitchPerformers::HandleUndo"));
}

} // namespace
