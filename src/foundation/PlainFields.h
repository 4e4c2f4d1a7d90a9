#pragma once
// A record's fields as the archive's plain tokens only, numbers, flags and texts, a vector as its components: a
// record written this way holds nothing of the archive library's records of objects, so bytes from outside can
// be read into it as plain records only (PlainRecordsOnly). The records' own save, load and serialize templates
// take these in place of an archive: a member record (a base included) is its fields in the class's current
// version, with no class record before it; pointers and containers do not compile.

#include "foundation/ArchiveTokenReader.h"
#include "foundation/ArchiveTokenWriter.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/mpl/bool.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>

#include <wx/string.h>

#include <string>
#include <type_traits>

namespace crv::misc {

class PlainFieldsOut {
public:
    using is_saving = boost::mpl::bool_<true>;
    using is_loading = boost::mpl::bool_<false>;

    explicit PlainFieldsOut(ArchiveTokenWriter& out)
        : m_out(out)
    {
    }

    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> PlainFieldsOut& operator<<(T v)
    {
        m_out << v;
        return *this;
    }
    PlainFieldsOut& operator<<(const VECTOR2& v) { return *this << v.x << v.y; }
    PlainFieldsOut& operator<<(const VECTOR3& v) { return *this << v.x << v.y << v.z; }
    PlainFieldsOut& operator<<(const VECTOR4& v) { return *this << v[0] << v[1] << v[2] << v[3]; }
    PlainFieldsOut& operator<<(const std::string& v)
    {
        m_out << v;
        return *this;
    }
    PlainFieldsOut& operator<<(const wxString& v);
    template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0> PlainFieldsOut& operator<<(const T& v)
    {
        boost::serialization::access::serialize(*this, const_cast<T&>(v), boost::serialization::version<T>::value);
        return *this;
    }
    template <class T> PlainFieldsOut& operator&(const T& v) { return *this << v; }

private:
    ArchiveTokenWriter& m_out;
};

class PlainFieldsIn {
public:
    using is_saving = boost::mpl::bool_<false>;
    using is_loading = boost::mpl::bool_<true>;

    explicit PlainFieldsIn(ArchiveTokenReader& in)
        : m_in(in)
    {
    }

    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0> PlainFieldsIn& operator>>(T& v)
    {
        m_in >> v;
        return *this;
    }
    PlainFieldsIn& operator>>(VECTOR2& v) { return *this >> v.x >> v.y; }
    PlainFieldsIn& operator>>(VECTOR3& v) { return *this >> v.x >> v.y >> v.z; }
    PlainFieldsIn& operator>>(VECTOR4& v) { return *this >> v[0] >> v[1] >> v[2] >> v[3]; }
    PlainFieldsIn& operator>>(std::string& v)
    {
        m_in >> v;
        return *this;
    }
    PlainFieldsIn& operator>>(wxString& v);
    template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0> PlainFieldsIn& operator>>(T& v)
    {
        boost::serialization::access::serialize(*this, v, boost::serialization::version<T>::value);
        return *this;
    }
    template <class T> PlainFieldsIn& operator&(T& v) { return *this >> v; }

private:
    ArchiveTokenReader& m_in;
};

// Records of several kinds in a row (a chain's paths, a count's events): each is its type code and its kind's
// plain record (the item's GetType and SavePlain).
template <class Items> void SaveTagged(PlainFieldsOut& out, const Items& items)
{
    for (const auto& item : items) {
        out << item->GetType();
        item->SavePlain(out);
    }
}

// Reads n such records onto the end of into, each into what make(type code) gives (its LoadPlain); a code it
// gives nothing for throws, with unknown as the reason. The list grows as the records come: a crafted n ends
// the input long before it could ask for much.
template <class List, class Make>
void LoadTagged(PlainFieldsIn& in, int n, List& into, const Make& make, const char* unknown)
{
    for (int i = 0; i < n; ++i) {
        int type = -1;
        in >> type;
        typename List::value_type item = make(type);
        if (!item)
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception, unknown);
        item->LoadPlain(in);
        into.push_back(std::move(item));
    }
}

} // namespace crv::misc
