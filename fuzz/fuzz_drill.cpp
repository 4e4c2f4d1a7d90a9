// The drill reader as the program runs it: the parent's pre-check, the archive read in the isolated child, and
// the parent's read of what the child wrote back.
#include "FuzzSupport.h"
#include "files/DrillDocument.h"
#include "files/ProductionInfo.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::PrepareIsolated();
    ProductionInfo show;
    DrillDocument::ReadString(crvfuzz::Bytes(data, size), show);
    crvfuzz::TakeChildCoverage();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    return 0;
}
