#include "motion/CEEquipmentTexture.h"

#include "foundation/ArchiveTypes.h"
#include "foundation/PlainFields.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

CEEquipmentTexture::CEEquipmentTexture(const wxString& n, int type, float d)
    : CountEvent(CE_EQUIPMENT_TEXTURE, d, true)
    , name(n)
    , eqType(type)
{
}

CEEquipmentTexture& CEEquipmentTexture::operator=(const CEEquipmentTexture& rhs)
{
    if (this != &rhs) {
        name = rhs.name;
        eqType = rhs.eqType;
        CountEvent::operator=(rhs);
    }
    return *this;
}

CEEquipmentTexture& CEEquipmentTexture::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEEquipmentTexture*>(&rhs))
        *this = *other;
    return *this;
}

void CEEquipmentTexture::ConvertJson(const wxJSONValue& element)
{
    const wxJSONValue& object = prv_OwnObject(element);
    // An unknown or missing type text keeps the type the event had.
    const wxJSONValue& type = object["eqType"];
    if (type.IsString()) {
        const int code = StringToEqType(std::string_view(type.StringUtf8()));
        if (code >= 0)
            eqType = code;
    }
    const wxJSONValue& n = object["name"];
    if (n.IsString())
        name = n.AsString();
    ConvertCommonJson(object);
}

void CEEquipmentTexture::EmitJson(wxJSONValue& element) const
{
    wxJSONValue object(wxJSONTYPE_OBJECT);
    EmitCommonJson(object, false);
    object["eqType"] = EqTypeToString();
    object["name"] = name;
    element[GetJsonName()] = std::move(object);
}

std::unique_ptr<CountEvent> CEEquipmentTexture::Clone() const
{
    auto copy = std::make_unique<CEEquipmentTexture>();
    *copy = *this;
    return copy;
}

wxString CEEquipmentTexture::EqTypeToString() const
{
    return eqType == EQ_TEXTURE_DRUMSET ? "drumset" : "flag";
}

int CEEquipmentTexture::StringToEqType(const wxString& text)
{
    return StringToEqType(std::string_view(text.utf8_string()));
}

int CEEquipmentTexture::StringToEqType(std::string_view text)
{
    if (text == "flag")
        return EQ_TEXTURE_FLAG;
    if (text == "drumset")
        return EQ_TEXTURE_DRUMSET;
    return -1;
}

bool CEEquipmentTexture::prv_OwnFieldsEqual(const CountEvent& rhs) const
{
    const auto& other = static_cast<const CEEquipmentTexture&>(rhs);
    return name == other.name && eqType == other.eqType;
}

void CEEquipmentTexture::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << *this;
}

void CEEquipmentTexture::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    in >> *this;
}

template <class Archive> void CEEquipmentTexture::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
        crv::motion::RefuseNewerVersion(version, 0, "CEEquipmentTexture");
    ar& name;
    ar& eqType;
    ar& boost::serialization::base_object<CountEvent>(*this);
}

template void CEEquipmentTexture::serialize(boost::archive::text_iarchive&, const unsigned int);
template void CEEquipmentTexture::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CEEquipmentTexture::serialize(crv::misc::PlainFieldsIn&, const unsigned int);
template void CEEquipmentTexture::serialize(crv::misc::PlainFieldsOut&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(CEEquipmentTexture)
