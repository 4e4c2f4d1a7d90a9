// The drill reader (a text archive of the whole drill).
#include "FuzzSupport.h"
#include "files/DrillDocument.h"
#include "files/ProductionInfo.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    ProductionInfo show;
    DrillDocument::ReadString(crvfuzz::Bytes(data, size), show);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    return 0;
}
