// The prop file reader as the props editor runs it: both forms read in the isolated child, then this process's
// read of what the child wrote back.
#include "FuzzSupport.h"
#include "files/PropFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::PrepareIsolated();
    crv::PropFile::ReadString(crvfuzz::Bytes(data, size));
    crvfuzz::TakeChildCoverage();
    return 0;
}
