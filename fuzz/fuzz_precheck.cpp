// What the parent itself parses of an isolated reader's input before the child runs: the archive header check
// and the drill's preamble check.
#include "FuzzSupport.h"
#include "files/DrillArchiveCheck.h"
#include "foundation/ArchiveHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    const std::string bytes = crvfuzz::Bytes(data, size);
    crv::misc::ArchiveHeader::Check(bytes);
    crv::DrillArchiveCheck::Run(bytes);
    return 0;
}
