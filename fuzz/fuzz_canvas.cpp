// The canvas file reader as the program runs it: the header check here, the archive read in the isolated child.
#include "FuzzSupport.h"
#include "field/Gui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::PrepareIsolated();
    Gui::GetInstance()->LoadField(crvfuzz::WriteInput(data, size, "cnv"), nullptr);
    crvfuzz::TakeChildCoverage();
    Gui::DestroyInstance();
    return 0;
}
