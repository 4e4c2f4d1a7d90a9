// services.ini, read from its place in the user data folder as the program reads it at start-up.
#include "FuzzSupport.h"
#include "app/ServiceSettings.h"

#include <wx/filename.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    static const bool folder
        = wxFileName::Mkdir(wxFileName(ServiceSettings::GetFilePath()).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    (void)folder;
    const std::string path(ServiceSettings::GetFilePath().fn_str());
    crvfuzz::WriteInputTo(path, data, size);
    ServiceSettings::Get().Load();
    return 0;
}
