#include "foundation/BoundedTextIArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

namespace boost::archive {
template class basic_text_iarchive<crv::misc::BoundedTextIArchive>;
template class text_iarchive_impl<crv::misc::BoundedTextIArchive>;
// Records read through pointers find their loaders here.
template class detail::archive_serializer_map<crv::misc::BoundedTextIArchive>;
} // namespace boost::archive

namespace crv::misc {

namespace {

[[noreturn]] void Refuse(const char* why)
{
    throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error, why);
}

} // namespace

BoundedTextIArchive::BoundedTextIArchive(std::istream& is, unsigned int flags)
    : text_iarchive_impl<BoundedTextIArchive>(is, flags | boost::archive::no_header)
    , m_in(is)
    , m_check(*this)
{
    // The length is known before the header is read: the header's signature is the first checked string.
    const std::streampos here = is.tellg();
    if (here != std::streampos(-1) && is.seekg(0, std::ios::end)) {
        m_end = static_cast<std::streamoff>(is.tellg());
        is.seekg(here);
    }
    is.clear(is.rdstate() & ~std::ios::eofbit);
    if (0 == (flags & boost::archive::no_header))
        init();
}

void BoundedTextIArchive::vload(boost::archive::class_id_type& t)
{
    *This() >> t;
    m_check.ClassNumberRead(t);
}

void BoundedTextIArchive::vload(boost::archive::class_name_type& t)
{
    *This() >> t;
    m_check.ClassNameRead(t);
}

void BoundedTextIArchive::vload(boost::archive::object_id_type& t)
{
    *This() >> t;
    m_check.ObjectNumberRead(t);
}

size_t BoundedTextIArchive::Remaining() const
{
    const std::streampos here = m_in.tellg();
    if (here == std::streampos(-1) || static_cast<std::streamoff>(here) > m_end)
        return 0;
    return static_cast<size_t>(m_end - static_cast<std::streamoff>(here));
}

size_t BoundedTextIArchive::prv_ReadLength(size_t bytesPerUnit)
{
    std::size_t size = 0;
    *this->This() >> size;
    // The blank after the length.
    m_in.get();
    if (size > Remaining() / bytesPerUnit)
        Refuse("a string is longer than the rest of the file");
    return size;
}

void BoundedTextIArchive::load(std::string& s)
{
    const size_t size = prv_ReadLength(1);
    s.resize(size);
    if (size > 0 && !m_in.read(&s[0], static_cast<std::streamsize>(size)))
        Refuse("the file ends inside a string");
}

void BoundedTextIArchive::load(std::wstring& s)
{
    const size_t size = prv_ReadLength(sizeof(wchar_t));
    s.resize(size);
    if (size > 0 && !m_in.read(reinterpret_cast<char*>(&s[0]), static_cast<std::streamsize>(size * sizeof(wchar_t))))
        Refuse("the file ends inside a string");
}

void BoundedTextIArchive::load(char*)
{
    Refuse("a string into a fixed buffer is not read from outside files");
}

void BoundedTextIArchive::load(wchar_t*)
{
    Refuse("a string into a fixed buffer is not read from outside files");
}

void BoundedTextIArchive::load(boost::serialization::collection_size_type& count)
{
    // Every element takes at least one byte of the text, so a count above what is left cannot be right.
    std::size_t n = 0;
    basic_text_iprimitive<std::istream>::load(n);
    if (n > Remaining())
        Refuse("a collection has more elements than the rest of the file can hold");
    count = boost::serialization::collection_size_type(n);
}

} // namespace crv::misc
