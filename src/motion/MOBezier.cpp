#include "motion/MOBezier.h"

#include "foundation/BezierRenderer.h"
#include "foundation/PlainFields.h"
#include "model/FieldPort.h"
#include "motion/MotionArchive.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

#include <GL/gl.h>
#include <wx/log.h>

#include <typeinfo>

namespace {
const BezierRenderer& Renderer()
{
    static BezierRenderer own;
    const BezierRenderer* shared = crv::ports::Field().GetBezierRenderer();
    return shared ? *shared : own;
}
} // namespace

MOBezier::MOBezier()
    : MotionObject(kBezier)
    , ownCurve(true)
    , bezier(&ownCurve)
{
}

MOBezier::MOBezier(std::shared_ptr<Bezier> curve)
    : MotionObject(kBezier)
    , sharedCurve(std::move(curve))
    , bezier(sharedCurve.get())
{
}

MOBezier::MOBezier(const MOBezier& other)
    : MotionObject(other)
    , std::enable_shared_from_this<MOBezier>()
{
    if (other.bezier) {
        ownCurve = *other.bezier;
        bezier = &ownCurve;
    }
}

std::shared_ptr<Bezier> MOBezier::GetBezier() const
{
    if (!bezier)
        return nullptr;
    if (sharedCurve)
        return sharedCurve;
    if (auto self = weak_from_this().lock())
        return std::shared_ptr<Bezier>(std::move(self), bezier);
    sharedCurve = std::make_shared<Bezier>(std::move(ownCurve));
    ownCurve = Bezier();
    bezier = sharedCurve.get();
    return sharedCurve;
}

void MOBezier::prv_UseOwnCurve()
{
    if (bezier == &ownCurve)
        return;
    if (ownCurve.GetNumberOfNodes() == 0)
        ownCurve = Bezier(true);
    sharedCurve.reset();
    bezier = &ownCurve;
}

bool MOBezier::prv_CurveHeldElsewhere() const
{
    if (sharedCurve)
        return sharedCurve.use_count() != 1;
    return weak_from_this().use_count() > 1;
}

void MOBezier::Recalculate()
{
    if (bezier)
        bezier->Recalculate();
}

void MOBezier::ConvertJson(const wxJSONValue& path)
{
    if (bezier)
        bezier->ConvertJson(path);
}

void MOBezier::Draw(int glMode, bool selected)
{
    if (!bezier)
        return;
    glPushName(0);
    if (selected)
        Renderer().DrawNodes(*bezier, glMode, true);
    Renderer().DrawControlPoints(*bezier, selected, glMode);
    glPopName();
}

float MOBezier::GetAngleAt(float fraction) const
{
    return bezier ? bezier->GetAngleAt(fraction) : 0.0f;
}

void MOBezier::EmitJson(wxJSONValue& move) const
{
    if (bezier)
        bezier->EmitJson(move);
}

std::shared_ptr<MotionObject> MOBezier::Clone() const
{
    auto copy = MOBezier::Make();
    *copy = *this;
    return copy;
}

float MOBezier::GetLength() const
{
    return bezier ? bezier->GetLength() : 0.0f;
}

std::shared_ptr<MotionObject> MOBezier::SplitAt(float fraction)
{
    if (!bezier)
        return MOBezier::Make();
    if (fraction >= 1.0f) {
        // The curve would hand over everything and be left without nodes; keep it as a point at the end instead.
        auto whole = MOBezier::Make();
        whole->ownCurve = *bezier;
        const VECTOR3 end = bezier->GetPointAt(1.0f);
        bezier->SetNodes(std::vector<VECTOR3> { end, end });
        return whole;
    }
    return MOBezier::Make(bezier->SplitAt(fraction));
}

VECTOR3& MOBezier::GetPointAt(VECTOR3& out, float fraction) const
{
    out = bezier ? bezier->GetPointAt(fraction) : VECTOR3();
    return out;
}

void MOBezier::MovePickedPoint(int nameCount, const int* names, const VECTOR3& point, bool recalculate)
{
    if (bezier)
        bezier->MoveHandle(nameCount, names, point, recalculate);
}

void MOBezier::HandlePick(int nameCount, const int* names, const VECTOR3& point)
{
    if (bezier)
        bezier->HandlePick(nameCount, names, point);
}

void MOBezier::SaveThisMO(boost::archive::text_oarchive& ar, const unsigned int /*version*/) const
{
    const int code = kBezier;
    ar << code;
    SaveToArchive(ar);
}

void MOBezier::SetColour(const VECTOR4& colour)
{
    if (bezier)
        bezier->SetColour(colour);
}

void MOBezier::SetStartPoint(const VECTOR3& point)
{
    if (!bezier)
        return;
    const int names[2] = { Bezier::kPickNode, 0 };
    bezier->MoveHandle(2, names, point, true);
}

void MOBezier::SetEndPoint(const VECTOR3& point)
{
    if (!bezier)
        return;
    const int names[2] = { Bezier::kPickNode, bezier->GetNumberOfNodes() - 1 };
    bezier->MoveHandle(2, names, point, true);
}

void MOBezier::SaveToArchive(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

void MOBezier::LoadFromArchive(boost::archive::text_iarchive& ar)
{
    if (!crv::motion::IsOldLayout()) {
        ar >> *this;
        return;
    }
    // Older drills: the curve as a plain record, then subset, counts and percent; no type code, no base record.
    if (!bezier)
        prv_UseOwnCurve();
    bezier->LoadFromArchive(ar);
    int s = 0, c = 0;
    float p = 0.0f;
    ar >> s >> c >> p;
    SetSubset(s);
    SetCounts(c);
    SetPercentOfSet(p);
}

void MOBezier::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    // A path without a curve reads back with a new two-node one, as its full record does.
    if (bezier)
        bezier->save(out, 0);
    else
        Bezier(true).save(out, 0);
    SavePlainBase(out);
}

void MOBezier::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    // The curve's load reads all of it before it changes anything.
    ownCurve.load(in, 0);
    sharedCurve.reset();
    bezier = &ownCurve;
    LoadPlainBase(in);
}

MOBezier& MOBezier::operator=(const MotionObject& other)
{
    try {
        *this = dynamic_cast<const MOBezier&>(other);
    } catch (const std::bad_cast& e) {
        wxLogError("MotionObject::operator= - bad_cast: %s", e.what());
    }
    return *this;
}

MOBezier& MOBezier::operator=(const MOBezier& other)
{
    if (this == &other)
        return *this;
    if (!bezier)
        prv_UseOwnCurve();
    if (other.bezier)
        *bezier = *other.bezier;
    MotionObject::operator=(other);
    return *this;
}

void MOBezier::SetBezier(std::shared_ptr<Bezier> curve)
{
    if (!curve) {
        wxLogError("MOBezier::SetBezier New path is NULL");
        return;
    }
    sharedCurve = std::move(curve);
    bezier = sharedCurve.get();
}

bool MOBezier::IsPlainStraight() const
{
    using crv::motion::SameBits;
    if (!bezier || GetSubset() != 0 || IsSubhold() || !SameBits(GetCountFactor(), 1.0f))
        return false;
    const Bezier& b = *bezier;
    if (typeid(*this) != typeid(MOBezier) || b.GetNumberOfNodes() != 2 || b.GetNumberOfSegments() != 1
        || b.GetSegmentType(0) != Bezier::kSegmentLine || b.GetNode(0)->IsSmooth() || b.GetNode(1)->IsSmooth())
        return false;
    if (b.GetState() != Bezier::kStateNormal || b.GetCurrentSegment() != 0 || !b.GetAutoControlPoints()
        || !SameBits(b.GetLineWidth(), 1.0f))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!SameBits(b.GetColour()[i], 1.0f))
            return false;
    // A line keeps the control points a curve left it; only the untouched ones are implied.
    for (int j = 0; j < 2; ++j) {
        const VECTOR3& c = *b.GetSegment(0)->GetControlPoint(j);
        if (!SameBits(c.x, 0.0f) || !SameBits(c.y, 0.0f) || !SameBits(c.z, 0.0f))
            return false;
    }
    return true;
}

std::shared_ptr<MOBezier> MOBezier::MakeStraight(const VECTOR3& start, const VECTOR3& end, int counts, float percent)
{
    auto path = MOBezier::Make();
    path->ownCurve.SetNodes({ start, end });
    path->SetCounts(counts);
    path->SetPercentOfSet(percent);
    return path;
}

bool MOBezier::BecomeStraight(const VECTOR3& start, const VECTOR3& end, int counts, float percent)
{
    if (!IsPlainStraight() || prv_CurveHeldElsewhere())
        return false;
    bezier->GetNode(0)->SetPosition(start);
    bezier->GetNode(1)->SetPosition(end);
    bezier->Recalculate();
    SetCounts(counts);
    SetPercentOfSet(percent);
    return true;
}

template <class Archive> void MOBezier::save(Archive& ar, const unsigned int /*version*/) const
{
    // The record of a held curve, whichever of the two it is; only read through here, so it owns nothing.
    const std::shared_ptr<Bezier> curve(std::shared_ptr<Bezier>(), bezier);
    ar << curve;
    ar << boost::serialization::base_object<MotionObject>(*this);
}

template <class Archive> void MOBezier::load(Archive& ar, const unsigned int version)
{
    crv::motion::RefuseNewerVersion(version, 1, "MOBezier");
    if (version >= 1) {
        std::shared_ptr<Bezier> read;
        ar >> read;
        // The curve read is the path's own from now on.
        ownCurve = read ? std::move(*read) : Bezier(true);
        sharedCurve.reset();
        bezier = &ownCurve;
    } else {
        if (!bezier)
            prv_UseOwnCurve();
        ar >> *bezier;
    }
    ar >> boost::serialization::base_object<MotionObject>(*this);
}

template void MOBezier::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MOBezier::load(boost::archive::text_iarchive&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(MOBezier)
