#include "motion/CEEquipmentChange.h"

#include "foundation/PlainFields.h"
#include "motion/EquipmentPort.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

CEEquipmentChange::CEEquipmentChange(int id, float d)
    : CountEvent(CE_EQUIPMENT_CHANGE, d, true)
    , equipment(id)
{
}

CEEquipmentChange& CEEquipmentChange::operator=(const CEEquipmentChange& rhs)
{
    if (this != &rhs) {
        equipment = rhs.equipment;
        CountEvent::operator=(rhs);
    }
    return *this;
}

CEEquipmentChange& CEEquipmentChange::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEEquipmentChange*>(&rhs))
        *this = *other;
    return *this;
}

void CEEquipmentChange::ConvertJson(const wxJSONValue& element)
{
    const wxJSONValue& object = prv_OwnObject(element);
    const wxJSONValue& name = object["equipment"];
    if (name.IsString())
        equipment = crv::ports::Equipment().GetEquipmentId(name.AsString());
    ConvertCommonJson(object);
}

void CEEquipmentChange::EmitJson(wxJSONValue& element) const
{
    wxJSONValue object(wxJSONTYPE_OBJECT);
    EmitCommonJson(object, false);
    object["equipment"] = crv::ports::Equipment().GetEquipmentName(equipment);
    element[GetJsonName()] = std::move(object);
}

std::unique_ptr<CountEvent> CEEquipmentChange::Clone() const
{
    auto copy = std::make_unique<CEEquipmentChange>();
    *copy = *this;
    return copy;
}

bool CEEquipmentChange::prv_OwnFieldsEqual(const CountEvent& rhs) const
{
    return equipment == static_cast<const CEEquipmentChange&>(rhs).equipment;
}

void CEEquipmentChange::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << *this;
}

void CEEquipmentChange::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    in >> *this;
}

template <class Archive> void CEEquipmentChange::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
        crv::motion::RefuseNewerVersion(version, 0, "CEEquipmentChange");
    ar& equipment;
    ar& boost::serialization::base_object<CountEvent>(*this);
}

template void CEEquipmentChange::serialize(boost::archive::text_iarchive&, const unsigned int);
template void CEEquipmentChange::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CEEquipmentChange::serialize(crv::misc::PlainFieldsIn&, const unsigned int);
template void CEEquipmentChange::serialize(crv::misc::PlainFieldsOut&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(CEEquipmentChange)
