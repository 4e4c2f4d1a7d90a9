#include "MotionTestSupport.h"

#include "foundation/Bezier.h"
#include "model/DrillSetListSingleton.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"

#include <gtest/gtest.h>

#include <cmath>

using crvtest::LogRecorder;

namespace {
void ExpectNear(const VECTOR3& a, const VECTOR3& b, float tol = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

struct PathDesc {
    int subset;
    int counts;
    VECTOR3 start, end;
    bool hold = false;
    float factor = 1.0f;
};

// A motion control made of straight paths; percents are recomputed from the counts.
MotionControl Make(const std::vector<PathDesc>& descs)
{
    MotionControl mc;
    MotionControl::PathList list;
    int total = 0;
    for (const auto& s : descs) {
        auto p = MotionObject::CreateMO(0);
        p->SetStartPoint(s.start);
        p->SetEndPoint(s.end);
        p->SetSubset(s.subset);
        p->SetCounts(s.counts);
        p->SetSubhold(s.hold);
        p->SetCountFactor(s.factor);
        list.push_back(p);
        total += s.counts;
    }
    mc.SetPathList(list);
    mc.RecalculatePercents(total);
    return mc;
}

std::vector<int> CountsOf(const MotionControl& mc)
{
    std::vector<int> c;
    for (const auto& p : mc.GetPathList())
        c.push_back(p->GetCounts());
    return c;
}

std::vector<int> SubsetsOf(const MotionControl& mc)
{
    std::vector<int> s;
    for (const auto& p : mc.GetPathList())
        s.push_back(p->GetSubset());
    return s;
}

wxJSONValue Parse(const char* text)
{
    wxJSONValue value;
    wxJSONReader reader;
    EXPECT_EQ(reader.Parse(wxString::FromUTF8(text), &value), 0) << text;
    return value;
}

// Two sets: 16 counts, then 8, so "setId" 0 reads 16 counts.
struct TwoSets {
    TwoSets()
    {
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.ClearSets();
        sets.AddNewSet(16, 1, false, true);
        sets.AddNewSet(8, 2, false, true);
    }
    ~TwoSets() { DrillSetListSingleton::GetInstance().ClearSets(); }
};

const VECTOR3 O(0, 0, 0), X4(4, 0, 0), X8(8, 0, 0);
} // namespace

TEST(MotionControl, NewControlHasOneDefaultPath)
{
    MotionControl mc;
    ASSERT_EQ(mc.GetNumberOfPaths(), 1);
    EXPECT_EQ(mc.GetTotalCounts(), 8);
    EXPECT_EQ(mc.GetPathList()[0]->GetType(), 0);
    ExpectNear(mc.GetPositionAtPercent(0.5f), O);
    EXPECT_EQ(mc.GetCountControl().GetEntries().size(), 1u);
}

TEST(MotionControl, PositionAtFractionsOfTheSet)
{
    const MotionControl one = Make({ { 0, 8, O, X8 } });
    const MotionControl two = Make({ { 0, 4, O, X4 }, { 1, 4, X4, { 4, 4, 0 } } });
    const MotionControl held = Make({ { 0, 2, O, O, true }, { 0, 6, O, X8 } });
    struct Case {
        const MotionControl* mc;
        float fraction;
        VECTOR3 point;
    } cases[] = {
        { &one, 0.0f, O },
        { &one, 0.5f, X4 },
        { &one, 1.0f, X8 },
        { &one, 1.5f, X8 },
        { &two, 0.5f, X4 },
        { &two, 0.75f, { 4, 2, 0 } },
        { &held, 0.1f, O },
        { &held, 0.25f, O },
        { &held, 0.625f, X4 },
    };
    for (const auto& c : cases)
        ExpectNear(c.mc->GetPositionAtPercent(c.fraction), c.point);
    EXPECT_EQ(two.GetMOIndexAtPercent(0.5f), 0);
    EXPECT_EQ(two.GetMOIndexAtPercent(0.51f), 1);
    EXPECT_FLOAT_EQ(two.GetAngleAtPercent(0.75f), 180.0f);
    EXPECT_FLOAT_EQ(two.GetAngleAtCount(1), 90.0f);
    EXPECT_EQ(Make({ { 0, 8, O, O } }).GetAngleAtCount(3), 0.0f);
}

TEST(MotionControl, CountsLengthsAndStepSizes)
{
    const MotionControl mc = Make({ { 0, 4, O, X4 }, { 1, 2, X4, X4, true }, { 1, 2, X4, { 4, 6, 0 }, false, 2.0f } });
    int running = 0;
    EXPECT_EQ(mc.GetMOIndexAtCount(5, running), 1);
    EXPECT_EQ(running, 6);
    EXPECT_EQ(mc.GetMOIndexAtCount(20, running), 2);
    EXPECT_EQ(running, 8);
    float fraction = -1;
    EXPECT_EQ(mc.GetMOIndexAndFractionAtCount(7, fraction), 2);
    EXPECT_FLOAT_EQ(fraction, 0.5f);
    EXPECT_FLOAT_EQ(mc.GetLength(), 10.0f);
    EXPECT_FLOAT_EQ(mc.GetLengthOfSubsetPath(1), 6.0f);
    EXPECT_EQ(mc.GetCountsOfSubset(1), 4);
    EXPECT_FLOAT_EQ(mc.GetLengthBetweenCounts(2, 7), 2.0f + 3.0f);
    EXPECT_FLOAT_EQ(mc.GetLengthBetweenPercents(0.0f, 0.25f), 2.0f);

    EXPECT_FLOAT_EQ(mc.GetStepSizeAtCount(1), 1.0f);
    EXPECT_EQ(mc.GetStepSizeAtCount(4), 0.0f);
    EXPECT_FLOAT_EQ(mc.GetStepSizeAtCount(7), 1.5f);
    EXPECT_FLOAT_EQ(mc.GetMaxStepSizeOfSubset(1), 1.5f);
    // 8 counts at factor 0.1 is less than one step: the whole length is that one step, never infinity.
    const MotionControl slow = Make({ { 0, 8, O, { 12, 0, 0 }, false, 0.1f } });
    EXPECT_FLOAT_EQ(slow.GetStepSizeAtCount(0), 12.0f);
    EXPECT_FLOAT_EQ(Make({ { 0, 8, O, { 12, 0, 0 } } }).GetStepSizeAtCount(0), 1.5f);
}

TEST(MotionControl, RecalculatePercents)
{
    MotionControl mc = Make({ { 0, 4, O, X4 }, { 1, 8, X4, X8 } });
    mc.RecalculatePercents(16);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 4, 12 }));
    EXPECT_FLOAT_EQ(mc.GetPathList()[0]->GetPercentOfSet(), 0.25f);
    EXPECT_FLOAT_EQ(mc.GetPathList()[1]->GetPercentOfSet(), 1.0f);
    // A set shorter than the other paths leaves the last path no counts rather than negative ones.
    mc.RecalculatePercents(0);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 4, 0 }));
    EXPECT_FLOAT_EQ(mc.GetPathList()[0]->GetPercentOfSet(), 1.0f);
}

TEST(MotionControl, SubsetQueries)
{
    const MotionControl mc = Make({ { 0, 2, O, O }, { 0, 2, O, O }, { 1, 2, O, O }, { 3, 2, O, O } });
    EXPECT_EQ(mc.GetNumberOfSubsets(), 3);
    int index = -1;
    EXPECT_EQ(mc.GetNextSubset(1, &index), 3);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(mc.GetNextSubset(3), -1);
    EXPECT_EQ(mc.GetPreviousSubset(3), -1);
    EXPECT_EQ(mc.GetPreviousSubset(1, &index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(mc.GetMOForSubset(2, &index), mc.GetPathList()[2]);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(mc.FindLastIndexOfSubset(0), 1);
    EXPECT_EQ(mc.FindLastIndexOfSubset(2), -1);
    EXPECT_FALSE(mc.FindSubset(2, index));
    EXPECT_EQ(index, 0);
    short start = -1;
    EXPECT_TRUE(mc.FindPathStartingAtCount(4, start));
    EXPECT_EQ(start, 2);
    EXPECT_FALSE(mc.FindPathStartingAtCount(5, start));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(mc.GetSubsetAt(9), -1);
    EXPECT_EQ(mc.GetSubsets(), std::vector<int>({ 0, 1, 3 }));
}

TEST(MotionControl, InsertAndDeleteSubsets)
{
    MotionControl mc = Make({ { 0, 8, O, X8, false, 2.0f } });
    mc.InsertSubsetAtCount(1, 2);
    ASSERT_EQ(mc.GetNumberOfPaths(), 2);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 2, 6 }));
    EXPECT_EQ(SubsetsOf(mc), std::vector<int>({ 0, 1 }));
    ExpectNear(mc.GetPathList()[0]->PointAt(1), { 2, 0, 0 });
    ExpectNear(mc.GetPathList()[1]->PointAt(0), { 2, 0, 0 });
    // The old subset keeps its step timing across the split.
    EXPECT_EQ(mc.GetPathList()[0]->GetCountFactor(), 2.0f);

    mc.InsertSubsetAtCount(1, 5);
    EXPECT_EQ(mc.GetNumberOfPaths(), 2);

    EXPECT_TRUE(mc.DeleteSubset(1));
    ASSERT_EQ(mc.GetNumberOfPaths(), 1);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 8 }));
    ExpectNear(mc.GetPathList()[0]->PointAt(1), X8);
    EXPECT_FALSE(mc.DeleteSubset(1));
    {
        LogRecorder log(wxLOG_Warning);
        EXPECT_FALSE(mc.DeleteSubset(0));
        EXPECT_EQ(log.lines.size(), 1u);
    }

    MotionControl atStart = Make({ { 0, 4, O, X4 }, { 0, 4, X4, X8 } });
    atStart.InsertSubsetAtCount(1, 4);
    EXPECT_EQ(CountsOf(atStart), std::vector<int>({ 4, 0, 4 }));
    // A count past the end splits at the end, keeping both paths whole.
    MotionControl past = Make({ { 0, 8, O, X8 } });
    past.InsertSubsetAtCount(1, 20);
    EXPECT_EQ(CountsOf(past), std::vector<int>({ 8, 0 }));
    ExpectNear(past.GetPathList()[1]->PointAt(1), X8);
}

TEST(MotionControl, HoldsAreCarvedFromTheMovingPath)
{
    struct Case {
        int pathCounts, asked;
        std::vector<int> counts;
    } cases[] = { { 4, 3, { 1, 3 } }, { 4, 4, { 1, 3 } }, { 1, 1, { 1 } } };
    for (const auto& c : cases) {
        MotionControl mc = Make({ { 0, c.pathCounts, O, X4 } });
        mc.AddEndHold(0, c.asked);
        EXPECT_EQ(CountsOf(mc), c.counts) << c.pathCounts << "/" << c.asked;
        EXPECT_EQ(mc.IsSubholdAtSubsetEnd(0), c.counts.size() == 2);
    }

    MotionControl mc = Make({ { 0, 8, O, X8, false, 1.5f } });
    mc.AddStartHold(0, 2);
    ExpectNear(mc.GetPositionAtPercent(0.2f), O);
    EXPECT_EQ(mc.GetStartHoldCounts(0), 2);
    EXPECT_EQ(mc.GetPathList()[0]->GetCountFactor(), 1.5f);
    mc.AddEndHold(0, 2);
    ExpectNear(mc.GetPositionAtPercent(0.9f), X8);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 2, 4, 2 }));
    mc.SetEndHoldCounts(0, 10);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 2, 1, 5 }));
    EXPECT_EQ(mc.RemoveSubholds(0), 2);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 8 }));
    ExpectNear(mc.GetPathList()[0]->PointAt(0), O);
    ExpectNear(mc.GetPathList()[0]->PointAt(1), X8);

    MotionControl plain = Make({ { 0, 4, O, X4 }, { 0, 4, X4, X8 } });
    EXPECT_EQ(plain.RemoveSubholds(0), 0);
    EXPECT_EQ(plain.GetNumberOfPaths(), 2);

    MotionControl removing = Make({ { 0, 2, O, O, true }, { 0, 6, O, X8 } });
    removing.RemoveStartHold(0);
    EXPECT_EQ(CountsOf(removing), std::vector<int>({ 8 }));
}

// A curve given to a subset replaces its holds and path, keeps the subset's counts and is a copy of its own.
TEST(MotionControl, SettingASubsetPathTakesACopyInPlaceOfItsHolds)
{
    MotionControl mc = Make({ { 0, 4, O, X4 }, { 1, 2, X4, X4, true }, { 1, 4, X4, X8 }, { 2, 2, X8, X8 } });
    Bezier curve(false);
    curve.SetNodes(std::vector<VECTOR3> { X4, { 6, 3, 0 }, X8 });
    mc.SetSubsetPath(1, curve);
    curve.MoveNode(0, 0, 2, true);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 4, 6, 2 }));
    EXPECT_EQ(SubsetsOf(mc), std::vector<int>({ 0, 1, 2 }));
    ExpectNear(mc.GetPathList()[1]->PointAt(0.5f), { 6, 3, 0 }, 0.1f);
    ExpectNear(mc.GetPathList()[1]->PointAt(1), X8);
    EXPECT_FALSE(mc.HasSubhold(1));
}

TEST(MotionControl, MoveSubsetStartIsBounded)
{
    MotionControl mc = Make({ { 0, 4, O, X4 }, { 1, 4, X4, X8 } });
    mc.MoveSubsetStart(1, 6);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 6, 2 }));
    mc.MoveSubsetStart(1, 40);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 8, 0 }));
    mc.MoveSubsetStart(1, -3);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 0, 8 }));
}

TEST(MotionControl, ReplacingCarryingAndCleaning)
{
    MotionControl mc = Make({ { 0, 4, O, X4, false, 1.5f }, { 1, 4, X4, X8 } });
    auto rot = std::make_shared<MORotate>();
    mc.SetMOForSubset(rot, 0);
    EXPECT_EQ(mc.GetPathList()[0], rot);
    EXPECT_EQ(rot->GetCountFactor(), 1.5f);
    EXPECT_EQ(rot->GetCounts(), 4);
    mc.ResetSubsetPath(0);
    EXPECT_EQ(mc.GetPathList()[0]->GetType(), 0);

    MotionControl moved = Make({ { 0, 4, O, X4 }, { 1, 2, X8, X8, true }, { 1, 4, X4, X8 } });
    moved.SetSubsetStartPosition(1, { 5, 5, 0 });
    ExpectNear(moved.GetPathList()[0]->PointAt(1), { 5, 5, 0 });
    ExpectNear(moved.GetPathList()[1]->PointAt(0), { 5, 5, 0 });
    ExpectNear(moved.GetPathList()[2]->PointAt(0), { 5, 5, 0 });
    moved.SetEndPosition({ 9, 9, 0 });
    ExpectNear(moved.GetPathList()[2]->PointAt(1), { 9, 9, 0 });
    moved.SetCountFactorForSubset(1, 0.5f);
    EXPECT_EQ(moved.GetPathList()[1]->GetCountFactor(), 0.5f);
    EXPECT_EQ(moved.GetPathList()[0]->GetCountFactor(), 1.0f);

    MotionControl dup = Make({ { 0, 4, O, X4 }, { 0, 4, X4, X8 }, { 1, 4, X8, X8 } });
    LogRecorder log(wxLOG_Warning);
    dup.DeleteDuplicates();
    EXPECT_EQ(SubsetsOf(dup), std::vector<int>({ 0, 1 }));
    EXPECT_EQ(log.Count("MotionControl::DeleteDuplicates: Deleting a duplicate with subset=0"), 1);
}

TEST(MotionControl, CopyFromAndAppendFrom)
{
    MotionControl source = Make({ { 0, 4, { 1, 1, 0 }, { 2, 2, 0 } }, { 1, 4, { 2, 2, 0 }, { 3, 3, 0 } } });
    source.GetCountControl().SetEventAt(5, std::make_unique<CEAngleUpperBody>(90));
    MotionControl target = Make({ { 0, 4, O, X4 }, { 1, 4, X4, X8 } });
    target.CopyFrom(1, 1, 4, source, 1, 7, true);
    ASSERT_EQ(target.GetNumberOfPaths(), 2);
    ExpectNear(target.GetPathList()[1]->PointAt(1), { 3, 3, 0 });
    EXPECT_NE(target.GetPathList()[1], source.GetPathList()[1]);
    EXPECT_EQ(target.GetCountControl().GetAngleUpperBody(5), 90);

    MotionControl startOnly = Make({ { 0, 4, O, X4 }, { 1, 4, X4, X8 } });
    startOnly.CopyFrom(1, 1, 0, source, 1, -1, false);
    ExpectNear(startOnly.GetPathList()[0]->PointAt(1), { 2, 2, 0 });
    ExpectNear(startOnly.GetPathList()[1]->PointAt(1), X8);

    MotionControl appended = Make({ { 0, 8, O, X8 } });
    appended.AppendFrom(source, 0);
    EXPECT_EQ(SubsetsOf(appended), std::vector<int>({ 0, 1, 2 }));
    EXPECT_EQ(appended.GetTotalCounts(), 16);
    EXPECT_FLOAT_EQ(appended.GetPathList()[0]->GetPercentOfSet(), 0.5f);
    EXPECT_EQ(appended.GetCountControl().GetAngleUpperBody(13), 90);

    auto split = appended.SplitOffFromSubset(1);
    EXPECT_EQ(appended.GetNumberOfPaths(), 1);
    auto& rest = static_cast<MotionControl&>(*split);
    EXPECT_EQ(SubsetsOf(rest), std::vector<int>({ 0, 1 }));
    EXPECT_EQ(rest.GetCountControl().GetAngleUpperBody(5), 90);
}

TEST(MotionControl, JsonMoves)
{
    TwoSets sets;
    MotionControl mc;
    mc.ConvertJson(Parse(R"({"setId": 0, "moves": [
        {"subset": 0, "count": 0, "positionBegin": [0, 0], "positionEnd": [40, 0], "isSubhold": false,
         "path": {"type": "line"}},
        {"subset": 1, "count": 6, "positionBegin": [40, 0], "positionEnd": [0, 100], "isSubhold": false,
         "path": {"type": "rotate", "start": [40, 0], "end": [0, 40], "center1": [0, 0], "center2": [0, 0],
                  "angle": 90}}],
        "countEvents": [{"count": 3, "events": [{"angleUpperBody": {"angle": 45}}]}]})"));
    ASSERT_EQ(mc.GetNumberOfPaths(), 2);
    EXPECT_EQ(CountsOf(mc), std::vector<int>({ 6, 10 }));
    EXPECT_FLOAT_EQ(mc.GetPathList()[0]->GetPercentOfSet(), 0.375f);
    EXPECT_EQ(mc.GetPathList()[1]->GetType(), 1);
    ExpectNear(mc.GetPositionAtPercent(1.0f), { 0, 4, 0 }, 1e-3f);
    EXPECT_EQ(mc.GetCountControl().GetAngleUpperBody(3), 45);

    wxJSONValue out(wxJSONTYPE_OBJECT);
    out["setId"] = 0;
    mc.EmitJson(out);
    ASSERT_EQ(out["moves"].Size(), 2);
    EXPECT_EQ(out["dots"].Size(), 2);
    EXPECT_EQ(out["moves"][1]["count"].AsInt(), 6);
    EXPECT_FLOAT_EQ(out["moves"][0]["positionEnd"][0].AsFloat(), 40.0f);
    MotionControl back;
    back.ConvertJson(out);
    EXPECT_EQ(CountsOf(back), CountsOf(mc));
    ExpectNear(back.GetPositionAtPercent(0.7f), mc.GetPositionAtPercent(0.7f), 1e-3f);

    // "Rotate" is not "rotate": the path goes to the curve reader as a Bezier move.
    MotionControl capital;
    capital.ConvertJson(Parse(R"({"setId": 0, "moves": [{"subset": 0, "count": 0, "positionBegin": [0, 0],
        "positionEnd": [10, 0], "isSubhold": false, "path": {"type": "Rotate"}}]})"));
    EXPECT_EQ(capital.GetPathList()[0]->GetType(), 0);
}

TEST(MotionControl, JsonWithoutMovesKeepsThePaths)
{
    MotionControl mc = Make({ { 0, 8, O, X8 } });
    LogRecorder log(wxLOG_Warning);
    mc.ConvertJson(Parse(R"({"setId": 0, "moves": []})"));
    ASSERT_EQ(mc.GetNumberOfPaths(), 1);
    ExpectNear(mc.GetPathList()[0]->PointAt(1), X8);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(MotionControl, RecordRoundTrip)
{
    MotionControl mc = Make({ { 0, 2, O, O, true }, { 0, 6, O, X8, false, 2.0f } });
    auto rot = std::make_shared<MORotate>();
    rot->SetAngle(90);
    rot->SetCenters(VECTOR3(8, 4, 0), VECTOR3(8, 4, 0));
    rot->SetStartPoint(X8);
    mc.GetPathList().push_back(rot);
    rot->SetSubset(1);
    mc.RecalculatePercents(16);
    mc.GetCountControl().SetEventAt(4, std::make_unique<CEAngleUpperBody>(30));
    MotionControl back;
    motiontest::Load(motiontest::Save(mc), back);
    EXPECT_EQ(CountsOf(back), CountsOf(mc));
    EXPECT_EQ(SubsetsOf(back), SubsetsOf(mc));
    EXPECT_TRUE(back.GetPathList()[0]->IsSubhold());
    EXPECT_EQ(back.GetPathList()[1]->GetCountFactor(), 2.0f);
    for (float f : { 0.1f, 0.4f, 0.8f, 0.95f })
        ExpectNear(back.GetPositionAtPercent(f), mc.GetPositionAtPercent(f));
    EXPECT_EQ(back.GetCountControl().GetAngleUpperBody(4), 30);
}

// A motion's count control reads as a new one until it is asked for to change; once handed out it stays the same
// object, and copying, assigning and reading records give it the values of the source.
TEST(MotionControl, CountControlIsNewUntilAskedForAndStaysOnceHandedOut)
{
    const MotionControl plain;
    EXPECT_TRUE(plain.GetCountControl().IsAsNew());

    MotionControl edited;
    CountControl* control = &edited.GetCountControl();
    control->SetEventAt(3, std::make_unique<CEAngleUpperBody>(30));
    MotionControl copy(edited);
    copy.GetCountControl().SetEventAt(3, std::make_unique<CEAngleUpperBody>(60));
    EXPECT_EQ(control->GetAngleUpperBody(3), 30);

    edited = plain;
    EXPECT_EQ(&edited.GetCountControl(), control);
    EXPECT_TRUE(control->IsAsNew());
    edited = copy;
    EXPECT_EQ(control->GetAngleUpperBody(3), 60);
    motiontest::Load(motiontest::Save(plain), edited);
    EXPECT_EQ(&edited.GetCountControl(), control);
    EXPECT_TRUE(control->IsAsNew());
    EXPECT_TRUE(plain.GetCountControl().IsAsNew());
}

TEST(MotionControl, AStraightMoveRecordReadsBackTheSameWhateverMotionTakesIt)
{
    // A new set's motion, whose record is its ends, counts and share of the set.
    MotionControl straight;
    straight.SetStartPosition(VECTOR3(1.5f, -2.0f, 0.0f));
    straight.SetEndPosition(X8);
    straight.RecalculatePercents(8);
    const std::string record = motiontest::Save(straight);

    MotionControl fresh;
    MotionControl curved = Make({ { 0, 4, O, X8 }, { 1, 4, X8, O } });
    curved.GetCountControl().SetEventAt(2, std::make_unique<CEAngleUpperBody>(30));
    MotionControl sharing;
    const std::shared_ptr<Bezier> held = std::dynamic_pointer_cast<MOBezier>(sharing.GetPathList()[0])->GetBezier();
    for (MotionControl* into : { &fresh, &curved, &sharing }) {
        motiontest::Load(record, *into);
        EXPECT_EQ(motiontest::Save(*into), record);
        EXPECT_FLOAT_EQ(into->GetLength(), straight.GetLength());
        ExpectNear(into->GetPositionAtPercent(0.5f), straight.GetPositionAtPercent(0.5f));
    }
    // A curve another holder shares is left alone.
    ExpectNear(*held->GetNodePosition(1), O);
}

TEST(MotionControl, OlderRecordsFromFixtures)
{
    struct Case {
        const char* file;
        float factor0, factor1;
    } cases[] = { { "motioncontrol_path_v1.txt", 1.0f, 1.0f }, { "motioncontrol_path_v2.txt", 1.0f, 1.0f },
        { "motioncontrol_path_v3.txt", 2.0f, 0.5f } };
    for (const auto& c : cases) {
        MotionControl mc;
        motiontest::Load(motiontest::ReadFixture(c.file), mc);
        ASSERT_EQ(mc.GetNumberOfPaths(), 2) << c.file;
        EXPECT_EQ(SubsetsOf(mc), std::vector<int>({ 0, 1 })) << c.file;
        EXPECT_EQ(CountsOf(mc), std::vector<int>({ 4, 4 })) << c.file;
        EXPECT_EQ(mc.GetPathList()[0]->GetCountFactor(), c.factor0) << c.file;
        EXPECT_EQ(mc.GetPathList()[1]->GetCountFactor(), c.factor1) << c.file;
        EXPECT_FALSE(mc.GetPathList()[1]->IsSubhold()) << c.file;
        ExpectNear(mc.GetPositionAtPercent(0.5f), X8);
        ExpectNear(mc.GetPositionAtPercent(1.0f), { 0, 10, 0 }, 1e-3f);
    }

    auto& sets = DrillSetListSingleton::GetInstance();
    const float kept = sets.GetDrillVersion();
    sets.SetDrillVersion(0.8f);
    MotionControl old;
    motiontest::Load(motiontest::ReadFixture("motioncontrol_old_layout.txt"), old);
    sets.SetDrillVersion(kept);
    ASSERT_EQ(old.GetNumberOfPaths(), 2);
    EXPECT_EQ(SubsetsOf(old), std::vector<int>({ 0, 1 }));
    ExpectNear(old.GetPositionAtPercent(1.0f), { 0, 10, 0 }, 1e-3f);
}

TEST(MotionControl, BrokenRecords)
{
    {
        LogRecorder log(wxLOG_Warning);
        MotionControl empty;
        motiontest::Load(motiontest::ReadFixture("motioncontrol_empty.txt"), empty);
        EXPECT_EQ(empty.GetNumberOfPaths(), 1);
        EXPECT_EQ(log.Count("MotionControl::load: No MOs found to be loaded"), 1);
    }
    LogRecorder log(wxLOG_Warning);
    MotionControl mc = Make({ { 0, 8, O, X8 } });
    EXPECT_THROW(motiontest::Load(motiontest::ReadFixture("motioncontrol_type7.txt"), mc), std::runtime_error);
    EXPECT_EQ(log.Count("MotionObject::Load Defaulted! type=7"), 1);
    // The motion that was there is untouched.
    ASSERT_EQ(mc.GetNumberOfPaths(), 1);
    ExpectNear(mc.GetPathList()[0]->PointAt(1), X8);
}
