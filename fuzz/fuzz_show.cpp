// The show file reader as the program runs it: the archive read in the isolated child.
#include "FuzzSupport.h"
#include "files/ProductionInfo.h"
#include "files/ShowFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::PrepareIsolated();
    ProductionInfo show;
    ShowFile::ReadString(crvfuzz::Bytes(data, size), show);
    crvfuzz::TakeChildCoverage();
    return 0;
}
