// A prop record as drills hold it (a text archive of the prop).
#include "FuzzSupport.h"
#include "equipment/Prop.h"
#include "foundation/ArchiveHeader.h"

#include <boost/archive/text_iarchive.hpp>

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    const std::string bytes = crvfuzz::Bytes(data, size);
    if (!crv::misc::ArchiveHeader::Check(bytes).ok)
        return 0;
    try {
        std::istringstream in(bytes);
        boost::archive::text_iarchive ar(in);
        Prop prop;
        ar >> prop;
    } catch (const std::exception&) {
    }
    return 0;
}
