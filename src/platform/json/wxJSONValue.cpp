#include "platform/json/wxJSONValue.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace crv::json_detail {
// Defined below with the other text helpers the reader and writer share.
std::string ValidUtf8(std::string_view bytes);
} // namespace crv::json_detail

namespace {

bool prv_IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Reads a whole string as a number; false when it is not one.
bool prv_ParseNumber(const std::string& text, double& out)
{
    // The blanks wxString::Strip removes.
    const char* blanks = " \t\n\r\v\f";
    const size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos) {
        return false;
    }
    const size_t end = text.find_last_not_of(blanks) + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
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

wxJSONValue::wxJSONValue(const char* v)
    : m_type(wxJSONTYPE_STRING)
    , m_string(crv::json_detail::ValidUtf8(v ? v : ""))
{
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
    static const wxJSONValue null {};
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
        if (wxString::FromUTF8(m_string.data(), m_string.size()).CmpNoCase("true") == 0) {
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
        return wxString::FromUTF8(m_string.data(), m_string.size());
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

const std::string& wxJSONValue::StringUtf8() const
{
    static const std::string empty;
    return m_type == wxJSONTYPE_STRING ? m_string : empty;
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

int wxJSONValue::prv_FindMember(std::string_view key) const
{
    if (m_type != wxJSONTYPE_OBJECT) {
        return -1;
    }
    // Names are short and mostly differ in length or first letter: those are compared before the bytes.
    const size_t n = key.size();
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const std::string& k = m_keys[i];
        if (k.size() == n && (n == 0 || (k[0] == key[0] && std::memcmp(k.data(), key.data(), n) == 0))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

wxJSONValue& wxJSONValue::prv_Member(std::string_view key)
{
    if (m_type != wxJSONTYPE_OBJECT) {
        prv_MakeType(wxJSONTYPE_OBJECT);
    }
    std::string valid = crv::json_detail::ValidUtf8(key);
    const int i = prv_FindMember(valid);
    if (i >= 0) {
        return m_items[static_cast<size_t>(i)];
    }
    if (m_keys.empty()) {
        // Records have a handful of members: skip the first steps of growing one at a time.
        m_keys.reserve(4);
        m_items.reserve(4);
    }
    m_keys.push_back(std::move(valid));
    m_items.emplace_back();
    return m_items.back();
}

const wxJSONValue& wxJSONValue::prv_MemberConst(std::string_view key) const
{
    const int i = prv_IsAscii(key) ? prv_FindMember(key) : prv_FindMember(crv::json_detail::ValidUtf8(key));
    return i >= 0 ? m_items[static_cast<size_t>(i)] : Null();
}

wxJSONValue wxJSONValue::Get(const wxString& key, const wxJSONValue& defaultValue) const
{
    const int i = prv_FindMember(key.utf8_string());
    return i >= 0 ? m_items[static_cast<size_t>(i)] : defaultValue;
}

bool wxJSONValue::HasMember(const wxString& key) const
{
    return prv_FindMember(key.utf8_string()) >= 0;
}

bool wxJSONValue::HasMember(const char* key) const
{
    return &prv_MemberConst(key ? key : "") != &Null();
}

wxArrayString wxJSONValue::GetMemberNames() const
{
    wxArrayString names;
    if (m_type == wxJSONTYPE_OBJECT) {
        for (const std::string& k : m_keys) {
            names.Add(wxString::FromUTF8(k.data(), k.size()));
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
    , m_uint(other.m_uint)
    , m_string(std::move(other.m_string))
    , m_items(std::move(other.m_items))
    , m_keys(std::move(other.m_keys))
{
    other.prv_ResetMovedFrom();
}

wxJSONValue& wxJSONValue::operator=(wxJSONValue&& other) noexcept
{
    if (this == &other)
        return *this;
    // Taken out first: other may live inside this value's own tree, which the swap hands to moved.
    wxJSONValue moved(std::move(other));
    std::swap(m_type, moved.m_type);
    std::swap(m_uint, moved.m_uint);
    m_string.swap(moved.m_string);
    m_items.swap(moved.m_items);
    m_keys.swap(moved.m_keys);
    return *this;
}

void wxJSONValue::prv_ResetMovedFrom() noexcept
{
    m_type = wxJSONTYPE_NULL;
    m_uint = 0;
    m_string.clear();
    m_items.clear();
    m_keys.clear();
}

wxJSONValue& wxJSONValue::Append(wxJSONValue&& value)
{
    if (m_type != wxJSONTYPE_ARRAY) {
        prv_MakeType(wxJSONTYPE_ARRAY);
    }
    if (m_items.empty()) {
        m_items.reserve(2); // most arrays are points
    }
    m_items.push_back(std::move(value));
    return m_items.back();
}

bool wxJSONValue::Remove(const wxString& key)
{
    const int i = prv_FindMember(key.utf8_string());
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

std::string ValidUtf8(std::string_view bytes)
{
    if (prv_IsAscii(bytes)) {
        return std::string(bytes);
    }
    // What wxString accepts as UTF-8, in its own re-encoding; the empty text when it accepts none.
    return wxString::FromUTF8(bytes.data(), bytes.size()).utf8_string();
}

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
    case wxJSONTYPE_STRING:
        return v.StringUtf8();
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
        v.ForEachMember(
            [&](const std::string& name, const wxJSONValue& item) { members.emplace_back(name, ToNlohmann(item)); });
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
