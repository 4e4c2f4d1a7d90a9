#include "platform/json/wxJSONValue.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Reads a whole string as a number; false when it is not one.
bool prv_ParseNumber(const wxString& text, double& out)
{
    const std::string s = text.Strip(wxString::both).ToStdString(wxConvUTF8);
    if (s.empty()) {
        return false;
    }
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (*first == '+') {
        ++first;
    }
    const auto res = std::from_chars(first, last, out);
    return res.ec == std::errc() && res.ptr == last;
}

} // namespace

wxJSONValue::wxJSONValue(float v)
    : m_type(wxJSONTYPE_DOUBLE)
    , m_double(v)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, v);
    double shortest = 0.0;
    if (written.ec == std::errc() && std::from_chars(text, written.ptr, shortest).ec == std::errc()) {
        m_double = shortest;
    }
}

wxJSONValue::wxJSONValue(wxJSONType type)
{
    prv_MakeType(type);
}

void wxJSONValue::prv_SetUnsigned(unsigned long long v)
{
    if (v <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        m_type = wxJSONTYPE_INT;
        m_int = static_cast<long long>(v);
    } else {
        m_type = wxJSONTYPE_UINT;
        m_uint = v;
    }
}

void wxJSONValue::prv_MakeType(wxJSONType type)
{
    *this = wxJSONValue();
    m_type = type;
}

const wxJSONValue& wxJSONValue::Null()
{
    static const wxJSONValue null;
    return null;
}

bool wxJSONValue::IsInt() const
{
    return m_type == wxJSONTYPE_INT && m_int >= std::numeric_limits<int>::min()
        && m_int <= std::numeric_limits<int>::max();
}

bool wxJSONValue::IsUInt() const
{
    return (m_type == wxJSONTYPE_INT && m_int >= 0 && m_int <= std::numeric_limits<unsigned>::max())
        || (m_type == wxJSONTYPE_UINT && m_uint <= std::numeric_limits<unsigned>::max());
}

long long wxJSONValue::AsInt64() const
{
    switch (m_type) {
    case wxJSONTYPE_INT:
        return m_int;
    case wxJSONTYPE_UINT:
        return static_cast<long long>(m_uint);
    case wxJSONTYPE_BOOL:
        return m_bool ? 1 : 0;
    case wxJSONTYPE_DOUBLE:
    case wxJSONTYPE_STRING: {
        double d = m_double;
        if (m_type == wxJSONTYPE_STRING && !prv_ParseNumber(m_string, d)) {
            return 0;
        }
        if (!std::isfinite(d)) {
            return 0;
        }
        // Out-of-range doubles saturate instead of invoking undefined behaviour.
        if (d >= 9.2233720368547758e18) {
            return std::numeric_limits<long long>::max();
        }
        if (d <= -9.2233720368547758e18) {
            return std::numeric_limits<long long>::min();
        }
        return static_cast<long long>(d);
    }
    default:
        return 0;
    }
}

int wxJSONValue::AsInt() const
{
    const long long v = AsInt64();
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

unsigned wxJSONValue::AsUInt() const
{
    if (m_type == wxJSONTYPE_UINT) {
        return m_uint > std::numeric_limits<unsigned>::max() ? std::numeric_limits<unsigned>::max()
                                                             : static_cast<unsigned>(m_uint);
    }
    const long long v = AsInt64();
    if (v < 0) {
        return 0;
    }
    return v > std::numeric_limits<unsigned>::max() ? std::numeric_limits<unsigned>::max() : static_cast<unsigned>(v);
}

double wxJSONValue::AsDouble() const
{
    switch (m_type) {
    case wxJSONTYPE_INT:
        return static_cast<double>(m_int);
    case wxJSONTYPE_UINT:
        return static_cast<double>(m_uint);
    case wxJSONTYPE_DOUBLE:
        return m_double;
    case wxJSONTYPE_BOOL:
        return m_bool ? 1.0 : 0.0;
    case wxJSONTYPE_STRING: {
        double d = 0.0;
        return prv_ParseNumber(m_string, d) ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

bool wxJSONValue::AsBool() const
{
    switch (m_type) {
    case wxJSONTYPE_BOOL:
        return m_bool;
    case wxJSONTYPE_INT:
        return m_int != 0;
    case wxJSONTYPE_UINT:
        return m_uint != 0;
    case wxJSONTYPE_DOUBLE:
        return m_double != 0.0;
    case wxJSONTYPE_STRING: {
        if (m_string.CmpNoCase("true") == 0) {
            return true;
        }
        double d = 0.0;
        return prv_ParseNumber(m_string, d) && d != 0.0;
    }
    default:
        return false;
    }
}

namespace {

nlohmann::ordered_json prv_ToNlohmann(const wxJSONValue& v);

} // namespace

wxString wxJSONValue::AsString() const
{
    switch (m_type) {
    case wxJSONTYPE_NULL:
        return "null";
    case wxJSONTYPE_STRING:
        return m_string;
    case wxJSONTYPE_BOOL:
        return m_bool ? "true" : "false";
    case wxJSONTYPE_INT:
        return wxString::Format("%lld", m_int);
    case wxJSONTYPE_UINT:
        return wxString::Format("%llu", m_uint);
    default: {
        const std::string text = prv_ToNlohmann(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return wxString::FromUTF8(text.data(), text.size());
    }
    }
}

int wxJSONValue::Size() const
{
    if (m_type == wxJSONTYPE_ARRAY || m_type == wxJSONTYPE_OBJECT) {
        return static_cast<int>(m_items.size());
    }
    return 0;
}

wxJSONValue& wxJSONValue::prv_Item(long long index)
{
    if (m_type != wxJSONTYPE_ARRAY) {
        prv_MakeType(wxJSONTYPE_ARRAY);
    }
    if (index < 0) {
        // No element lives there; hand out a scratch value so a stray write harms nothing.
        static thread_local wxJSONValue scratch;
        scratch = wxJSONValue();
        return scratch;
    }
    if (static_cast<unsigned long long>(index) >= m_items.size()) {
        m_items.resize(static_cast<size_t>(index) + 1);
    }
    return m_items[static_cast<size_t>(index)];
}

const wxJSONValue& wxJSONValue::prv_ItemConst(long long index) const
{
    if (m_type != wxJSONTYPE_ARRAY || index < 0 || static_cast<unsigned long long>(index) >= m_items.size()) {
        return Null();
    }
    return m_items[static_cast<size_t>(index)];
}

int wxJSONValue::prv_FindMember(const wxString& key) const
{
    if (m_type != wxJSONTYPE_OBJECT) {
        return -1;
    }
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

wxJSONValue& wxJSONValue::operator[](const wxString& key)
{
    if (m_type != wxJSONTYPE_OBJECT) {
        prv_MakeType(wxJSONTYPE_OBJECT);
    }
    const int i = prv_FindMember(key);
    if (i >= 0) {
        return m_items[static_cast<size_t>(i)];
    }
    m_keys.push_back(key);
    m_items.emplace_back();
    return m_items.back();
}

const wxJSONValue& wxJSONValue::operator[](const wxString& key) const
{
    const int i = prv_FindMember(key);
    return i >= 0 ? m_items[static_cast<size_t>(i)] : Null();
}

wxJSONValue wxJSONValue::Get(const wxString& key, const wxJSONValue& defaultValue) const
{
    const int i = prv_FindMember(key);
    return i >= 0 ? m_items[static_cast<size_t>(i)] : defaultValue;
}

bool wxJSONValue::HasMember(const wxString& key) const
{
    return prv_FindMember(key) >= 0;
}

wxArrayString wxJSONValue::GetMemberNames() const
{
    wxArrayString names;
    if (m_type == wxJSONTYPE_OBJECT) {
        for (const wxString& k : m_keys) {
            names.Add(k);
        }
    }
    return names;
}

wxJSONValue& wxJSONValue::Append(const wxJSONValue& value)
{
    if (m_type != wxJSONTYPE_ARRAY) {
        prv_MakeType(wxJSONTYPE_ARRAY);
    }
    m_items.push_back(value);
    return m_items.back();
}

wxJSONValue::wxJSONValue(wxJSONValue&& other) noexcept
    : m_type(other.m_type)
    , m_int(other.m_int)
    , m_uint(other.m_uint)
    , m_double(other.m_double)
    , m_bool(other.m_bool)
    , m_items(std::move(other.m_items))
    , m_keys(std::move(other.m_keys))
{
    m_string.swap(other.m_string);
    other.prv_ResetMovedFrom();
}

wxJSONValue& wxJSONValue::operator=(wxJSONValue&& other) noexcept
{
    if (this == &other)
        return *this;
    // Taken out first: other may live inside this value's own tree, which the swap hands to moved.
    wxJSONValue moved(std::move(other));
    std::swap(m_type, moved.m_type);
    std::swap(m_int, moved.m_int);
    std::swap(m_uint, moved.m_uint);
    std::swap(m_double, moved.m_double);
    std::swap(m_bool, moved.m_bool);
    m_string.swap(moved.m_string);
    m_items.swap(moved.m_items);
    m_keys.swap(moved.m_keys);
    return *this;
}

void wxJSONValue::prv_ResetMovedFrom() noexcept
{
    m_type = wxJSONTYPE_NULL;
    m_int = 0;
    m_uint = 0;
    m_double = 0.0;
    m_bool = false;
    m_string.clear();
    m_items.clear();
    m_keys.clear();
}

wxJSONValue& wxJSONValue::Append(wxJSONValue&& value)
{
    if (m_type != wxJSONTYPE_ARRAY) {
        prv_MakeType(wxJSONTYPE_ARRAY);
    }
    m_items.push_back(std::move(value));
    return m_items.back();
}

bool wxJSONValue::Remove(const wxString& key)
{
    const int i = prv_FindMember(key);
    if (i < 0) {
        return false;
    }
    m_keys.erase(m_keys.begin() + i);
    m_items.erase(m_items.begin() + i);
    return true;
}

bool wxJSONValue::Remove(int index)
{
    if (m_type != wxJSONTYPE_ARRAY || index < 0 || static_cast<size_t>(index) >= m_items.size()) {
        return false;
    }
    m_items.erase(m_items.begin() + index);
    return true;
}

void wxJSONValue::Clear()
{
    *this = wxJSONValue();
}

bool wxJSONValue::operator==(const wxJSONValue& other) const
{
    if (IsNumber() && other.IsNumber()) {
        if (m_type == wxJSONTYPE_DOUBLE || other.m_type == wxJSONTYPE_DOUBLE) {
            return AsDouble() == other.AsDouble();
        }
        if (m_type == other.m_type) {
            return m_type == wxJSONTYPE_INT ? m_int == other.m_int : m_uint == other.m_uint;
        }
        return false; // one fits the signed range and the other does not
    }
    if (m_type != other.m_type) {
        return false;
    }
    switch (m_type) {
    case wxJSONTYPE_NULL:
        return true;
    case wxJSONTYPE_BOOL:
        return m_bool == other.m_bool;
    case wxJSONTYPE_STRING:
        return m_string == other.m_string;
    case wxJSONTYPE_ARRAY:
        return m_items == other.m_items;
    case wxJSONTYPE_OBJECT:
        if (m_items.size() != other.m_items.size()) {
            return false;
        }
        for (size_t i = 0; i < m_keys.size(); ++i) {
            const int j = other.prv_FindMember(m_keys[i]);
            if (j < 0 || !(m_items[i] == other.m_items[static_cast<size_t>(j)])) {
                return false;
            }
        }
        return true;
    default:
        return false;
    }
}

// The writer's conversion lives here too, so both the writer and AsString share one JSON text form.
namespace crv::json_detail {

nlohmann::ordered_json ToNlohmann(const wxJSONValue& v)
{
    switch (v.GetType()) {
    case wxJSONTYPE_NULL:
        return nullptr;
    case wxJSONTYPE_INT:
        return v.AsInt64();
    case wxJSONTYPE_UINT:
        return static_cast<unsigned long long>(v.AsInt64());
    case wxJSONTYPE_DOUBLE:
        return v.AsDouble();
    case wxJSONTYPE_BOOL:
        return v.AsBool();
    case wxJSONTYPE_STRING: {
        // utf8_str() of a temporary would dangle (the buffer lives in the string); utf8_string() copies.
        return v.AsString().utf8_string();
    }
    case wxJSONTYPE_ARRAY: {
        nlohmann::ordered_json arr = nlohmann::ordered_json::array();
        for (int i = 0; i < v.Size(); ++i) {
            arr.push_back(ToNlohmann(v[i]));
        }
        return arr;
    }
    case wxJSONTYPE_OBJECT: {
        nlohmann::ordered_json obj = nlohmann::ordered_json::object();
        // Keys are unique already: append to the ordered map's storage instead of its linear lookup per key.
        auto& members = static_cast<std::vector<std::pair<const std::string, nlohmann::ordered_json>>&>(
            obj.get_ref<nlohmann::ordered_json::object_t&>());
        members.reserve(static_cast<size_t>(v.Size()));
        v.ForEachMember([&](const wxString& name, const wxJSONValue& item) {
            members.emplace_back(name.utf8_string(), ToNlohmann(item));
        });
        return obj;
    }
    }
    return nullptr;
}

} // namespace crv::json_detail

namespace {

nlohmann::ordered_json prv_ToNlohmann(const wxJSONValue& v)
{
    return crv::json_detail::ToNlohmann(v);
}

} // namespace
