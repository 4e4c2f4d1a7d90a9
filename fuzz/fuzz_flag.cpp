// The flag package reader: the start-up scan of the header, then the whole package.
#include "FuzzSupport.h"
#include "equipment/Flag.h"

#include <wx/filename.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    const wxFileName file(crvfuzz::WriteInput(data, size, "flag"));
    Flag scanned;
    scanned.LoadProfile(file);
    Flag flag;
    flag.LoadFlag(file, true);
    return 0;
}
