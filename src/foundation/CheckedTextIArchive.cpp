#include "foundation/CheckedTextIArchive.h"

namespace crv::misc {

CheckedTextIArchive::CheckedTextIArchive(std::istream& is, unsigned int flags)
    : boost::archive::text_iarchive(is, flags)
    , m_check(*this)
{
}

void CheckedTextIArchive::vload(boost::archive::class_id_type& t)
{
    *This() >> t;
    m_check.ClassNumberRead(t);
}

void CheckedTextIArchive::vload(boost::archive::class_name_type& t)
{
    *This() >> t;
    m_check.ClassNameRead(t);
}

void CheckedTextIArchive::vload(boost::archive::object_id_type& t)
{
    *This() >> t;
    m_check.ObjectNumberRead(t);
}

} // namespace crv::misc
