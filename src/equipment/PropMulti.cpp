#include "equipment/PropMulti.h"

#include "foundation/ArchiveRecordCheck.h"
#include "foundation/OwnedPointerClaims.h"
#include "platform/json/wxJSONValue.h"

#include <algorithm>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/vector.hpp>

BOOST_CLASS_EXPORT_IMPLEMENT(PropMulti)

PropMulti::PropMulti(const PropMulti& other)
    : PropBase(other)
{
    *this = other;
}

PropMulti& PropMulti::operator=(const PropMulti& other)
{
    if (this == &other)
        return *this;
    Clear();
    for (const auto& child : other._children)
        _children.push_back(std::make_unique<Prop>(*child));
    return *this;
}

void PropMulti::ConvertJson(const wxJSONValue& props)
{
    for (int i = 0; i < props.Size(); ++i) {
        auto prop = std::make_unique<Prop>();
        prop->ConvertJson(props[i]);
        _children.push_back(std::move(prop));
    }
}

void PropMulti::DrawDC(wxDC& dc, bool noHighlight, bool selected, float carrierAngle, const VECTOR3& carrierCentre)
{
    for (auto& child : _children)
        child->DrawDC(dc, noHighlight, selected, carrierAngle, carrierCentre);
}

void PropMulti::DrawGL(int renderMode, bool highlighted, const VECTOR3& highlightColour, float lineWidth)
{
    for (auto& child : _children)
        child->DrawGL(renderMode, highlighted, highlightColour, lineWidth);
}

void PropMulti::EmitJson(wxJSONValue& performer) const
{
    wxJSONValue& props = performer["props"];
    for (const auto& child : _children)
        props.Append(child->ToJson());
}

float PropMulti::GetStandHeightAt(const VECTOR3& point, const VECTOR3& carrierOrigin, float carrierAngle) const
{
    float best = 0.0f;
    for (const auto& child : _children)
        best = std::max(best, child->GetStandHeightAt(point, carrierOrigin, carrierAngle));
    return best;
}

bool PropMulti::IsStandable() const
{
    return !_children.empty() && _children.front()->IsStandable();
}

void PropMulti::SetStandable(bool standable)
{
    for (auto& child : _children)
        child->SetStandable(standable);
}

void PropMulti::AddProp(std::unique_ptr<Prop> prop, float angle, const VECTOR3& position)
{
    if (!prop)
        return;
    prop->SetAngle(angle);
    prop->SetPosition(position);
    _children.push_back(std::move(prop));
}

void PropMulti::RemoveProp(unsigned index)
{
    if (index < _children.size())
        _children.erase(_children.begin() + index);
}

Prop* PropMulti::GetProp(unsigned index) const
{
    return index < _children.size() ? _children[index].get() : nullptr;
}

template <class Archive> void PropMulti::save(Archive& ar, const unsigned int /*version*/) const
{
    // Boost's form of a list of base pointers: each child travels under its class key "Prop".
    std::vector<PropBase*> children;
    for (const auto& child : _children)
        children.push_back(child.get());
    ar& children;
    ar& boost::serialization::base_object<PropBase>(*this);
}

namespace {

// One part of the list as the file holds it; throws when the file names anything but a new single prop.
template <class Archive> std::unique_ptr<Prop> LoadPart(Archive& ar, const std::vector<std::unique_ptr<Prop>>& earlier)
{
    PropBase* read = nullptr;
    ar >> read;
    // This program writes single props only, each once. A file can name anything else in the list: this prop
    // itself, one that encloses it, or a part twice or of another prop. What the library did not make for this
    // part is another's and stays so; what it made is freed with the refused file.
    std::unique_ptr<PropBase> made(crv::misc::ArchiveRecordCheck::MadeForLastPointer(read) ? read : nullptr);
    const auto twice = [&](const std::unique_ptr<Prop>& part) { return part.get() == read; };
    if (!made || !dynamic_cast<Prop*>(read) || std::any_of(earlier.begin(), earlier.end(), twice)
        || !crv::misc::OwnedPointerClaims::Claim(read))
        throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
            "a combined prop holds a part that is not a single prop of its own");
    return std::unique_ptr<Prop>(static_cast<Prop*>(made.release()));
}

// The parts as the library writes a std::vector<PropBase*>: a record read in place (its class's tracking and
// version the first time), the count, the item version, then each part behind its pointer. Read here a part at a
// time, each owned as soon as it is read, so that a file refused at a later part leaves none behind.
struct PartsRecord {
    std::vector<std::unique_ptr<Prop>> parts;

    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        boost::serialization::collection_size_type count;
        ar >> count;
        if (boost::serialization::library_version_type(3) < ar.get_library_version()) {
            boost::serialization::item_version_type itemVersion;
            ar >> itemVersion;
        }
        for (std::size_t i = 0; i < count; ++i)
            parts.push_back(LoadPart(ar, parts));
    }
};

} // namespace

template <class Archive> void PropMulti::load(Archive& ar, const unsigned int /*version*/)
{
    PartsRecord record;
    ar >> record;
    _children = std::move(record.parts);
    ar& boost::serialization::base_object<PropBase>(*this);
}

template void PropMulti::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void PropMulti::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
