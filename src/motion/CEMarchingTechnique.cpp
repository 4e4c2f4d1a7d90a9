#include "motion/CEMarchingTechnique.h"

#include "foundation/PlainFields.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

#include <array>
#include <utility>

namespace {
const std::array<std::pair<const char*, MarchingStyle>, 3> kStyles = { {
    { "straightLeg", MarchingStyle::straightLeg },
    { "crab", MarchingStyle::crab },
    { "bicycle", MarchingStyle::bicycle },
} };
} // namespace

CEMarchingTechnique::CEMarchingTechnique(MarchingStyle s)
    : CountEvent(CE_MARCHING_TECHNIQUE, 0.0f, true)
    , style(s)
{
}

CEMarchingTechnique& CEMarchingTechnique::operator=(const CEMarchingTechnique& rhs)
{
    if (this != &rhs) {
        style = rhs.style;
        CountEvent::operator=(rhs);
    }
    return *this;
}

CEMarchingTechnique& CEMarchingTechnique::operator=(const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const CEMarchingTechnique*>(&rhs))
        *this = *other;
    return *this;
}

void CEMarchingTechnique::ConvertJson(const wxJSONValue& element)
{
    const wxJSONValue& object = prv_OwnObject(element);
    const wxJSONValue& s = object["style"];
    if (s.IsString()) {
        for (const auto& [text, code] : kStyles)
            if (s.StringUtf8() == text) {
                style = code;
                break;
            }
    }
    ConvertCommonJson(object);
}

void CEMarchingTechnique::EmitJson(wxJSONValue& element) const
{
    wxJSONValue object(wxJSONTYPE_OBJECT);
    EmitCommonJson(object, false);
    object["style"] = GetStyleString();
    element[GetJsonName()] = std::move(object);
}

std::unique_ptr<CountEvent> CEMarchingTechnique::Clone() const
{
    auto copy = std::make_unique<CEMarchingTechnique>();
    *copy = *this;
    return copy;
}

wxString CEMarchingTechnique::GetStyleString() const
{
    for (const auto& [text, code] : kStyles)
        if (code == style)
            return text;
    return wxString();
}

bool CEMarchingTechnique::prv_OwnFieldsEqual(const CountEvent& rhs) const
{
    return style == static_cast<const CEMarchingTechnique&>(rhs).style;
}

void CEMarchingTechnique::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << *this;
}

void CEMarchingTechnique::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    in >> *this;
}

template <class Archive> void CEMarchingTechnique::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
        crv::motion::RefuseNewerVersion(version, 0, "CEMarchingTechnique");
    int code = static_cast<int>(style);
    ar& code;
    style = static_cast<MarchingStyle>(code);
    ar& boost::serialization::base_object<CountEvent>(*this);
}

template void CEMarchingTechnique::serialize(boost::archive::text_iarchive&, const unsigned int);
template void CEMarchingTechnique::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CEMarchingTechnique::serialize(crv::misc::PlainFieldsIn&, const unsigned int);
template void CEMarchingTechnique::serialize(crv::misc::PlainFieldsOut&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(CEMarchingTechnique)
