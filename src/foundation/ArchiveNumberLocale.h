#pragma once
// The locale a drill archive's stream is imbued with before the archive is made on it: the classic locale with
// the fast number facets. The archive keeps the stream's facets (it only adds its own character conversion), so
// the numbers it writes and reads go through them.

#include <locale>

namespace crv::misc {

const std::locale& ArchiveNumberLocale();

} // namespace crv::misc
