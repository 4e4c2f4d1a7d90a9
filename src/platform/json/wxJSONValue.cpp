#include "platform/json/wxJSONValue.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <new>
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
    , m_string(nullptr)
{
    prv_SetString(crv::json_detail::ValidUtf8(v ? v : ""));
}

wxJSONValue::wxJSONValue(const wxString& v)
    : m_type(wxJSONTYPE_STRING)
    , m_string(nullptr)
{
    prv_SetString(v.utf8_string());
}

void wxJSONValue::prv_SetString(std::string&& text)
{
    m_string = text.empty() ? nullptr : new std::string(std::move(text));
}

const std::string& wxJSONValue::prv_Text() const
{
    static const std::string empty;
    return m_string ? *m_string : empty;
}

template <class T> wxJSONValue::Block<T>* wxJSONValue::prv_Allocate(size_t capacity)
{
    static_assert(alignof(T) <= sizeof(Block<T>), "the elements follow the header");
    auto* block = static_cast<Block<T>*>(::operator new(sizeof(Block<T>) + capacity * sizeof(T)));
    block->size = 0;
    block->capacity = static_cast<unsigned>(capacity);
    return block;
}

template <class T, class It> wxJSONValue::Block<T>* wxJSONValue::prv_BlockOf(It first, It last)
{
    if (first == last) {
        return nullptr;
    }
    Block<T>* block = prv_Allocate<T>(static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first) {
        new (block->end()) T(*first);
        ++block->size;
    }
    return block;
}

template <class T> void wxJSONValue::prv_Free(Block<T>* block) noexcept
{
    if (!block) {
        return;
    }
    for (T& item : *block) {
        item.~T();
    }
    ::operator delete(block);
}

template <class T> wxJSONValue::Block<T>* wxJSONValue::prv_Grow(Block<T>* block)
{
    if (block && block->size < block->capacity) {
        return block;
    }
    // Most arrays are points and most objects small records: start at a few and double.
    const size_t capacity = block ? size_t(block->capacity) * 2 : (std::is_same_v<T, Member> ? 4 : 2);
    Block<T>* grown = prv_Allocate<T>(capacity);
    if (block) {
        T* to = grown->begin();
        for (T& item : *block) {
            new (to++) T(std::move(item));
        }
        grown->size = block->size;
        prv_Free(block);
    }
    return grown;
}

void wxJSONValue::prv_Release() noexcept
{
    switch (m_type) {
    case wxJSONTYPE_STRING:
        delete m_string;
        break;
    case wxJSONTYPE_ARRAY:
        prv_Free(m_items);
        break;
    case wxJSONTYPE_OBJECT:
        prv_Free(m_members);
        break;
    default:
        break;
    }
    m_type = wxJSONTYPE_NULL;
    m_uint = 0;
}

wxJSONValue::wxJSONValue(const wxJSONValue& other)
    : m_type(other.m_type)
    , m_uint(other.m_uint)
{
    switch (m_type) {
    case wxJSONTYPE_STRING:
        m_string = other.m_string ? new std::string(*other.m_string) : nullptr;
        break;
    case wxJSONTYPE_ARRAY:
        m_items = other.m_items ? prv_BlockOf<wxJSONValue>(other.m_items->begin(), other.m_items->end()) : nullptr;
        break;
    case wxJSONTYPE_OBJECT:
        m_members = other.m_members ? prv_BlockOf<Member>(other.m_members->begin(), other.m_members->end()) : nullptr;
        break;
    default:
        break;
    }
}

wxJSONValue& wxJSONValue::operator=(const wxJSONValue& other)
{
    if (this != &other) {
        *this = wxJSONValue(other);
    }
    return *this;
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
    m_uint = 0; // a null text or container pointer: empty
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
        if (m_type == wxJSONTYPE_STRING && !prv_ParseNumber(prv_Text(), d)) {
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
        return prv_ParseNumber(prv_Text(), d) ? d : 0.0;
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
        const std::string& text = prv_Text();
        if (wxString::FromUTF8(text.data(), text.size()).CmpNoCase("true") == 0) {
            return true;
        }
        double d = 0.0;
        return prv_ParseNumber(text, d) && d != 0.0;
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
    case wxJSONTYPE_STRING: {
        // Most texts are ASCII: each byte is its own character, without the UTF-8 decoder.
        const std::string& text = prv_Text();
        if (prv_IsAscii(text))
            return wxString(std::wstring(text.begin(), text.end()));
        return wxString::FromUTF8(text.data(), text.size());
    }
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
    return m_type == wxJSONTYPE_STRING ? prv_Text() : empty;
}

int wxJSONValue::Size() const
{
    if (m_type == wxJSONTYPE_ARRAY) {
        return m_items ? static_cast<int>(m_items->size) : 0;
    }
    if (m_type == wxJSONTYPE_OBJECT) {
        return m_members ? static_cast<int>(m_members->size) : 0;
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
    // An index past what a block can count gives the scratch value too (the reader refuses documents that size).
    if (index >= static_cast<long long>(std::numeric_limits<unsigned>::max())) {
        static thread_local wxJSONValue scratch;
        scratch = wxJSONValue();
        return scratch;
    }
    const size_t wanted = static_cast<size_t>(index) + 1;
    if (!m_items || m_items->size < wanted) {
        if (!m_items || m_items->capacity < wanted) {
            Items* grown = prv_Allocate<wxJSONValue>(std::max<size_t>(wanted, m_items ? m_items->capacity * 2 : 2));
            if (m_items) {
                for (wxJSONValue& item : *m_items) {
                    new (grown->end()) wxJSONValue(std::move(item));
                    ++grown->size;
                }
                prv_Free(m_items);
            }
            m_items = grown;
        }
        while (m_items->size < wanted) {
            new (m_items->end()) wxJSONValue();
            ++m_items->size;
        }
    }
    return m_items->begin()[index];
}

const wxJSONValue& wxJSONValue::prv_ItemConst(long long index) const
{
    if (m_type != wxJSONTYPE_ARRAY || !m_items || index < 0
        || static_cast<unsigned long long>(index) >= m_items->size) {
        return Null();
    }
    return m_items->begin()[index];
}

int wxJSONValue::prv_FindMember(std::string_view key) const
{
    if (m_type != wxJSONTYPE_OBJECT || !m_members) {
        return -1;
    }
    // Names are short and mostly differ in length: the length first, then the bytes in place (a library call
    // per name cost more than the few bytes it compares).
    const size_t n = key.size();
    const char* wanted = key.data();
    const Member* first = m_members->begin();
    const Member* end = m_members->end();
    for (const Member* m = first; m != end; ++m) {
        if (m->name.size() != n) {
            continue;
        }
        const char* name = m->name.data();
        size_t i = 0;
        while (i < n && name[i] == wanted[i]) {
            ++i;
        }
        if (i == n) {
            return static_cast<int>(m - first);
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
        return m_members->begin()[i].value;
    }
    m_members = prv_Grow(m_members);
    Member* added = new (m_members->end()) Member { std::move(valid), wxJSONValue() };
    ++m_members->size;
    return added->value;
}

const wxJSONValue& wxJSONValue::prv_MemberConst(std::string_view key) const
{
    const int i = prv_IsAscii(key) ? prv_FindMember(key) : prv_FindMember(crv::json_detail::ValidUtf8(key));
    return i >= 0 ? m_members->begin()[i].value : Null();
}

wxJSONValue wxJSONValue::Get(const wxString& key, const wxJSONValue& defaultValue) const
{
    const int i = prv_FindMember(key.utf8_string());
    return i >= 0 ? m_members->begin()[i].value : defaultValue;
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
    ForEachMember(
        [&names](const std::string& k, const wxJSONValue&) { names.Add(wxString::FromUTF8(k.data(), k.size())); });
    return names;
}

wxJSONValue& wxJSONValue::Append(const wxJSONValue& value)
{
    // Copied first: value may live inside this array, which growing moves.
    return Append(wxJSONValue(value));
}

wxJSONValue::wxJSONValue(wxJSONValue&& other) noexcept
    : m_type(other.m_type)
    , m_uint(other.m_uint)
{
    other.m_type = wxJSONTYPE_NULL;
    other.m_uint = 0;
}

wxJSONValue& wxJSONValue::operator=(wxJSONValue&& other) noexcept
{
    if (this == &other)
        return *this;
    // Taken out first: other may live inside this value's own tree, which releasing frees.
    wxJSONValue moved(std::move(other));
    std::swap(m_type, moved.m_type);
    std::swap(m_uint, moved.m_uint);
    return *this;
}

wxJSONValue& wxJSONValue::Append(wxJSONValue&& value)
{
    // Taken out first: value may live inside this value, which becoming an array or growing frees or moves.
    wxJSONValue moved(std::move(value));
    if (m_type != wxJSONTYPE_ARRAY) {
        prv_MakeType(wxJSONTYPE_ARRAY);
    }
    m_items = prv_Grow(m_items);
    wxJSONValue* added = new (m_items->end()) wxJSONValue(std::move(moved));
    ++m_items->size;
    return *added;
}

void wxJSONValue::prv_AdoptItems(std::vector<wxJSONValue>& from)
{
    m_items = prv_BlockOf<wxJSONValue>(std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

void wxJSONValue::prv_AdoptMembers(std::vector<Member>& from)
{
    m_members = prv_BlockOf<Member>(std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

bool wxJSONValue::Remove(const wxString& key)
{
    const int i = prv_FindMember(key.utf8_string());
    if (i < 0) {
        return false;
    }
    Member* members = m_members->begin();
    for (unsigned k = static_cast<unsigned>(i); k + 1 < m_members->size; ++k) {
        members[k] = std::move(members[k + 1]);
    }
    members[m_members->size - 1].~Member();
    --m_members->size;
    return true;
}

bool wxJSONValue::Remove(int index)
{
    if (m_type != wxJSONTYPE_ARRAY || !m_items || index < 0 || static_cast<size_t>(index) >= m_items->size) {
        return false;
    }
    wxJSONValue* items = m_items->begin();
    for (unsigned k = static_cast<unsigned>(index); k + 1 < m_items->size; ++k) {
        items[k] = std::move(items[k + 1]);
    }
    items[m_items->size - 1].~wxJSONValue();
    --m_items->size;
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
        return prv_Text() == other.prv_Text();
    case wxJSONTYPE_ARRAY:
        if (Size() != other.Size()) {
            return false;
        }
        for (int i = 0; i < Size(); ++i) {
            if (!(m_items->begin()[i] == other.m_items->begin()[i])) {
                return false;
            }
        }
        return true;
    case wxJSONTYPE_OBJECT:
        if (Size() != other.Size()) {
            return false;
        }
        for (int i = 0; i < Size(); ++i) {
            const Member& m = m_members->begin()[i];
            const int j = other.prv_FindMember(m.name);
            if (j < 0 || !(m.value == other.m_members->begin()[j].value)) {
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
