#include "foundation/PlainFields.h"

#include "foundation/ArchiveTypes.h"

namespace crv::misc {

PlainFieldsOut& PlainFieldsOut::operator<<(const wxString& v)
{
    return *this << ToArchiveBytes(v);
}

PlainFieldsIn& PlainFieldsIn::operator>>(wxString& v)
{
    std::string bytes;
    *this >> bytes;
    v = FromArchiveBytes(bytes);
    return *this;
}

} // namespace crv::misc
