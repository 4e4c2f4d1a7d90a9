#include "motion/CEAnimation.h"

#include "foundation/ArchiveTypes.h"
#include "foundation/PlainFields.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

CEAnimation::CEAnimation(float d, const wxString& name, float fade, bool prop)
    : CountEvent(CE_ANIMATION, d, prop)
    , animationName(name)
    , fadeInTime(fade)
{
}

CEAnimation& CEAnimation::operator=(const CEAnimation& rhs)
{
    if (this != &rhs) {
        animationName = rhs.animationName;
        fadeInTime = rhs.fadeInTime;
        CountEvent::operator=(rhs);
    }
    return *this;
}

CEAnimation& CEAnimation::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEAnimation*>(&rhs))
        *this = *other;
    return *this;
}

bool CEAnimation::operator==(const CEAnimation& rhs) const
{
    return CountEvent::operator==(rhs);
}

void CEAnimation::ConvertJson(const wxJSONValue& element)
{
    const wxJSONValue& object = prv_OwnObject(element);
    const wxJSONValue& name = object["animationName"];
    if (name.IsString())
        animationName = name.AsString();
    const wxJSONValue& fade = object["fadeInTime"];
    if (fade.IsNumber())
        fadeInTime = fade.IsDouble() ? static_cast<float>(fade.AsDouble()) : static_cast<float>(fade.AsInt());
    ConvertCommonJson(object);
}

void CEAnimation::EmitJson(wxJSONValue& element) const
{
    wxJSONValue object(wxJSONTYPE_OBJECT);
    EmitCommonJson(object, true);
    object["animationName"] = animationName;
    object["fadeInTime"] = static_cast<double>(fadeInTime);
    element[GetJsonName()] = std::move(object);
}

std::unique_ptr<CountEvent> CEAnimation::Clone() const
{
    auto copy = std::make_unique<CEAnimation>();
    *copy = *this;
    return copy;
}

bool CEAnimation::prv_OwnFieldsEqual(const CountEvent& rhs) const
{
    const auto& other = static_cast<const CEAnimation&>(rhs);
    return animationName == other.animationName && fadeInTime == other.fadeInTime;
}

void CEAnimation::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << *this;
}

void CEAnimation::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    in >> *this;
}

template <class Archive> void CEAnimation::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
        crv::motion::RefuseNewerVersion(version, 1, "CEAnimation");
    ar& animationName;
    if (version >= 1)
        ar& fadeInTime;
    ar& boost::serialization::base_object<CountEvent>(*this);
}

template void CEAnimation::serialize(boost::archive::text_iarchive&, const unsigned int);
template void CEAnimation::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CEAnimation::serialize(crv::misc::PlainFieldsIn&, const unsigned int);
template void CEAnimation::serialize(crv::misc::PlainFieldsOut&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(CEAnimation)
