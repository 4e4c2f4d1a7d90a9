#include "motion/CountEvent.h"

#include "foundation/PlainFields.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/log.h>

#include <array>
#include <typeinfo>
#include <utility>

namespace {
const std::array<std::pair<const char*, int>, 8> kTypeNames = { {
    { "angleUpperBody", CE_ANGLE_UPPER_BODY },
    { "angleLowerBody", CE_ANGLE_LOWER_BODY },
    { "equipmentChange", CE_EQUIPMENT_CHANGE },
    { "animationEvent", CE_ANIMATION },
    { "equipmentPose", CE_INSTRUMENT_POSE },
    { "marchingTechnique", CE_MARCHING_TECHNIQUE },
    { "uniformChange", CE_UNIFORM_CHANGE },
    { "equipmentTexture", CE_EQUIPMENT_TEXTURE },
} };
} // namespace

CountEvent::CountEvent(int type, float d, bool p)
    : _type(type)
    , delay(d)
    , propagate(p)
{
}

CountEvent& CountEvent::operator=(const CountEvent& rhs)
{
    if (_type != rhs._type)
        wxLogWarning("CountEvent::operator=: assertion \"_type == rhs._type\" failed (%d, %d)", _type, rhs._type);
    if (this != &rhs) {
        delay = rhs.delay;
        propagate = rhs.propagate;
    }
    return *this;
}

bool CountEvent::operator==(const CountEvent& rhs) const
{
    if (delay != rhs.delay || _type != rhs._type || propagate != rhs.propagate)
        return false;
    return typeid(*this) == typeid(rhs) && prv_OwnFieldsEqual(rhs);
}

void CountEvent::ConvertCommonJson(const wxJSONValue& object)
{
    // Each name looked up once: a member that is there, even as null, is never the shared null value.
    const wxJSONValue& p = object["propagate"];
    if (&p != &wxJSONValue::Null())
        propagate = p.AsBool();
    const wxJSONValue& d = object["delay"];
    if (&d != &wxJSONValue::Null())
        delay = d.IsDouble() ? static_cast<float>(d.AsDouble()) : static_cast<float>(d.AsInt());
}

void CountEvent::EmitCommonJson(wxJSONValue& object, bool writePropagate) const
{
    if (writePropagate || !propagate)
        object["propagate"] = propagate;
    if (delay != 0.0f)
        object["delay"] = static_cast<double>(delay);
}

int CountEvent::GetCountEventType(const wxString& typeName)
{
    for (const auto& [name, code] : kTypeNames)
        if (typeName == name)
            return code;
    wxLogError("type Defaulted in GetCountEventType(wxString type=%s) ", typeName);
    return 0;
}

wxString CountEvent::GetTypeNameOf(int type)
{
    for (const auto& [name, code] : kTypeNames)
        if (code == type)
            return name;
    return wxString();
}

const char* CountEvent::GetJsonName() const
{
    for (const auto& [name, code] : kTypeNames)
        if (code == _type)
            return name;
    return "";
}

const wxJSONValue& CountEvent::prv_OwnObject(const wxJSONValue& element) const
{
    static const wxJSONValue empty(wxJSONTYPE_OBJECT);
    const wxJSONValue& member = element[GetJsonName()];
    return member.IsObject() ? member : empty;
}

template <class Archive> void CountEvent::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
        crv::motion::RefuseNewerVersion(version, 2, "CountEvent");
    // The kind decides the type code: a record that names another keeps the kind's, so lookups by type stay true.
    int stored = _type;
    ar& stored;
    if (stored != _type)
        wxLogWarning("CountEvent::serialize: record of type %d read into an event of type %d", stored, _type);
    if (version >= 1)
        ar& delay;
    if (version >= 2)
        ar& propagate;
}

template void CountEvent::serialize(boost::archive::text_iarchive&, const unsigned int);
template void CountEvent::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CountEvent::serialize(crv::misc::PlainFieldsIn&, const unsigned int);
template void CountEvent::serialize(crv::misc::PlainFieldsOut&, const unsigned int);
