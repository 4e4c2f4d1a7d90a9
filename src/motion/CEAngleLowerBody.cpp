#include "motion/CEAngleLowerBody.h"

#include "foundation/PlainFields.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

CEAngleLowerBody::CEAngleLowerBody(float a, float d)
    : CountEvent(CE_ANGLE_LOWER_BODY, d, true)
    , angle(a)
{
}

CEAngleLowerBody& CEAngleLowerBody::operator=(const CEAngleLowerBody& rhs)
{
    if (this != &rhs) {
        angle = rhs.angle;
        CountEvent::operator=(rhs);
    }
    return *this;
}

CEAngleLowerBody& CEAngleLowerBody::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEAngleLowerBody*>(&rhs))
        *this = *other;
    return *this;
}

void CEAngleLowerBody::ConvertJson(const wxJSONValue& element)
{
    const wxJSONValue& object = prv_OwnObject(element);
    const wxJSONValue& a = object["angle"];
    if (a.IsNumber())
        angle = a.IsDouble() ? static_cast<float>(a.AsDouble()) : static_cast<float>(a.AsInt());
    ConvertCommonJson(object);
}

void CEAngleLowerBody::EmitJson(wxJSONValue& element) const
{
    wxJSONValue object(wxJSONTYPE_OBJECT);
    EmitCommonJson(object, false);
    object["angle"] = static_cast<double>(angle);
    element[GetJsonName()] = std::move(object);
}

std::unique_ptr<CountEvent> CEAngleLowerBody::Clone() const
{
    auto copy = std::make_unique<CEAngleLowerBody>();
    *copy = *this;
    return copy;
}

bool CEAngleLowerBody::prv_OwnFieldsEqual(const CountEvent& rhs) const
{
    return angle == static_cast<const CEAngleLowerBody&>(rhs).angle;
}

void CEAngleLowerBody::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << *this;
}

void CEAngleLowerBody::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    in >> *this;
}

template <class Archive> void CEAngleLowerBody::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
        crv::motion::RefuseNewerVersion(version, 0, "CEAngleLowerBody");
    ar& angle;
    ar& boost::serialization::base_object<CountEvent>(*this);
}

template void CEAngleLowerBody::serialize(boost::archive::text_iarchive&, const unsigned int);
template void CEAngleLowerBody::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CEAngleLowerBody::serialize(crv::misc::PlainFieldsIn&, const unsigned int);
template void CEAngleLowerBody::serialize(crv::misc::PlainFieldsOut&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(CEAngleLowerBody)
