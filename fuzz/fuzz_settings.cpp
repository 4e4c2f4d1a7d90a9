// The settings archive, read when the settings are first asked for.
#include "FuzzSupport.h"
#include "app/GlobalSettings.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    const std::string path(GlobalSettings::GetSettingsFilePath().fn_str());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    GlobalSettings::GetInstance();
    GlobalSettings::Destroy();
    return 0;
}
