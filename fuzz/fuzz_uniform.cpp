// A uniform package, unpacked into the documents folder as the show import does.
#include "FuzzSupport.h"
#include "foundation/MiscZip.h"
#include "support/TestEnvironment.h"

#include <wx/filename.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    const wxString target = wxString::FromUTF8((crvtest::TempHome() + "/unpacked").c_str());
    crv::misc::ExtractZip(crvfuzz::WriteInput(data, size, "uniform"), target);
    wxFileName::Rmdir(target, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
