#include "motion/CEAngleUpperBody.h"

#include "foundation/PlainFields.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

#include <array>
#include <utility>

namespace {
const std::array<std::pair<const char*, FacingType>, 5> kFacings = { {
    { "none", FacingType::none },
    { "faceDot", FacingType::faceDot },
    { "faceDotReverse", FacingType::faceDotReverse },
    { "side1", FacingType::side1 },
    { "side2", FacingType::side2 },
} };
} // namespace

CEAngleUpperBody::CEAngleUpperBody(float a, FacingType f, float d)
    : CountEvent(CE_ANGLE_UPPER_BODY, d, true)
    , facingType(f)
    , angle(a)
{
}

CEAngleUpperBody& CEAngleUpperBody::operator=(const CEAngleUpperBody& rhs)
{
    if (this != &rhs) {
        facingType = rhs.facingType;
        angle = rhs.angle;
        CountEvent::operator=(rhs);
    }
    return *this;
}

CEAngleUpperBody& CEAngleUpperBody::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEAngleUpperBody*>(&rhs))
        *this = *other;
    return *this;
}

void CEAngleUpperBody::ConvertJson(const wxJSONValue& element)
{
    const wxJSONValue& object = prv_OwnObject(element);
    const wxJSONValue& facing = object["facingType"];
    if (facing.IsString()) {
        for (const auto& [text, code] : kFacings)
            if (facing.StringUtf8() == text) {
                facingType = code;
                break;
            }
    }
    // A missing angle keeps the value the event had.
    const wxJSONValue& a = object["angle"];
    if (a.IsNumber())
        angle = a.IsDouble() ? static_cast<float>(a.AsDouble()) : static_cast<float>(a.AsInt());
    ConvertCommonJson(object);
}

void CEAngleUpperBody::EmitJson(wxJSONValue& element) const
{
    wxJSONValue object(wxJSONTYPE_OBJECT);
    EmitCommonJson(object, false);
    object["facingType"] = GetFacingTypeString();
    object["angle"] = static_cast<double>(angle);
    element[GetJsonName()] = std::move(object);
}

std::unique_ptr<CountEvent> CEAngleUpperBody::Clone() const
{
    auto copy = std::make_unique<CEAngleUpperBody>();
    *copy = *this;
    return copy;
}

wxString CEAngleUpperBody::GetFacingTypeString() const
{
    for (const auto& [text, code] : kFacings)
        if (code == facingType)
            return text;
    return wxString();
}

bool CEAngleUpperBody::prv_OwnFieldsEqual(const CountEvent& rhs) const
{
    const auto& other = static_cast<const CEAngleUpperBody&>(rhs);
    return facingType == other.facingType && angle == other.angle;
}

void CEAngleUpperBody::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << *this;
}

void CEAngleUpperBody::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    in >> *this;
}

template <class Archive> void CEAngleUpperBody::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
        crv::motion::RefuseNewerVersion(version, 0, "CEAngleUpperBody");
    int facing = static_cast<int>(facingType);
    ar& facing;
    facingType = static_cast<FacingType>(facing);
    ar& angle;
    ar& boost::serialization::base_object<CountEvent>(*this);
}

template void CEAngleUpperBody::serialize(boost::archive::text_iarchive&, const unsigned int);
template void CEAngleUpperBody::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CEAngleUpperBody::serialize(crv::misc::PlainFieldsIn&, const unsigned int);
template void CEAngleUpperBody::serialize(crv::misc::PlainFieldsOut&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(CEAngleUpperBody)
