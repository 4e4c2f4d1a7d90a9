// The show file reader.
#include "FuzzSupport.h"
#include "files/ProductionInfo.h"
#include "files/ShowFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    ProductionInfo show;
    ShowFile::ReadString(crvfuzz::Bytes(data, size), show);
    return 0;
}
