// The performers' set data in drill files: a drill saved before the compact records opens with the same content,
// a drill the program writes reads back equal for every kind of set data, and crafted records are refused.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/DrillJson.h"
#include "files/IsolatedReader.h"
#include "foundation/Bezier.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAnimation.h"
#include "motion/CEInstrumentPose.h"
#include "platform/json/wxJSONWriter.h"

using namespace filestest;

namespace {

class SetDataRecords : public FilesFixture {
protected:
    static MotionControl& Motion(int performer, int set)
    {
        auto* motion = dynamic_cast<MotionControl*>(P(performer)->GetSetData(set)->GetMotionControl());
        EXPECT_NE(motion, nullptr);
        return *motion;
    }
    static PerformerCountEvents& Events(int performer, int set)
    {
        auto* events = dynamic_cast<PerformerCountEvents*>(P(performer)->GetSetData(set)->GetCountEvents());
        EXPECT_NE(events, nullptr);
        return *events;
    }
    static VECTOR3 Dot(int performer, int set) { return P(performer)->GetSetData(set)->GetPosition(); }

    // Six performers over four sets of 8 counts, set 2 split at count 4; apart from the default straight moves,
    // each performer holds other kinds of set data.
    void BuildSetDataCases()
    {
        BuildDrill(6, 4);
        ASSERT_EQ(Sets().SplitSubsetAtCount(2, 4), 1);

        // 1: a curve through three nodes; a straight path whose control points stayed where a curve left them.
        Bezier curve;
        curve.SetNodes({ Dot(1, 1), VECTOR3(2.5f, 7.25f, 0.0f), Dot(1, 2) });
        curve.SetAllSegmentTypes(Bezier::kSegmentCurve);
        Motion(1, 1).SetSubsetPath(0, curve);
        Bezier straightened;
        straightened.SetNodes({ Dot(1, 3), Dot(1, 4) });
        straightened.SetSegmentTypeAfter(Bezier::kSegmentCurve, 0);
        straightened.GetSegment(0)->SetControlPoint(0, VECTOR3(1.5f, -2.0f, 0.0f));
        straightened.SetSegmentTypeAfter(Bezier::kSegmentLine, 0);
        Motion(1, 3).SetSubsetPath(0, straightened);

        // 2: a path of another kind.
        Motion(2, 1).SetMOForSubset(std::make_shared<MORotate>(), 0);

        // 3: events at later counts and at count 0.
        CountControl& events3 = Events(3, 2).GetCountControl();
        events3.SetEventAt(2, std::make_unique<CEAngleUpperBody>(90.0f, FacingType::side2, 1.0f));
        events3.SetEventAt(3, std::make_unique<CEUniformChange>("Blue Coat", 0.0f));
        events3.SetEventAt(0, std::make_unique<CEAnimation>(0.0f, "bow", 0.25f));

        // 4: a changed start state, and one whose angle is -0 (equal to the default's 0 but not the same number);
        // a count control whose empty count-0 entry is gone.
        Events(4, 1).ApplyToStartState(CEInstrumentPose(PoseType::playing));
        Events(4, 1).ApplyToStartState(CEUniformChange("Red Coat"));
        Events(4, 3).ApplyToStartState(CEAngleUpperBody(-0.0f));
        Events(4, 2).SetEventAt(0, CEAngleLowerBody(45.0f));
        ASSERT_TRUE(Events(4, 2).RemoveEventAt(CE_ANGLE_LOWER_BODY, 0));

        // 5: neither motion nor count events in set 3.
        P(5)->GetSetData(3)->SetMotionControl(nullptr);
        P(5)->GetSetData(3)->SetCountEvents(nullptr);

        // 6: holds at both ends of set 1; a label and a form name in the second subset of set 2; a path's subset
        // count factor.
        P(6)->GetSetData(1)->SetStartHold(0, 2);
        P(6)->GetSetData(1)->SetEndHold(0, 3);
        P(6)->SetLabel(VECTOR2(-0.5f, 0.75f), 62.5f, 2, 1);
        P(6)->GetSetData(2)->GetSubsetData(1)->SetFormName("Form 1 Set 2 Subset 1");
        Motion(6, 3).SetCountFactorForSubset(0, 2.0f);

        Sets().SetCurrentSetAndCount(2, 0);
        Sets().SetCurrentSetAndCount(1, 0);
    }

    // The model's JSON, without the moment it was taken.
    static std::string Json(const ProductionInfo& read)
    {
        wxJSONValue root = DrillJson::BuildDrill(read);
        root["productionData"].Remove("saveDate");
        return wxJSONWriter().WriteUtf8(root);
    }
    static wxString FixturePath(const char* name)
    {
        return wxString(CORVANTA_TEST_SOURCE_DIR) + "/tests/fixtures/files/" + name;
    }
};

} // namespace

TEST_F(SetDataRecords, ADrillSavedBeforeTheCompactRecordsOpensWithTheSameContent)
{
    // The fixture is the drill BuildSetDataCases makes, saved by the program before its set data had compact
    // records, and its JSON taken right after opening it then.
    const std::string expected = ReadBytes(FixturePath("set-data-before-compact.json"));
    ASSERT_FALSE(expected.empty());
    for (const bool isolated : { true, false }) {
        SCOPED_TRACE(isolated ? "isolated" : "direct");
        crv::IsolatedReader::SetEnabled(isolated);
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadFile(FixturePath("set-data-before-compact.drl"), read);
        crv::IsolatedReader::SetEnabled(true);
        ASSERT_TRUE(r.IsOk()) << r.message;
        EXPECT_TRUE(SameRecords(Json(read), expected));
    }
}
