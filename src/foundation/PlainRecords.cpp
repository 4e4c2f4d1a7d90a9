#include "foundation/PlainRecords.h"

#include <string>

namespace crv::misc {

namespace {
thread_local int t_plainOnly = 0;
} // namespace

PlainRecordsOnly::PlainRecordsOnly()
{
    ++t_plainOnly;
}

PlainRecordsOnly::~PlainRecordsOnly()
{
    --t_plainOnly;
}

bool PlainRecordsOnly::Active()
{
    return t_plainOnly > 0;
}

void RequirePlainRecords(bool plain, const char* what)
{
    if (!plain && t_plainOnly > 0)
        throw NotPlainRecords(std::string("not a plain record: ") + what);
}

} // namespace crv::misc
