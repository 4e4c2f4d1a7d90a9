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

#include <functional>
#include <vector>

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

    // Apart from the default straight moves, each case gives one performer another kind of set data.
    struct Case {
        const char* name;
        std::function<void()> apply;
    };
    static const std::vector<Case>& Cases()
    {
        static const std::vector<Case> cases = {
            { "a curve through three nodes; a straight path whose control points stayed where a curve left them",
                [] {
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
                } },
            { "a path of another kind", [] { Motion(2, 1).SetMOForSubset(std::make_shared<MORotate>(), 0); } },
            { "events at later counts and at count 0",
                [] {
                    CountControl& events = Events(3, 2).GetCountControl();
                    events.SetEventAt(2, std::make_unique<CEAngleUpperBody>(90.0f, FacingType::side2, 1.0f));
                    events.SetEventAt(3, std::make_unique<CEUniformChange>("Blue Coat", 0.0f));
                    events.SetEventAt(0, std::make_unique<CEAnimation>(0.0f, "bow", 0.25f));
                } },
            { "a changed start state; one whose angle is -0 (equal to the default's 0, not the same number); a "
              "count control whose empty count-0 entry is gone",
                [] {
                    Events(4, 1).ApplyToStartState(CEInstrumentPose(PoseType::playing));
                    Events(4, 1).ApplyToStartState(CEUniformChange("Red Coat"));
                    Events(4, 3).ApplyToStartState(CEAngleUpperBody(-0.0f));
                    Events(4, 2).SetEventAt(0, CEAngleLowerBody(45.0f));
                    ASSERT_TRUE(Events(4, 2).RemoveEventAt(CE_ANGLE_LOWER_BODY, 0));
                } },
            { "neither motion nor count events",
                [] {
                    P(5)->GetSetData(3)->SetMotionControl(nullptr);
                    P(5)->GetSetData(3)->SetCountEvents(nullptr);
                } },
            { "holds at both ends; a label and a form name in a later subset; a subset's count factor",
                [] {
                    P(6)->GetSetData(1)->SetStartHold(0, 2);
                    P(6)->GetSetData(1)->SetEndHold(0, 3);
                    P(6)->SetLabel(VECTOR2(-0.5f, 0.75f), 62.5f, 2, 1);
                    P(6)->GetSetData(2)->GetSubsetData(1)->SetFormName("Form 1 Set 2 Subset 1");
                    Motion(6, 3).SetCountFactorForSubset(0, 2.0f);
                } },
        };
        return cases;
    }

    // Six performers over four sets of 8 counts, set 2 split at count 4, with the picked cases applied.
    void BuildSetDataCases(const std::vector<const Case*>& picked)
    {
        BuildDrill(6, 4);
        ASSERT_EQ(Sets().SplitSubsetAtCount(2, 4), 1);
        for (const Case* c : picked)
            c->apply();
        Sets().SetCurrentSetAndCount(2, 0);
        Sets().SetCurrentSetAndCount(1, 0);
    }
    // Every case at once: the drill of the fixture.
    void BuildSetDataCases()
    {
        std::vector<const Case*> all;
        for (const Case& c : Cases())
            all.push_back(&c);
        BuildSetDataCases(all);
    }
    static void ClearDrill()
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }

    static wxString FixturePath(const char* name)
    {
        return wxString(CORVANTA_TEST_SOURCE_DIR) + "/tests/fixtures/files/" + name;
    }
};

} // namespace

TEST_F(SetDataRecords, ADrillSavedBeforeTheCompactRecordsOrThePlainFieldsOpensWithTheSameContent)
{
    // The fixtures are the drill BuildSetDataCases makes, saved by the program before its set data had compact
    // records, and before its paths and count events had plain fields (each performer's set data a block of the
    // library's records), and its JSON taken right after opening the first then.
    const std::string expected = ReadBytes(FixturePath("set-data-before-compact.json"));
    ASSERT_FALSE(expected.empty());
    for (const char* fixture : { "set-data-before-compact.drl", "set-data-before-plain-fields.drl" }) {
        for (const bool isolated : { true, false }) {
            SCOPED_TRACE(std::string(fixture) + (isolated ? ", isolated" : ", direct"));
            crv::IsolatedReader::SetEnabled(isolated);
            ProductionInfo read;
            const DrillReadResult r = DrillDocument::ReadFile(FixturePath(fixture), read);
            crv::IsolatedReader::SetEnabled(true);
            ASSERT_TRUE(r.IsOk()) << r.message;
            EXPECT_TRUE(SameRecords(Json(read), expected));
        }
    }
}

TEST_F(SetDataRecords, ADrillWrittenNowReadsBackEqualForEveryKindOfSetData)
{
    std::vector<std::pair<std::string, std::vector<const Case*>>> drills = { { "default straight moves only", {} } };
    std::vector<const Case*> all;
    for (const Case& c : Cases()) {
        drills.push_back({ c.name, { &c } });
        all.push_back(&c);
    }
    drills.push_back({ "every case", all });
    for (const auto& [name, picked] : drills) {
        SCOPED_TRACE(name);
        ClearDrill();
        BuildSetDataCases(picked);
        const std::string json = Json(show, false);
        const std::string records = Snapshot();
        const std::string text = DrillDocument::WriteToString(show);
        for (const bool isolated : { true, false }) {
            SCOPED_TRACE(isolated ? "isolated" : "direct");
            ClearDrill();
            crv::IsolatedReader::SetEnabled(isolated);
            ProductionInfo read;
            const DrillReadResult r = DrillDocument::ReadString(text, read);
            crv::IsolatedReader::SetEnabled(true);
            ASSERT_TRUE(r.IsOk()) << r.message;
            // The records are written by this program's writer: equal texts also mean every number and every
            // part a compact record leaves out came back.
            EXPECT_TRUE(SameRecords(Snapshot(), records));
            EXPECT_TRUE(SameRecords(Json(read, false), json));
        }
    }
}

TEST_F(SetDataRecords, WhatANewSetGivesAPerformerCostsAFewNumbers)
{
    // The dot, one subset, the straight move and the count events a new set gives every performer: in the full
    // records these took about 250 bytes (pointer, class and collection records around the numbers).
    const auto fileBytes = [this](int sets) {
        ClearDrill();
        BuildDrill(20, sets);
        return static_cast<double>(DrillDocument::WriteToString(show).size());
    };
    const double perSetData = (fileBytes(11) - fileBytes(1)) / (20.0 * 10.0);
    EXPECT_LT(perSetData, 100.0);
    EXPECT_EQ(DrillDocument::WriteToString(show).find("FieldPosition"), std::string::npos);
}

TEST_F(SetDataRecords, CraftedCountsAndLayoutWordsAreRefused)
{
    // One performer in one set, at a dot no other number of the file has: the set data's record is the dot, the
    // number of subsets, the subset, the motion's flag, class version and layout word, its eight numbers, the
    // count events' flag and layout word.
    Sets().AddNewSet(8, -1, false, true);
    Performers().AddPerformer(12.375f, 7.625f);
    const std::string good = DrillDocument::WriteToString(show);
    const std::string record
        = "12.375 7.625 0 1 0 0 1 40 0  12.375 7.625 0 1 0 1 3 12.375 7.625 0 12.375 7.625 0 8 1 1 1 ";
    ASSERT_NE(good.find(record), std::string::npos) << good;
    const std::string before = Snapshot();
    struct Case {
        const char* name;
        const char* crafted;
    } cases[] = {
        { "negative number of subsets",
            "12.375 7.625 0 -1 0 0 1 40 0  12.375 7.625 0 1 0 1 3 12.375 7.625 0 12.375 7.625 0 8 1 1 1 " },
        { "huge number of subsets",
            "12.375 7.625 0 2147483647 0 0 1 40 0  12.375 7.625 0 1 0 1 3 12.375 7.625 0 12.375 7.625 0 8 1 1 1 " },
        { "unknown motion layout",
            "12.375 7.625 0 1 0 0 1 40 0  12.375 7.625 0 1 0 1 7 12.375 7.625 0 12.375 7.625 0 8 1 1 1 " },
        { "negative motion layout",
            "12.375 7.625 0 1 0 0 1 40 0  12.375 7.625 0 1 0 1 -1 12.375 7.625 0 12.375 7.625 0 8 1 1 1 " },
        { "unknown count-event layout",
            "12.375 7.625 0 1 0 0 1 40 0  12.375 7.625 0 1 0 1 3 12.375 7.625 0 12.375 7.625 0 8 1 1 1025 " },
        { "negative count-event layout",
            "12.375 7.625 0 1 0 0 1 40 0  12.375 7.625 0 1 0 1 3 12.375 7.625 0 12.375 7.625 0 8 1 1 -1 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        bytes.replace(bytes.find(record), record.size(), c.crafted);
        for (const bool isolated : { true, false }) {
            SCOPED_TRACE(isolated ? "isolated" : "direct");
            crv::IsolatedReader::SetEnabled(isolated);
            ProductionInfo read;
            const DrillReadResult r = DrillDocument::ReadString(bytes, read);
            crv::IsolatedReader::SetEnabled(true);
            EXPECT_EQ(r.status, DrillReadResult::ArchiveError) << r.errorText;
            EXPECT_TRUE(r.message.StartsWith("An Error occurred while trying to load this file")) << r.message;
            // Isolated, the parent never reads the refused file: its drill stays as it was.
            if (isolated)
                EXPECT_TRUE(SameRecords(Snapshot(), before));
        }
    }
}

TEST_F(SetDataRecords, CraftedPlainPathsAndEventsAreRefusedAsADirectReadRefusesThem)
{
    // One performer in one set with a rotation and an event at count 3: its motion is the layout word (a new
    // count control, plain paths), one path, the rotation's type code and fields; its count events the layout
    // word (plain fields), two entries, at 0 none and at 3 the event's type code and fields.
    Sets().AddNewSet(8, -1, false, true);
    Performers().AddPerformer(12.375f, 7.625f);
    Motion(1, 1).SetMOForSubset(std::make_shared<MORotate>(), 0);
    Events(1, 1).GetCountControl().SetEventAt(3, std::make_unique<CEUniformChange>("Blue Coat", 0.0f));
    const std::string good = DrillDocument::WriteToString(show);
    const std::string record = " 1 5 1 1 0 0 0 0 0 0 0 0 0 0 0 0 8 1 1 0 1 512 2 0 0 0 3 3 1 1707 9 Blue Coat 1707 0 1 ";
    ASSERT_NE(good.find(record), std::string::npos) << good;
    struct Case {
        const char* name;
        const char* crafted;
    } cases[] = {
        { "a chain in a chain in plain fields",
            " 1 5 1 2 1 2 0 0 0 0 0 0 0 0 0 0 8 1 1 0 1 512 2 0 0 0 3 3 1 1707 9 Blue Coat 1707 0 1 " },
        { "a path of an unknown type",
            " 1 5 1 9 0 0 0 0 0 0 0 0 0 0 0 0 8 1 1 0 1 512 2 0 0 0 3 3 1 1707 9 Blue Coat 1707 0 1 " },
        { "a negative number of paths",
            " 1 5 -1 1 0 0 0 0 0 0 0 0 0 0 00 8 1 1 0 1 512 2 0 0 0 3 3 1 1707 9 Blue Coat 1707 0 1 " },
        { "an event of an unknown type",
            " 1 5 1 1 0 0 0 0 0 0 0 0 0 0 0 0 8 1 1 0 1 512 2 0 0 0 3 3 1 1799 9 Blue Coat 1707 0 1 " },
        { "a count no count can be",
            " 1 5 1 1 0 0 0 0 0 0 0 0 0 0 0 0 8 1 1 0 1 512 2 0 0 0 40000 3 1 1707 9 Blue Coat 1 0 1" },
        { "a negative number of events",
            " 1 5 1 1 0 0 0 0 0 0 0 0 0 0 0 0 8 1 1 0 1 512 2 0 0 0 3 3 -1 1707 9 Blue Coat 1707 01 " },
        { "a negative number of entries",
            " 1 5 1 1 0 0 0 0 0 0 0 0 0 0 0 0 8 1 1 0 1 512 -2 0 00 3 3 1 1707 9 Blue Coat 1707 0 1 " },
        { "a text longer than the file",
            " 1 5 1 1 0 0 0 0 0 0 0 0 0 0 0 0 8 1 1 0 1 512 2 0 0 0 3 3 1 1707 99999 Blue Coat 10 1 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        bytes.replace(bytes.find(record), record.size(), c.crafted);
        // Within a block of the length the file gives it.
        ASSERT_EQ(std::string(c.crafted).size(), record.size());
        crv::IsolatedReader::SetEnabled(false);
        ProductionInfo direct;
        const DrillReadResult expected = DrillDocument::ReadString(bytes, direct);
        crv::IsolatedReader::SetEnabled(true);
        EXPECT_FALSE(expected.IsOk());
        ClearDrill();
        BuildDrill(2, 2);
        const std::string open = Snapshot();
        ProductionInfo isolated;
        const DrillReadResult r = DrillDocument::ReadString(bytes, isolated);
        EXPECT_EQ(r.status, expected.status);
        EXPECT_EQ(r.errorText, expected.errorText);
        // The drill that was open stays as it was.
        EXPECT_TRUE(SameRecords(Snapshot(), open));
        ClearDrill();
    }
}
