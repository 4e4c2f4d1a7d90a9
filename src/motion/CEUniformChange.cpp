#include "motion/CEUniformChange.h"

#include "foundation/PlainFields.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

#include <wx/strconv.h>

#include <algorithm>

CEUniformChange::CEUniformChange(const std::string& u, float d)
    : CountEvent(CE_UNIFORM_CHANGE, d, true)
    , uniform(u)
{
}

CEUniformChange& CEUniformChange::operator=(const CEUniformChange& rhs)
{
    if (this != &rhs) {
        uniform = rhs.uniform;
        CountEvent::operator=(rhs);
    }
    return *this;
}

CEUniformChange& CEUniformChange::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEUniformChange*>(&rhs))
        *this = *other;
    return *this;
}

bool CEUniformChange::operator==(const CEUniformChange& rhs) const
{
    return CountEvent::operator==(rhs);
}

void CEUniformChange::ConvertJson(const wxJSONValue& element)
{
    const wxJSONValue& object = prv_OwnObject(element);
    const wxJSONValue& u = object["uniform"];
    if (u.IsString()) {
        // The name in the program's own encoding; ASCII is the same bytes in every one of them (a NUL ends the
        // name there, so it takes the conversion too).
        const std::string& text = u.StringUtf8();
        if (std::all_of(
                text.begin(), text.end(), [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; }))
            uniform = text;
        else
            uniform = std::string(u.AsString().mb_str(wxConvLibc));
    }
    ConvertCommonJson(object);
}

void CEUniformChange::EmitJson(wxJSONValue& element) const
{
    wxJSONValue object(wxJSONTYPE_OBJECT);
    EmitCommonJson(object, false);
    object["uniform"] = wxString(uniform.c_str(), wxConvLibc);
    element[GetJsonName()] = std::move(object);
}

std::unique_ptr<CountEvent> CEUniformChange::Clone() const
{
    auto copy = std::make_unique<CEUniformChange>();
    *copy = *this;
    return copy;
}

bool CEUniformChange::prv_OwnFieldsEqual(const CountEvent& rhs) const
{
    return uniform == static_cast<const CEUniformChange&>(rhs).uniform;
}

void CEUniformChange::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << *this;
}

void CEUniformChange::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    in >> *this;
}

template <class Archive> void CEUniformChange::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
        crv::motion::RefuseNewerVersion(version, 0, "CEUniformChange");
    ar& uniform;
    ar& boost::serialization::base_object<CountEvent>(*this);
}

template void CEUniformChange::serialize(boost::archive::text_iarchive&, const unsigned int);
template void CEUniformChange::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CEUniformChange::serialize(crv::misc::PlainFieldsIn&, const unsigned int);
template void CEUniformChange::serialize(crv::misc::PlainFieldsOut&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(CEUniformChange)
