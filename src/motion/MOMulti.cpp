#include "motion/MOMulti.h"

#include "foundation/PlainFields.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include <GL/gl.h>
#include <wx/log.h>

#include <algorithm>

namespace {
// A new part of the kind, owned by the chain alone; empty for a chain or an unknown code.
std::unique_ptr<MotionObject> NewPart(int type)
{
    if (type == MotionObject::kBezier)
        return std::make_unique<MOBezier>();
    if (type == MotionObject::kRotate)
        return std::make_unique<MORotate>();
    return nullptr;
}
} // namespace

MOMulti::MOMulti()
    : MotionObject(kMulti)
{
}

MOMulti::~MOMulti() = default;

void MOMulti::Recalculate()
{
    for (auto& p : parts)
        p->Recalculate();
}

void MOMulti::Draw(int glMode, bool selected)
{
    glPushName(0);
    for (size_t i = 0; i < parts.size(); ++i) {
        glLoadName(static_cast<GLuint>(i));
        parts[i]->Draw(glMode, selected);
    }
    glPopName();
}

float MOMulti::GetAngleAt(float fraction) const
{
    if (parts.empty()) {
        wxLogError("MOMulti::GetAngleAt: no paths in the list");
        return 0.0f;
    }
    if (fraction == 0.0f)
        return parts.front()->GetAngleAt(0.0f);
    if (fraction == 1.0f)
        return parts.back()->GetAngleAt(1.0f);
    for (const auto& p : parts)
        if (p->GetPercentOfSet() >= fraction)
            return p->GetAngleAt(fraction);
    wxLogError("MOMulti::GetAngleAt: Could not find requested percent: %f", static_cast<double>(fraction));
    return 0.0f;
}

std::shared_ptr<MotionObject> MOMulti::Clone() const
{
    auto copy = std::make_shared<MOMulti>();
    *copy = *this;
    return copy;
}

float MOMulti::GetLength() const
{
    float total = 0.0f;
    for (const auto& p : parts)
        total += p->GetLength();
    return total;
}

std::shared_ptr<MotionObject> MOMulti::SplitAt(float /*fraction*/)
{
    return std::make_shared<MOMulti>();
}

VECTOR3& MOMulti::GetPointAt(VECTOR3& out, float fraction) const
{
    for (const auto& p : parts)
        if (p->GetPercentOfSet() >= fraction)
            return p->GetPointAt(out, fraction);
    wxLogError("MOMulti::GetPointAt: Could not find requested percent: %f", static_cast<double>(fraction));
    out = VECTOR3();
    return out;
}

void MOMulti::SaveThisMO(boost::archive::text_oarchive& ar, const unsigned int /*version*/) const
{
    const int code = kMulti;
    ar << code;
    SaveToArchive(ar);
}

void MOMulti::SaveToArchive(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

void MOMulti::LoadFromArchive(boost::archive::text_iarchive& ar)
{
    ar >> *this;
}

bool MOMulti::HasPlainRecord() const
{
    return std::all_of(
        parts.begin(), parts.end(), [](const auto& p) { return p->GetType() != kMulti && p->HasPlainRecord(); });
}

void MOMulti::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << static_cast<int>(parts.size());
    crv::misc::SaveTagged(out, parts);
    SavePlainBase(out);
}

void MOMulti::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    int n = 0;
    in >> n;
    if (n < 0)
        throw boost::archive::archive_exception(
            boost::archive::archive_exception::other_exception, "chain of paths with a negative number of parts");
    std::vector<std::unique_ptr<MotionObject>> read;
    crv::misc::LoadTagged(in, n, read, NewPart, "chain of paths with a part of an unknown type");
    LoadPlainBase(in);
    parts = std::move(read);
}

MOMulti& MOMulti::operator=(const MotionObject& other)
{
    if (const auto* o = dynamic_cast<const MOMulti*>(&other))
        *this = *o;
    return *this;
}

MOMulti& MOMulti::operator=(const MOMulti& other)
{
    if (this == &other)
        return *this;
    parts.clear();
    for (const auto& p : other.parts) {
        std::shared_ptr<MotionObject> copy = p->Clone();
        // Clones come as shared pointers; the chain owns its parts alone, so copy into an owned object.
        std::unique_ptr<MotionObject> owned = NewPart(p->GetType());
        if (!owned)
            owned = std::make_unique<MOMulti>();
        *owned = *copy;
        parts.push_back(std::move(owned));
    }
    MotionObject::operator=(other);
    return *this;
}

void MOMulti::AddPart(std::unique_ptr<MotionObject> part)
{
    if (part)
        parts.push_back(std::move(part));
}

template <class Archive> void MOMulti::save(Archive& ar, const unsigned int /*version*/) const
{
    std::vector<MotionObject*> raw;
    for (const auto& p : parts)
        raw.push_back(p.get());
    ar << raw;
    ar << boost::serialization::base_object<MotionObject>(*this);
}

template <class Archive> void MOMulti::load(Archive& ar, const unsigned int version)
{
    crv::motion::RefuseNewerVersion(version, 0, "MOMulti");
    std::vector<MotionObject*> raw;
    try {
        ar >> raw;
    } catch (...) {
        for (MotionObject* p : raw)
            delete p;
        throw;
    }
    parts.clear();
    for (MotionObject* p : raw)
        if (p)
            parts.emplace_back(p);
    ar >> boost::serialization::base_object<MotionObject>(*this);
}

template void MOMulti::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MOMulti::load(boost::archive::text_iarchive&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(MOMulti)
