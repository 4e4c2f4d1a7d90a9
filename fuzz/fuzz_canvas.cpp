// The canvas file reader.
#include "FuzzSupport.h"
#include "field/Gui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    Gui::GetInstance()->LoadField(crvfuzz::WriteInput(data, size, "cnv"), nullptr);
    Gui::DestroyInstance();
    return 0;
}
