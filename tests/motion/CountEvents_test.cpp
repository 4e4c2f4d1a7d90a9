#include "MotionTestSupport.h"

#include "foundation/AllocationCap.h"
#include "foundation/CheckedTextIArchive.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEAnimation.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "motion/CountControl.h"
#include "motion/EquipmentPort.h"
#include "platform/json/wxJSONValue.h"
#include "support/PortOverrides.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

using crvtest::LogRecorder;

namespace {

// One event of every kind, with every field away from its default.
std::vector<std::unique_ptr<CountEvent>> NonDefaultEvents()
{
    std::vector<std::unique_ptr<CountEvent>> events;
    events.push_back(std::make_unique<CEAngleUpperBody>(90.0f, FacingType::side2, 2.0f));
    events.push_back(std::make_unique<CEAngleLowerBody>(22.5f, 0.5f));
    events.push_back(std::make_unique<CEEquipmentChange>(3, 1.0f));
    events.push_back(std::make_unique<CEAnimation>(0.25f, "wave", 2.0f, false));
    events.push_back(std::make_unique<CEInstrumentPose>(PoseType::other, 1.5f, "horns up", false));
    events.push_back(std::make_unique<CEMarchingTechnique>(MarchingStyle::crab));
    events.push_back(std::make_unique<CEUniformChange>("Blue Coat", 0.0f));
    events.push_back(std::make_unique<CEEquipmentTexture>("Silk", EQ_TEXTURE_DRUMSET, 3.0f));
    for (auto& e : events)
        e->SetPropagate(false);
    return events;
}

// An equipment list of two items for the JSON of equipment changes.
struct EquipmentScope {
    EquipmentScope()
    {
        crv::ports::EquipmentPort& equipment = crv::ports::Equipment();
        ports.Wire(equipment.GetEquipmentName, [](int id) {
            return wxString(id == 3 ? "Rifle" : id == 4 ? "Flag" : "None");
        });
        ports.Wire(equipment.GetEquipmentId, [](const wxString& name) {
            return name == "Rifle" ? 3 : name == "Flag" ? 4 : 0;
        });
    }
    crvtest::PortOverrides ports;
};

} // namespace

TEST(CountEvent, TypeNamesAndCodes)
{
    const std::pair<const char*, int> names[] = { { "angleUpperBody", 1700 }, { "angleLowerBody", 1701 },
        { "equipmentChange", 1702 }, { "animationEvent", 1704 }, { "equipmentPose", 1705 },
        { "marchingTechnique", 1706 }, { "uniformChange", 1707 }, { "equipmentTexture", 1708 } };
    for (const auto& [name, code] : names) {
        EXPECT_EQ(CountEvent::GetCountEventType(name), code) << name;
        auto made = CountControl::CreateCountEvent(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->GetType(), code);
        EXPECT_EQ(made->GetTypeName(), name);
        EXPECT_STREQ(made->GetJsonName(), name); // the JSON reads and writes members by this one
        EXPECT_EQ(made->GetDelay(), 0.0f);
        EXPECT_TRUE(made->GetPropagate());
    }
    LogRecorder log(wxLOG_Warning);
    EXPECT_EQ(CountEvent::GetCountEventType("AngleUpperBody"), 0);
    EXPECT_EQ(CountEvent::GetCountEventType(""), 0);
    EXPECT_EQ(CountControl::CreateCountEvent("rotate"), nullptr);
    EXPECT_EQ(log.Count("type Defaulted in GetCountEventType(wxString type=AngleUpperBody) "), 1);
    EXPECT_EQ(log.Count("type Defaulted in CreateCountEvent(wxString type=rotate) "), 1);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(CountEvent, EqualityComparesEveryField)
{
    // Through the base interface the kinds' own fields count too.
    const CEAngleUpperBody a(0.0f), b(90.0f);
    EXPECT_FALSE(static_cast<const CountEvent&>(a) == static_cast<const CountEvent&>(b));
    EXPECT_TRUE(static_cast<const CountEvent&>(a) == CEAngleUpperBody(0.0f));

    const CEInstrumentPose p1(PoseType::playing, 0.0f, "x"), p2(PoseType::playing, 0.0f, "y");
    EXPECT_NE(p1, p2);
    const CEAnimation m1(0.0f, "wave"), m2(0.0f, "wave", 0.5f, false);
    EXPECT_NE(m1, m2);
    EXPECT_EQ(CEUniformChange("A"), CEUniformChange("A"));
    EXPECT_NE(CEUniformChange("A"), CEUniformChange("a"));

    CEAngleLowerBody nan(0.0f, std::nanf(""));
    EXPECT_FALSE(nan == nan);
    // Events of two kinds are never equal, even with equal common parts.
    EXPECT_FALSE(static_cast<const CountEvent&>(CEAngleLowerBody()) == CEAngleUpperBody());
}

TEST(CountEvent, VirtualAssignmentCopiesOnlyTheSameKind)
{
    CEAngleUpperBody upper(45.0f, FacingType::faceDot, 1.0f);
    CountEvent& asBase = upper;
    asBase = CEAngleLowerBody(90.0f, 3.0f);
    EXPECT_EQ(upper.GetAngle(), 45.0f);
    EXPECT_EQ(upper.GetDelay(), 1.0f);

    CEAnimation anim;
    static_cast<CountEvent&>(anim) = CEUniformChange("Red");
    EXPECT_EQ(anim, CEAnimation());

    asBase = CEAngleUpperBody(10.0f, FacingType::side1, 0.0f);
    EXPECT_EQ(upper.GetAngle(), 10.0f);
    EXPECT_EQ(upper.GetFacingType(), FacingType::side1);
    EXPECT_EQ(upper.GetType(), 1700);
}

TEST(CountEvent, CloneIsAnIndependentExactCopy)
{
    for (const auto& e : NonDefaultEvents()) {
        std::unique_ptr<CountEvent> copy = e->Clone();
        EXPECT_EQ(*copy, *e) << e->GetTypeName();
        EXPECT_EQ(typeid(*copy), typeid(*e));
        e->SetDelay(9.0f);
        EXPECT_NE(*copy, *e) << e->GetTypeName();
    }
}

TEST(CountEvent, JsonRoundTripKeepsEveryField)
{
    EquipmentScope equipment;
    for (const auto& e : NonDefaultEvents()) {
        wxJSONValue element(wxJSONTYPE_OBJECT);
        e->EmitJson(element);
        ASSERT_TRUE(element.HasMember(e->GetTypeName()));
        auto read = CountControl::CreateCountEvent(e->GetTypeName());
        read->ConvertJson(element);
        // propagate false survives for every kind, also those that do not write a true flag.
        EXPECT_EQ(*read, *e) << e->GetTypeName();
    }
}

TEST(CountEvent, JsonCommonKeysAreWrittenOnlyWhenNeeded)
{
    struct Case {
        std::function<std::unique_ptr<CountEvent>()> make;
        std::vector<const char*> keys;
    } cases[] = {
        { [] { return std::make_unique<CEAngleUpperBody>(90.0f, FacingType::faceDot); }, { "facingType", "angle" } },
        { [] { return std::make_unique<CEAngleLowerBody>(90.0f); }, { "angle" } },
        { [] { return std::make_unique<CEInstrumentPose>(); }, { "propagate", "poseType", "animationName" } },
        { [] { return std::make_unique<CEAnimation>(); }, { "propagate", "animationName", "fadeInTime" } },
        { [] { return std::make_unique<CEUniformChange>("A", 2.0f); }, { "delay", "uniform" } },
    };
    for (const auto& c : cases) {
        auto e = c.make();
        wxJSONValue element(wxJSONTYPE_OBJECT);
        e->EmitJson(element);
        const wxJSONValue& object = element[e->GetTypeName()];
        EXPECT_EQ(object.Size(), static_cast<int>(c.keys.size())) << e->GetTypeName();
        for (const char* key : c.keys)
            EXPECT_TRUE(object.HasMember(key)) << e->GetTypeName() << " " << key;
        if (object.HasMember("delay"))
            EXPECT_TRUE(object["delay"].IsDouble());
    }
}

TEST(CountEvent, JsonReadingRules)
{
    EquipmentScope equipment;
    auto read = [](const char* type, wxJSONValue body) {
        wxJSONValue element(wxJSONTYPE_OBJECT);
        element[type] = body;
        auto e = CountControl::CreateCountEvent(type);
        e->ConvertJson(element);
        return e;
    };
    wxJSONValue o(wxJSONTYPE_OBJECT);

    o["angle"] = 90;
    o["delay"] = 2;
    auto upper = read("angleUpperBody", o);
    EXPECT_EQ(static_cast<CEAngleUpperBody&>(*upper).GetAngle(), 90.0f);
    EXPECT_EQ(upper->GetDelay(), 2.0f);
    EXPECT_TRUE(upper->GetPropagate());

    const std::pair<const char*, FacingType> facings[]
        = { { "faceDot", FacingType::faceDot }, { "FaceDot", FacingType::none }, { "side2", FacingType::side2 } };
    for (const auto& [text, code] : facings) {
        wxJSONValue f(wxJSONTYPE_OBJECT);
        f["facingType"] = text;
        EXPECT_EQ(static_cast<CEAngleUpperBody&>(*read("angleUpperBody", f)).GetFacingType(), code) << text;
    }

    const std::pair<const char*, PoseType> poses[]
        = { { "pop", PoseType::pop }, { "other3", PoseType::other }, { "Attention", PoseType::other } };
    for (const auto& [text, code] : poses) {
        wxJSONValue p(wxJSONTYPE_OBJECT);
        p["poseType"] = text;
        EXPECT_EQ(static_cast<CEInstrumentPose&>(*read("equipmentPose", p)).GetPoseType(), code) << text;
    }
    EXPECT_EQ(static_cast<CEInstrumentPose&>(*read("equipmentPose", wxJSONValue(wxJSONTYPE_OBJECT))).GetPoseType(),
        PoseType::other);

    wxJSONValue fade(wxJSONTYPE_OBJECT);
    fade["fadeInTime"] = 2;
    EXPECT_EQ(static_cast<CEAnimation&>(*read("animationEvent", fade)).GetFadeInTime(), 2.0f);
    fade["fadeInTime"] = 0.25;
    EXPECT_EQ(static_cast<CEAnimation&>(*read("animationEvent", fade)).GetFadeInTime(), 0.25f);

    wxJSONValue tex(wxJSONTYPE_OBJECT);
    tex["eqType"] = "drumset";
    EXPECT_EQ(static_cast<CEEquipmentTexture&>(*read("equipmentTexture", tex)).GetEqType(), 1);
    tex["eqType"] = "Flag";
    EXPECT_EQ(static_cast<CEEquipmentTexture&>(*read("equipmentTexture", tex)).GetEqType(), 0);

    // A style written as the empty text (a code outside the list) leaves the style alone.
    CEMarchingTechnique odd(static_cast<MarchingStyle>(1799));
    wxJSONValue element(wxJSONTYPE_OBJECT);
    odd.EmitJson(element);
    EXPECT_EQ(element["marchingTechnique"]["style"].AsString(), "");
    CEMarchingTechnique crabbing(MarchingStyle::crab);
    crabbing.ConvertJson(element);
    EXPECT_EQ(crabbing.GetStyle(), MarchingStyle::crab);

    // An id no equipment item carries writes "None", which reads back as 0.
    CEEquipmentChange unknown(77);
    wxJSONValue eq(wxJSONTYPE_OBJECT);
    unknown.EmitJson(eq);
    EXPECT_EQ(eq["equipmentChange"]["equipment"].AsString(), "None");
    CEEquipmentChange back(5);
    back.ConvertJson(eq);
    EXPECT_EQ(back.GetEquipment(), 0);
}

TEST(CountEvent, ArchiveRoundTripThroughBasePointers)
{
    auto events = NonDefaultEvents();
    std::vector<CountEvent*> raw;
    for (auto& e : events)
        raw.push_back(e.get());
    const std::string text = motiontest::Save(raw);
    std::vector<CountEvent*> read;
    motiontest::Load(text, read);
    ASSERT_EQ(read.size(), events.size());
    for (size_t i = 0; i < read.size(); ++i) {
        std::unique_ptr<CountEvent> owned(read[i]);
        EXPECT_EQ(*owned, *events[i]) << events[i]->GetTypeName();
    }
    // The own fields come before the common record: name, type, then code, delay and propagate.
    EXPECT_NE(text.find("18 CEEquipmentTexture 0 0 4 Silk 1 1708"), std::string::npos) << text;
}

TEST(CountEvent, OlderRecordsFromFixtures)
{
    auto load = [](const char* file) {
        std::vector<CountEvent*> read;
        motiontest::Load(motiontest::ReadFixture(file), read);
        EXPECT_EQ(read.size(), 1u) << file;
        return std::unique_ptr<CountEvent>(read.empty() ? nullptr : read[0]);
    };
    auto anim = load("animation_v0.txt");
    EXPECT_EQ(static_cast<CEAnimation&>(*anim).GetFadeInTime(), 0.5f);
    EXPECT_EQ(static_cast<CEAnimation&>(*anim).GetAnimationName(), "wave");
    EXPECT_EQ(anim->GetDelay(), 1.5f);

    auto pose1 = load("pose_v1.txt");
    EXPECT_EQ(static_cast<CEInstrumentPose&>(*pose1).GetAnimationName(), "");
    EXPECT_EQ(static_cast<CEInstrumentPose&>(*pose1).GetPoseType(), PoseType::pop);

    auto pose0 = load("pose_v0_base_v1.txt");
    EXPECT_EQ(pose0->GetDelay(), 2.0f);
    EXPECT_TRUE(pose0->GetPropagate());
    auto pose00 = load("pose_v0_base_v0.txt");
    EXPECT_EQ(pose00->GetDelay(), 3.5f);

    auto lower = load("lowerbody_base_v1.txt");
    EXPECT_EQ(static_cast<CEAngleLowerBody&>(*lower).GetAngle(), 45.0f);
    EXPECT_TRUE(lower->GetPropagate());

    // Refused part way through the program's checked archive: the event being read is freed, not left in the list
    // (the list is the library's, whose items no owner frees yet).
    const std::string newer = motiontest::ReadFixture("upperbody_v1.txt");
    auto readRefused = [&] {
        std::vector<CountEvent*> refused;
        std::istringstream in(newer);
        crv::misc::CheckedTextIArchive ar(in);
        EXPECT_THROW(ar >> refused, boost::archive::archive_exception);
        for (CountEvent* e : refused)
            EXPECT_EQ(e, nullptr);
    };
    readRefused();
    const crv::misc::AllocationCount count;
    readRefused();
    EXPECT_LE(count.Live(), 0);
}
