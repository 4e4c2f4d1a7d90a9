#include "model/ModelJson.h"

#include "platform/json/wxJSONValue.h"

#include <cmath>
#include <limits>

namespace crv::misc {

wxJSONValue FieldPointToJson(const VECTOR3& point)
{
    wxJSONValue a(wxJSONTYPE_ARRAY);
    a.Append(static_cast<double>(point.x) * 10.0);
    a.Append(static_cast<double>(point.y) * 10.0);
    return a;
}

wxJSONValue VectorToJson(const VECTOR2& v)
{
    wxJSONValue a(wxJSONTYPE_ARRAY);
    a.Append(static_cast<double>(v.x));
    a.Append(static_cast<double>(v.y));
    return a;
}

namespace {
bool ReadPair(const wxJSONValue& value, double& x, double& y)
{
    if (!value.IsArray() || value.Size() < 2 || !value[0].IsNumber() || !value[1].IsNumber())
        return false;
    x = value[0].AsDouble();
    y = value[1].AsDouble();
    return std::isfinite(x) && std::isfinite(y);
}
} // namespace

bool FieldPointFromJson(const wxJSONValue& value, VECTOR3& out)
{
    double x = 0, y = 0;
    if (!ReadPair(value, x, y))
        return false;
    out = VECTOR3(static_cast<float>(x / 10.0), static_cast<float>(y / 10.0), 0.0f);
    return true;
}

bool VectorFromJson(const wxJSONValue& value, VECTOR2& out)
{
    double x = 0, y = 0;
    if (!ReadPair(value, x, y))
        return false;
    out = VECTOR2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

double JsonNumber(const wxJSONValue& object, const char* key, double fallback)
{
    if (!object.IsObject())
        return fallback;
    const wxJSONValue& v = object[key];
    if (!v.IsNumber())
        return fallback;
    const double d = v.AsDouble();
    return std::isfinite(d) ? d : fallback;
}

int JsonInt(const wxJSONValue& object, const char* key, int fallback)
{
    const double d = JsonNumber(object, key, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(d);
}

bool JsonBool(const wxJSONValue& object, const char* key, bool fallback)
{
    if (!object.IsObject())
        return fallback;
    const wxJSONValue& v = object[key];
    return v.IsBool() ? v.AsBool() : fallback;
}

wxString JsonText(const wxJSONValue& object, const char* key, const wxString& fallback)
{
    if (!object.IsObject())
        return fallback;
    const wxJSONValue& v = object[key];
    return v.IsString() ? v.AsString() : fallback;
}

} // namespace crv::misc
