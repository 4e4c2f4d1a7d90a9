#pragma once
// One JSON value (null, integer, unsigned, double, bool, string, array or object) held by value, with the
// forgiving access rules the drill and ensemble files rely on: reading a missing member gives null, and null
// reads as the text "null".

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

enum wxJSONType {
    wxJSONTYPE_NULL = 0,
    wxJSONTYPE_INT, // signed integer (64 bits)
    wxJSONTYPE_UINT, // unsigned integer too large for the signed range
    wxJSONTYPE_DOUBLE,
    wxJSONTYPE_BOOL,
    wxJSONTYPE_STRING,
    wxJSONTYPE_ARRAY,
    wxJSONTYPE_OBJECT
};

class wxJSONValue {
public:
    wxJSONValue() = default;
    wxJSONValue(const wxJSONValue& other);
    wxJSONValue& operator=(const wxJSONValue& other);
    // A growing array moves its elements instead of copying their trees. The moved-from value is null.
    wxJSONValue(wxJSONValue&& other) noexcept;
    wxJSONValue& operator=(wxJSONValue&& other) noexcept;
    ~wxJSONValue() { prv_Release(); }
    // An empty value of the given type (an empty array, an empty object, 0, false, "").
    explicit wxJSONValue(wxJSONType type);
    wxJSONValue(int v)
        : m_type(wxJSONTYPE_INT)
        , m_int(v)
    {
    }
    wxJSONValue(long v)
        : m_type(wxJSONTYPE_INT)
        , m_int(v)
    {
    }
    wxJSONValue(long long v)
        : m_type(wxJSONTYPE_INT)
        , m_int(v)
    {
    }
    wxJSONValue(short v)
        : m_type(wxJSONTYPE_INT)
        , m_int(v)
    {
    }
    wxJSONValue(unsigned v)
        : m_type(wxJSONTYPE_INT)
        , m_int(v)
    {
    }
    wxJSONValue(unsigned long v) { prv_SetUnsigned(v); }
    wxJSONValue(unsigned long long v) { prv_SetUnsigned(v); }
    wxJSONValue(double v)
        : m_type(wxJSONTYPE_DOUBLE)
        , m_double(v)
    {
    }
    // Kept as the double nearest the float's shortest decimal form, so 0.1f is written "0.1" (and reads back as
    // the same float) instead of "0.10000000149011612".
    wxJSONValue(float v);
    wxJSONValue(bool v)
        : m_type(wxJSONTYPE_BOOL)
        , m_bool(v)
    {
    }
    wxJSONValue(const wxString& v);
    // Narrow texts are taken as UTF-8 (a std::string up to its first NUL, as a C string would be).
    wxJSONValue(const char* v);
    wxJSONValue(const std::string& v)
        : wxJSONValue(v.c_str())
    {
    }
    wxJSONValue(const wchar_t* v)
        : wxJSONValue(wxString(v ? v : L""))
    {
    }

    wxJSONType GetType() const { return m_type; }
    bool IsNull() const { return m_type == wxJSONTYPE_NULL; }
    // True for an integer (signed or unsigned) that fits an int.
    bool IsInt() const;
    bool IsUInt() const;
    // True for any integer that fits 64 signed bits.
    bool IsInt64() const { return m_type == wxJSONTYPE_INT; }
    // Integer or double.
    bool IsNumber() const
    {
        return m_type == wxJSONTYPE_INT || m_type == wxJSONTYPE_UINT || m_type == wxJSONTYPE_DOUBLE;
    }
    bool IsDouble() const { return m_type == wxJSONTYPE_DOUBLE; }
    bool IsBool() const { return m_type == wxJSONTYPE_BOOL; }
    bool IsString() const { return m_type == wxJSONTYPE_STRING; }
    bool IsArray() const { return m_type == wxJSONTYPE_ARRAY; }
    bool IsObject() const { return m_type == wxJSONTYPE_OBJECT; }

    // Conversions never fail: numbers convert between each other (doubles truncate toward zero), a bool is 0 or 1,
    // a string holding a number is read as that number, anything else gives 0 / false.
    int AsInt() const;
    unsigned AsUInt() const;
    long long AsInt64() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    // A number is true when not 0; a string when it reads "true" (any case) or a non-zero number.
    bool AsBool() const;
    // The text form: the string itself, "null", "true"/"false", the number as written in JSON,
    // or the compact JSON text of an array or object.
    wxString AsString() const;
    // A string value's UTF-8 bytes (always valid UTF-8), without the conversion to wxString; empty for other types.
    const std::string& StringUtf8() const;

    // Number of elements of an array or members of an object; 0 otherwise.
    int Size() const;

    // Array element access. The non-const form turns a null (or any non-array) value into an array and grows it
    // with nulls up to the index; the const form gives a null value when the index is out of range.
    template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    wxJSONValue& operator[](I index)
    {
        return prv_Item(static_cast<long long>(index));
    }
    template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    const wxJSONValue& operator[](I index) const
    {
        return prv_ItemConst(static_cast<long long>(index));
    }
    const wxJSONValue& ItemAt(int index) const { return prv_ItemConst(index); }

    // Object member access. The non-const form turns a null (or any non-object) value into an object and creates
    // the member as null when missing; the const form gives a null value for a missing member.
    // Names are kept as UTF-8, so the narrow forms look a member up without converting its name.
    wxJSONValue& operator[](const wxString& key) { return prv_Member(key.utf8_string()); }
    wxJSONValue& operator[](const char* key) { return prv_Member(key ? key : ""); }
    wxJSONValue& operator[](const std::string& key) { return prv_Member(key.c_str()); }
    wxJSONValue& operator[](const wchar_t* key) { return (*this)[wxString(key)]; }
    const wxJSONValue& operator[](const wxString& key) const { return prv_MemberConst(key.utf8_string()); }
    const wxJSONValue& operator[](const char* key) const { return prv_MemberConst(key ? key : ""); }
    const wxJSONValue& operator[](const std::string& key) const { return prv_MemberConst(key.c_str()); }
    const wxJSONValue& operator[](const wchar_t* key) const { return (*this)[wxString(key)]; }
    // The member, or a copy of defaultValue when it is missing or this is not an object.
    wxJSONValue Get(const wxString& key, const wxJSONValue& defaultValue) const;

    bool HasMember(const wxString& key) const;
    bool HasMember(const char* key) const;
    // Member names in the order the members were added.
    wxArrayString GetMemberNames() const;
    // Calls f(name, value) for every member in that order (linear, unlike a lookup per name); name is the UTF-8
    // std::string.
    template <class F> void ForEachMember(F&& f) const;

    // Calls f(element) for every element of an array in order.
    template <class F> void ForEachItem(F&& f) const;

    // Appends to an array (a null or other non-array value becomes an empty array first); returns the new element.
    wxJSONValue& Append(const wxJSONValue& value);
    // The same for a value built to be appended: its members move into the array, nothing is copied.
    wxJSONValue& Append(wxJSONValue&& value);
    // Removes an object member / array element; false when there was none.
    bool Remove(const wxString& key);
    bool Remove(int index);
    // Makes the value null.
    void Clear();

    // Deep comparison. An integer equals a double of the same value; objects compare member by member
    // regardless of order.
    bool operator==(const wxJSONValue& other) const;
    bool operator!=(const wxJSONValue& other) const { return !(*this == other); }

    static const wxJSONValue& Null();

private:
    // The reader adds members without a lookup each, so huge objects parse in linear time.
    friend class wxJSONReaderParser;

    struct Member;
    // Elements of an array or members of an object in one allocation: this header, then the elements.
    template <class T> struct Block {
        unsigned size;
        unsigned capacity;
        T* begin() { return reinterpret_cast<T*>(this + 1); }
        T* end() { return begin() + size; }
        const T* begin() const { return reinterpret_cast<const T*>(this + 1); }
        const T* end() const { return begin() + size; }
    };
    using Items = Block<wxJSONValue>;
    using Members = Block<Member>;

    wxJSONValue& prv_Item(long long index);
    const wxJSONValue& prv_ItemConst(long long index) const;
    void prv_SetUnsigned(unsigned long long v);
    void prv_SetString(std::string&& text);
    void prv_MakeType(wxJSONType type);
    void prv_Release() noexcept;
    const std::string& prv_Text() const;
    int prv_FindMember(std::string_view key) const;
    wxJSONValue& prv_Member(std::string_view key);
    const wxJSONValue& prv_MemberConst(std::string_view key) const;
    // Takes the elements (members), which leave from empty, into storage of exactly their number.
    void prv_AdoptItems(std::vector<wxJSONValue>& from);
    void prv_AdoptMembers(std::vector<Member>& from);
    template <class T> static Block<T>* prv_Allocate(size_t capacity);
    // A block of exactly the elements of the range, copied (or moved, from move iterators); null when empty.
    template <class T, class It> static Block<T>* prv_BlockOf(It first, It last);
    template <class T> static void prv_Free(Block<T>* block) noexcept;
    // Makes room for one more element, moving the elements into a larger block when full.
    template <class T> static Block<T>* prv_Grow(Block<T>* block);

    // A value is 16 bytes: a drill's tree holds millions of them. Empty texts and containers allocate nothing.
    wxJSONType m_type = wxJSONTYPE_NULL;
    // Only the member of m_type is meaningful; a null pointer is an empty text, array or object.
    union {
        long long m_int = 0;
        unsigned long long m_uint;
        double m_double;
        bool m_bool;
        // UTF-8: the files are UTF-8, and a wide wxString costs four bytes a character and a conversion each way.
        std::string* m_string;
        Items* m_items;
        Members* m_members;
    };
};

struct wxJSONValue::Member {
    std::string name; // UTF-8
    wxJSONValue value;
};

template <class F> void wxJSONValue::ForEachMember(F&& f) const
{
    if (m_type == wxJSONTYPE_OBJECT && m_members) {
        for (const Member& m : *m_members) {
            f(m.name, m.value);
        }
    }
}

template <class F> void wxJSONValue::ForEachItem(F&& f) const
{
    if (m_type == wxJSONTYPE_ARRAY && m_items) {
        for (const wxJSONValue& item : *m_items) {
            f(item);
        }
    }
}
