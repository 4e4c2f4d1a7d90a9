#include "motion/CEInstrumentPose.h"

#include "foundation/ArchiveTypes.h"
#include "foundation/PlainFields.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

CEInstrumentPose::CEInstrumentPose(PoseType p, float d, const wxString& name, bool prop)
    : CountEvent(CE_INSTRUMENT_POSE, d, prop)
    , poseType(p)
    , animationName(name)
{
}

CEInstrumentPose& CEInstrumentPose::operator=(const CEInstrumentPose& rhs)
{
    if (this != &rhs) {
        poseType = rhs.poseType;
        animationName = rhs.animationName;
        CountEvent::operator=(rhs);
    }
    return *this;
}

CEInstrumentPose& CEInstrumentPose::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEInstrumentPose*>(&rhs))
        *this = *other;
    return *this;
}

bool CEInstrumentPose::operator==(const CEInstrumentPose& rhs) const
{
    return CountEvent::operator==(rhs);
}

void CEInstrumentPose::ConvertJson(const wxJSONValue& element)
{
    const wxJSONValue& object = prv_OwnObject(element);
    const wxJSONValue& pose = object["poseType"];
    poseType = pose.IsString() ? GetPoseTypeFromString(std::string_view(pose.StringUtf8())) : PoseType::other;
    const wxJSONValue& name = object["animationName"];
    if (name.IsString())
        animationName = name.AsString();
    ConvertCommonJson(object);
}

void CEInstrumentPose::EmitJson(wxJSONValue& element) const
{
    wxJSONValue object(wxJSONTYPE_OBJECT);
    EmitCommonJson(object, true);
    object["poseType"] = GetPoseTypeString();
    object["animationName"] = animationName;
    element[GetJsonName()] = std::move(object);
}

std::unique_ptr<CountEvent> CEInstrumentPose::Clone() const
{
    auto copy = std::make_unique<CEInstrumentPose>();
    *copy = *this;
    return copy;
}

wxString CEInstrumentPose::GetPoseTypeString() const
{
    switch (poseType) {
    case PoseType::attention:
        return "attention";
    case PoseType::playing:
        return "playing";
    case PoseType::pop:
        return "pop";
    default:
        return "other3";
    }
}

PoseType CEInstrumentPose::GetPoseTypeFromString(const wxString& text)
{
    return GetPoseTypeFromString(std::string_view(text.utf8_string()));
}

PoseType CEInstrumentPose::GetPoseTypeFromString(std::string_view text)
{
    if (text == "attention")
        return PoseType::attention;
    if (text == "playing")
        return PoseType::playing;
    if (text == "pop")
        return PoseType::pop;
    return PoseType::other;
}

bool CEInstrumentPose::prv_OwnFieldsEqual(const CountEvent& rhs) const
{
    const auto& other = static_cast<const CEInstrumentPose&>(rhs);
    return poseType == other.poseType && animationName == other.animationName;
}

void CEInstrumentPose::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << *this;
}

void CEInstrumentPose::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    in >> *this;
}

template <class Archive> void CEInstrumentPose::save(Archive& ar, const unsigned int /*version*/) const
{
    const int code = static_cast<int>(poseType);
    ar << code;
    ar << animationName;
    ar << boost::serialization::base_object<CountEvent>(*this);
}

template <class Archive> void CEInstrumentPose::load(Archive& ar, const unsigned int version)
{
    crv::motion::RefuseNewerVersion(version, 2, "CEInstrumentPose");
    int code = 0;
    ar >> code;
    poseType = static_cast<PoseType>(code);
    if (version == 0) {
        // The oldest records kept the delay here; a base record that holds a delay replaces it.
        float oldDelay = 0.0f;
        ar >> oldDelay;
        SetDelay(oldDelay);
    } else if (version >= 2) {
        ar >> animationName;
    }
    ar >> boost::serialization::base_object<CountEvent>(*this);
}

template void CEInstrumentPose::save(boost::archive::text_oarchive&, const unsigned int) const;
template void CEInstrumentPose::load(boost::archive::text_iarchive&, const unsigned int);
template void CEInstrumentPose::save(crv::misc::PlainFieldsOut&, const unsigned int) const;
template void CEInstrumentPose::load(crv::misc::PlainFieldsIn&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(CEInstrumentPose)
