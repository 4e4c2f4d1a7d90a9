#include "FuzzSupport.h"

#include "files/IsolatedReader.h"
#include "foundation/MiscFiles.h"
#include "support/TestEnvironment.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <unistd.h>

namespace crvfuzz {

void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    crvtest::PrepareProcessEnvironment();
    crvtest::RegisterProgramHooks();
    wxInitialize();
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
    crv::IsolatedReader::SetEnabled(false);
    crv::misc::SetMissingFileAsker([](wxString&) { return false; });
}

wxString WriteInput(const uint8_t* data, size_t size, const char* extension)
{
    const std::string path = crvtest::TempHome() + "/input-" + std::to_string(getpid()) + "." + extension;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return wxString::FromUTF8(path.c_str());
}

std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace crvfuzz
