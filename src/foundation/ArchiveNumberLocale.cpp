#include "foundation/ArchiveNumberLocale.h"

#include "foundation/ArchiveNumberGet.h"
#include "foundation/ArchiveNumberPut.h"

namespace crv::misc {

const std::locale& ArchiveNumberLocale()
{
    static const std::locale locale(std::locale(std::locale::classic(), new ArchiveNumberPut), new ArchiveNumberGet);
    return locale;
}

} // namespace crv::misc
