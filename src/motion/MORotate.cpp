#include "motion/MORotate.h"

#include "foundation/Codes.h"
#include "foundation/MathMisc.h"
#include "foundation/PlainFields.h"
#include "foundation/VectorFunctions.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>

#include <GL/gl.h>

#include <cmath>

namespace {
float JsonNumber(const wxJSONValue& v)
{
    return v.IsDouble() ? static_cast<float>(v.AsDouble()) : static_cast<float>(v.AsInt());
}

// A JSON point [x, y] in tenths of a field unit; a missing one keeps the fallback.
VECTOR2 JsonPoint(const wxJSONValue& v, const VECTOR2& fallback)
{
    if (!v.IsArray() || v.Size() < 2)
        return fallback;
    return { JsonNumber(v[0]) / 10.0f, JsonNumber(v[1]) / 10.0f };
}

wxJSONValue ToJson(const VECTOR2& p)
{
    wxJSONValue a(wxJSONTYPE_ARRAY);
    a.Append(static_cast<double>(p.x * 10.0f));
    a.Append(static_cast<double>(p.y * 10.0f));
    return a;
}

float Distance(const VECTOR2& a, const VECTOR2& b)
{
    return VectorLength(b - a);
}
} // namespace

MORotate::MORotate()
    : MotionObject(kRotate)
{
}

void MORotate::Recalculate()
{
    points.clear();
    points.reserve(kSteps + 1);
    const VECTOR2 glide = center2 - center1;
    if (start == center1) {
        for (int i = 0; i <= kSteps; ++i)
            points.push_back(center1 + glide * (static_cast<float>(i) / kSteps));
    } else {
        const VECTOR2 radial = start - center1;
        const double r = VectorLength(radial);
        const double a0 = std::atan2(radial.y, radial.x);
        const double d = crv::misc::DegreesToRadians(angle) / kSteps;
        for (int j = 0; j <= kSteps; ++j) {
            const VECTOR2 c = center1 + glide * (static_cast<float>(j) / kSteps);
            points.emplace_back(
                static_cast<float>(c.x + r * std::cos(a0 + j * d)), static_cast<float>(c.y + r * std::sin(a0 + j * d)));
        }
        // Sample 0 is the start exactly, not its round trip through the angle.
        points.front() = start;
    }
    end = points.back();
    length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
}

void MORotate::ConvertJson(const wxJSONValue& path)
{
    start = JsonPoint(path["start"], start);
    end = JsonPoint(path["end"], end);
    center1 = JsonPoint(path["center1"], center1);
    center2 = JsonPoint(path["center2"], center2);
    if (path["angle"].IsNumber())
        angle = JsonNumber(path["angle"]);
    Recalculate();
}

void MORotate::Draw(int /*glMode*/, bool /*selected*/)
{
    glPushName(crv::code::PICK_BODY);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    glLineWidth(1.0f);
    glBegin(GL_LINE_STRIP);
    for (const auto& p : points)
        glVertex3f(p.x, p.y, 0.0f);
    glEnd();
    glPopName();
}

float MORotate::GetAngleAt(float fraction) const
{
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return 0.0f;
    // The chord that holds the fraction, among the n - 1 chords of the polyline.
    int m = static_cast<int>((n - 1) * fraction);
    m = std::max(0, std::min(m, n - 2));
    if (points[m] == points[m + 1])
        return 0.0f;
    return VectorAngle(points[m + 1] - points[m]) + 90.0f;
}

void MORotate::EmitJson(wxJSONValue& move) const
{
    wxJSONValue path(wxJSONTYPE_OBJECT);
    path["type"] = "rotate";
    path["start"] = ToJson(start);
    path["end"] = ToJson(end);
    path["center1"] = ToJson(center1);
    path["center2"] = ToJson(center2);
    path["angle"] = static_cast<double>(angle);
    move["path"] = path;
}

std::shared_ptr<MotionObject> MORotate::Clone() const
{
    auto copy = std::make_shared<MORotate>();
    *copy = *this;
    return copy;
}

std::shared_ptr<MotionObject> MORotate::SplitAt(float f)
{
    const VECTOR2 cf = center1 + (center2 - center1) * f;
    VECTOR3 q;
    GetPointAt(q, f);
    const VECTOR3 startPoint(start);

    auto first = std::make_shared<MORotate>();
    first->SetAngle(angle * f);
    first->SetCenters(VECTOR3(center1), VECTOR3(cf));
    first->SetStartPoint(startPoint);
    first->SetMovingCentre(true);
    VECTOR3 g;
    first->GetPointAt(g, 1.0f);
    first->SetEndPoint(q);
    first->SetStartPoint(startPoint);

    const VECTOR2 lastCentre = center2;
    angle = (1.0f - f) * angle;
    SetCenters(VECTOR3(cf), VECTOR3(lastCentre));
    start = VECTOR2(g);
    SetStartPoint(g);
    // Setting the start ties the second centre to the first; the rest still glides on to the old second centre.
    center2 = lastCentre;
    Recalculate();
    return first;
}

VECTOR3& MORotate::GetPointAt(VECTOR3& out, float fraction) const
{
    const int n = static_cast<int>(points.size());
    if (n == 0) {
        out = VECTOR3(start);
        return out;
    }
    // Spread the fraction over the n - 1 chords, so the end is reached at 1 and not before.
    const float scaled = (n - 1) * fraction;
    const int c = static_cast<int>(std::floor(scaled));
    if (c >= n - 1) {
        out = VECTOR3(points.back());
    } else if (c < 0) {
        out = VECTOR3(points.front());
    } else {
        const float local = scaled - c;
        out = VECTOR3(points[c] + (points[c + 1] - points[c]) * local);
    }
    return out;
}

void MORotate::SaveThisMO(boost::archive::text_oarchive& ar, const unsigned int /*version*/) const
{
    const int code = kRotate;
    ar << code;
    SaveToArchive(ar);
}

void MORotate::SetStartPoint(const VECTOR3& point)
{
    const VECTOR2 p(point);
    if (movingCentre) {
        if (VECTOR3(start) == VECTOR3(p.x, p.y, 0.0f))
            return;
        if (p == end) {
            end = start = center1 = p;
            Recalculate();
            return;
        }
        center1 += p - start;
        start = p;
    } else {
        start = p;
    }
    Recalculate();
    if (!movingCentre)
        center2 = center1;
}

void MORotate::SetEndPoint(const VECTOR3& point)
{
    const VECTOR3 current(end);
    if (VECTOR3(point.x, point.y, 0.0f) == current)
        return;
    center2 += VECTOR2(point) - end;
    Recalculate();
}

void MORotate::SaveToArchive(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

void MORotate::SavePlain(crv::misc::PlainFieldsOut& out) const
{
    out << center1 << start << end << center2 << movingCentre << length << angle;
    SavePlainBase(out);
}

void MORotate::LoadPlain(crv::misc::PlainFieldsIn& in)
{
    // Read into a new path: one whose record breaks off is dropped.
    in >> center1 >> start >> end >> center2 >> movingCentre >> length >> angle;
    LoadPlainBase(in);
    Recalculate();
}

void MORotate::LoadFromArchive(boost::archive::text_iarchive& ar)
{
    if (!crv::motion::IsOldLayout()) {
        ar >> *this;
        return;
    }
    // Older drills: no type code and no base record; three floats of no use any more.
    float unused = 0.0f;
    int s = 0, c = 0;
    float p = 0.0f;
    ar >> center1 >> start >> end >> center2;
    ar >> unused >> unused >> unused;
    ar >> movingCentre >> length >> angle;
    ar >> s >> c >> p;
    SetSubset(s);
    SetCounts(c);
    SetPercentOfSet(p);
    Recalculate();
}

MORotate& MORotate::operator=(const MotionObject& other)
{
    if (const auto* o = dynamic_cast<const MORotate*>(&other))
        *this = *o;
    return *this;
}

MORotate& MORotate::operator=(const MORotate& other)
{
    if (this == &other)
        return *this;
    center1 = other.center1;
    start = other.start;
    end = other.end;
    center2 = other.center2;
    movingCentre = other.movingCentre;
    length = other.length;
    angle = other.angle;
    colour = other.colour;
    MotionObject::operator=(other);
    Recalculate();
    return *this;
}

void MORotate::SetCenters(const VECTOR3& first, const VECTOR3& second)
{
    center1 = VECTOR2(first);
    center2 = VECTOR2(second);
    Recalculate();
}

template <class Archive> void MORotate::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << center1 << start << end << center2;
    // The record repeats three points; readers drop them.
    ar << end << start << center1;
    ar << movingCentre << length << angle;
    ar << boost::serialization::base_object<MotionObject>(*this);
}

template <class Archive> void MORotate::load(Archive& ar, const unsigned int version)
{
    crv::motion::RefuseNewerVersion(version, 0, "MORotate");
    VECTOR2 scratch;
    ar >> center1 >> start >> end >> center2;
    ar >> scratch >> scratch >> scratch;
    ar >> movingCentre >> length >> angle;
    ar >> boost::serialization::base_object<MotionObject>(*this);
    Recalculate();
}

template void MORotate::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MORotate::load(boost::archive::text_iarchive&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(MORotate)
