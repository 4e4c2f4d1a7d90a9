#include "MotionTestSupport.h"

#include "model/DrillSetListSingleton.h"
#include "motion/MOBezier.h"
#include "motion/MOMulti.h"
#include "motion/MORotate.h"
#include "platform/json/wxJSONValue.h"

#include <gtest/gtest.h>

using crvtest::LogRecorder;

namespace {
void ExpectNear(const VECTOR3& a, const VECTOR3& b, float tol = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

std::shared_ptr<MOBezier> Line(VECTOR3 a, VECTOR3 b)
{
    auto p = std::make_shared<MOBezier>();
    p->SetStartPoint(a);
    p->SetEndPoint(b);
    return p;
}

// Quarter turn of radius 10 about the origin, from (10, 0) to (0, 10).
std::shared_ptr<MORotate> QuarterTurn()
{
    auto r = std::make_shared<MORotate>();
    r->SetAngle(90.0f);
    r->SetCenters(VECTOR3(0, 0, 0), VECTOR3(0, 0, 0));
    r->SetStartPoint(VECTOR3(10, 0, 0));
    return r;
}
} // namespace

TEST(MOBezier, PointsLengthAndSplit)
{
    MOBezier fresh;
    EXPECT_EQ(fresh.GetLength(), 0.0f);
    ExpectNear(fresh.PointAt(0.7f), VECTOR3());
    EXPECT_EQ(fresh.GetAngleAt(0.5f), 0.0f);

    auto path = Line({ 1, 2, 0 }, { 5, 2, 0 });
    EXPECT_FLOAT_EQ(path->GetLength(), 4.0f);
    ExpectNear(path->PointAt(0.5f), { 3, 2, 0 });
    EXPECT_FLOAT_EQ(path->GetLengthBetween(0.25f, 0.75f), 2.0f);

    path->SetCounts(3);
    path->SetSubset(2);
    auto first = path->SplitAt(0.25f);
    ExpectNear(first->PointAt(0), { 1, 2, 0 });
    ExpectNear(first->PointAt(1), { 2, 2, 0 });
    EXPECT_EQ(first->GetCounts(), 8);
    EXPECT_EQ(first->GetSubset(), 0);
    ExpectNear(path->PointAt(0), { 2, 2, 0 });
    ExpectNear(path->PointAt(1), { 5, 2, 0 });
}

TEST(MOBezier, CloneOwnsItsCurveAndSetBezierShares)
{
    auto source = Line({ 0, 0, 0 }, { 4, 0, 0 });
    source->SetCountFactor(1.5f);
    source->SetSubhold(true);
    auto clone = std::static_pointer_cast<MOBezier>(source->Clone());
    EXPECT_EQ(clone->GetCountFactor(), 1.5f);
    EXPECT_TRUE(clone->IsSubhold());
    clone->SetEndPoint({ 9, 9, 0 });
    ExpectNear(source->PointAt(1), { 4, 0, 0 });

    auto curve = std::make_shared<Bezier>(true);
    MOBezier shared;
    shared.SetBezier(curve);
    curve->MoveNode(3.0f, 0.0f, 1, true);
    ExpectNear(shared.PointAt(1), { 3, 0, 0 });

    LogRecorder log(wxLOG_Warning);
    shared.SetBezier(nullptr);
    EXPECT_EQ(shared.GetBezier(), curve);
    MOBezier target;
    target = static_cast<const MotionObject&>(*QuarterTurn());
    EXPECT_EQ(target.GetLength(), 0.0f);
    EXPECT_EQ(log.Count("MOBezier::SetBezier New path is NULL"), 1);
    EXPECT_EQ(log.Count("MotionObject::operator= - bad_cast:"), 1);
}

// The path's curve is handed out as part of the path: the same curve each time, and it keeps the path alive.
TEST(MOBezier, AHandedOutCurveStaysGoodAfterItsPathIsGone)
{
    auto path = Line({ 0, 0, 0 }, { 4, 0, 0 });
    std::shared_ptr<Bezier> curve = path->GetBezier();
    EXPECT_EQ(path->GetBezier(), curve);
    curve->MoveNode(6.0f, 0.0f, 1, true);
    ExpectNear(path->PointAt(1), { 6, 0, 0 });
    const std::weak_ptr<MOBezier> watched = path;
    path.reset();
    EXPECT_FALSE(watched.expired());
    EXPECT_FLOAT_EQ(curve->GetLength(), 6.0f);
    curve.reset();
    EXPECT_TRUE(watched.expired());

    // A path not held through a shared pointer hands out a curve that outlives it; a copy owns a copy.
    std::shared_ptr<Bezier> outliving;
    {
        MOBezier local;
        local.SetEndPoint({ 2, 0, 0 });
        outliving = local.GetBezier();
        outliving->MoveNode(3.0f, 0.0f, 1, true);
        ExpectNear(local.PointAt(1), { 3, 0, 0 });
        MOBezier copy(local);
        copy.SetEndPoint({ 9, 0, 0 });
        ExpectNear(local.PointAt(1), { 3, 0, 0 });
        ExpectNear(copy.PointAt(1), { 9, 0, 0 });
    }
    EXPECT_EQ(outliving.use_count(), 1);
    EXPECT_FLOAT_EQ(outliving->GetLength(), 3.0f);
}

TEST(MORotate, QuarterCircleSamples)
{
    auto r = QuarterTurn();
    const auto& s = r->GetSamples();
    ASSERT_EQ(s.size(), 51u);
    EXPECT_EQ(s.front(), VECTOR2(10, 0));
    EXPECT_NEAR(s.back().x, 0.0f, 1e-4);
    EXPECT_NEAR(s.back().y, 10.0f, 1e-4);
    EXPECT_EQ(r->GetEnd(), s.back());
    EXPECT_NEAR(r->GetLength(), 15.7073f, 1e-3);
    EXPECT_NEAR(r->GetLengthBetween(0.5f, 1.0f), r->GetLength() / 2, 1e-5);

    // The end is reached at 1 and not before; every fraction below it lies on the polyline before the end.
    struct Case {
        float fraction;
        VECTOR3 point;
    } cases[] = { { 0.0f, { 10, 0, 0 } }, { -0.5f, { 10, 0, 0 } }, { 1.0f, { 0, 10, 0 } }, { 2.0f, { 0, 10, 0 } },
        { 0.5f, { s[25].x, s[25].y, 0 } }, { 0.99f, { (s[49].x + s[50].x) / 2, (s[49].y + s[50].y) / 2, 0 } } };
    for (const auto& c : cases)
        ExpectNear(r->PointAt(c.fraction), c.point, 2e-4f);

    EXPECT_NEAR(r->GetAngleAt(0.0f), 180.9f, 0.01f);
    EXPECT_NEAR(r->GetAngleAt(1.0f), 269.1f, 0.01f);
}

TEST(MORotate, GlidingCentreAndStraightLine)
{
    MORotate straight;
    straight.SetAngle(75.0f);
    straight.SetCenters(VECTOR3(5, 5, 0), VECTOR3(5, 15, 0));
    straight.SetStartPoint(VECTOR3(5, 5, 0));
    // SetStartPoint ties the second centre to the first; set both again for the glide.
    straight.SetCenters(VECTOR3(5, 5, 0), VECTOR3(5, 15, 0));
    EXPECT_EQ(straight.GetEnd(), VECTOR2(5, 15));
    ExpectNear(straight.PointAt(0.5f), { 5, 10, 0 });
    EXPECT_FLOAT_EQ(straight.GetLength(), 10.0f);
}

TEST(MORotate, EndPointMovesTheSecondCentre)
{
    auto r = QuarterTurn();
    const VECTOR2 end = r->GetEnd();
    r->SetEndPoint(VECTOR3(end));
    EXPECT_EQ(r->GetCenter2(), VECTOR2(0, 0));
    r->SetEndPoint(VECTOR3(end.x + 1, end.y + 2, 0));
    EXPECT_NEAR(r->GetCenter2().x, 1.0f, 1e-4);
    EXPECT_NEAR(r->GetCenter2().y, 2.0f, 1e-4);
    EXPECT_NEAR(r->GetEnd().x, end.x + 1, 1e-4);

    MORotate copy;
    copy = static_cast<const MotionObject&>(MOBezier());
    EXPECT_EQ(copy.GetSamples().size(), 0u);
}

TEST(MORotate, SplitGivesTwoRotationsOnTheSameCircle)
{
    auto r = QuarterTurn();
    const VECTOR3 middle = r->PointAt(0.5f);
    auto first = std::static_pointer_cast<MORotate>(r->SplitAt(0.5f));
    ExpectNear(first->PointAt(0), { 10, 0, 0 });
    ExpectNear(first->PointAt(1), middle, 1e-3f);
    ExpectNear(r->PointAt(0), first->PointAt(1), 1e-3f);
    ExpectNear(r->PointAt(1), { 0, 10, 0 }, 1e-3f);
    EXPECT_NEAR(first->GetAngle() + r->GetAngle(), 90.0f, 1e-4);

    // With a gliding centre the rest still ends where the whole path did.
    MORotate glide;
    glide.SetAngle(180.0f);
    glide.SetCenters(VECTOR3(0, 0, 0), VECTOR3(0, 0, 0));
    glide.SetStartPoint(VECTOR3(2, 0, 0));
    glide.SetCenters(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0));
    const VECTOR3 end = glide.PointAt(1.0f);
    auto front = glide.SplitAt(0.5f);
    ExpectNear(glide.PointAt(1.0f), end, 1e-3f);
    ExpectNear(front->PointAt(1.0f), glide.PointAt(0.0f), 1e-3f);
}

TEST(MORotate, JsonAndRecordRoundTrip)
{
    auto r = QuarterTurn();
    r->SetCounts(6);
    r->SetCountFactor(0.5f);
    wxJSONValue move(wxJSONTYPE_OBJECT);
    r->EmitJson(move);
    EXPECT_EQ(move["path"]["type"].AsString(), "rotate");
    EXPECT_FLOAT_EQ(move["path"]["start"][0].AsFloat(), 100.0f);
    MORotate fromJson;
    fromJson.ConvertJson(move["path"]);
    EXPECT_EQ(fromJson.GetSamples().size(), 51u);
    ExpectNear(fromJson.PointAt(0.5f), r->PointAt(0.5f), 1e-3f);

    MORotate fromRecord;
    motiontest::Load(motiontest::Save(*r), fromRecord);
    EXPECT_EQ(fromRecord.GetSamples(), r->GetSamples());
    EXPECT_EQ(fromRecord.GetCounts(), 6);
    EXPECT_EQ(fromRecord.GetCountFactor(), 0.5f);
}

TEST(MOMulti, PartsAnswerAtTheChainFraction)
{
    MOMulti empty;
    {
        LogRecorder log(wxLOG_Warning);
        EXPECT_EQ(empty.GetLength(), 0.0f);
        ExpectNear(empty.PointAt(0.3f), {});
        EXPECT_EQ(empty.GetAngleAt(0.3f), 0.0f);
        EXPECT_EQ(log.Count("MOMulti::GetPointAt: Could not find requested percent:"), 1);
        EXPECT_EQ(log.Count("MOMulti::GetAngleAt: no paths in the list"), 1);
    }
    MOMulti chain;
    auto a = std::make_unique<MOBezier>();
    a->SetEndPoint({ 4, 0, 0 });
    a->SetPercentOfSet(0.5f);
    auto b = std::make_unique<MOBezier>();
    b->SetStartPoint({ 0, 10, 0 });
    b->SetEndPoint({ 8, 10, 0 });
    b->SetPercentOfSet(1.0f);
    chain.AddPart(std::move(a));
    chain.AddPart(std::move(b));
    ExpectNear(chain.PointAt(0.25f), { 1, 0, 0 });
    ExpectNear(chain.PointAt(0.75f), { 6, 10, 0 });
    EXPECT_FLOAT_EQ(chain.GetLength(), 12.0f);

    auto clone = std::static_pointer_cast<MOMulti>(chain.Clone());
    EXPECT_EQ(clone->GetNumberOfParts(), 2);
    MOMulti fromRecord;
    motiontest::Load(motiontest::Save(chain), fromRecord);
    ExpectNear(fromRecord.PointAt(0.75f), { 6, 10, 0 });
}

TEST(MotionObject, RecordsAndTypeTags)
{
    auto path = Line({ 1, 1, 0 }, { 3, 4, 0 });
    path->SetSubset(2);
    path->SetCounts(5);
    path->SetPercentOfSet(0.75f);
    path->SetCountFactor(2.0f);
    path->SetSubhold(true);
    std::ostringstream os;
    {
        boost::archive::text_oarchive ar(os);
        path->SaveThisMO(ar, 0);
        QuarterTurn()->SaveThisMO(ar, 0);
    }
    std::istringstream is(os.str());
    boost::archive::text_iarchive ar(is);
    auto read = MotionObject::LoadThisMO(ar, 0);
    auto rot = MotionObject::LoadThisMO(ar, 0);
    ASSERT_EQ(read->GetType(), 0);
    EXPECT_EQ(read->GetSubset(), 2);
    EXPECT_EQ(read->GetCounts(), 5);
    EXPECT_EQ(read->GetPercentOfSet(), 0.75f);
    EXPECT_EQ(read->GetCountFactor(), 2.0f);
    EXPECT_TRUE(read->IsSubhold());
    ExpectNear(read->PointAt(1), { 3, 4, 0 });
    ASSERT_EQ(rot->GetType(), 1);
    ExpectNear(rot->PointAt(1), { 0, 10, 0 }, 1e-3f);

    EXPECT_EQ(MotionObject::CreateMO(2), nullptr);
    auto self = Line({ 0, 0, 0 }, { 1, 0, 0 });
    *self = *self;
    ExpectNear(self->PointAt(1), { 1, 0, 0 });
}

TEST(MotionObject, OldBezierLayoutBelowDrillVersion09)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    const float kept = sets.GetDrillVersion();
    auto path = Line({ 0, 0, 0 }, { 8, 0, 0 });
    std::ostringstream os;
    {
        boost::archive::text_oarchive ar(os);
        ar << *path->GetBezier();
        const int subset = 3, counts = 6;
        const float percent = 0.5f;
        ar << subset << counts << percent;
    }
    sets.SetDrillVersion(0.8f);
    MOBezier read;
    read.SetCountFactor(3.0f);
    {
        std::istringstream is(os.str());
        boost::archive::text_iarchive ar(is);
        read.LoadFromArchive(ar);
    }
    sets.SetDrillVersion(kept);
    EXPECT_EQ(read.GetSubset(), 3);
    EXPECT_EQ(read.GetCounts(), 6);
    EXPECT_EQ(read.GetPercentOfSet(), 0.5f);
    EXPECT_EQ(read.GetCountFactor(), 3.0f);
    EXPECT_FALSE(read.IsSubhold());
    ExpectNear(read.PointAt(1), { 8, 0, 0 });
}
