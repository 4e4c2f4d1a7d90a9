// The settings archive, read when the settings are first asked for: the header check here, the archive read in
// the isolated child.
#include "FuzzSupport.h"
#include "app/GlobalSettings.h"

#include <wx/filename.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::PrepareIsolated();
    // The private home starts without the settings folder; without it nothing would be read.
    static const bool folder = wxFileName::Mkdir(
        wxFileName(GlobalSettings::GetSettingsFilePath()).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    (void)folder;
    const std::string path(GlobalSettings::GetSettingsFilePath().fn_str());
    crvfuzz::WriteInputTo(path, data, size);
    GlobalSettings::GetInstance();
    crvfuzz::TakeChildCoverage();
    GlobalSettings::Destroy();
    return 0;
}
