// A prop record read in this process, with the bounded archive.
#include "FuzzSupport.h"
#include "equipment/Prop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    Prop prop;
    Prop::ReadRecord(crvfuzz::Bytes(data, size), prop);
    return 0;
}
