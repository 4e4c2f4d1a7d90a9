// The model texture reader.
#include "FuzzSupport.h"
#include "view/TgaImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    TgaImage image;
    image.Load(std::string(crvfuzz::WriteInput(data, size, "tga").fn_str()));
    return 0;
}
