// The drum set package reader.
#include "FuzzSupport.h"
#include "equipment/DrumSet.h"

#include <wx/filename.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    const wxFileName file(crvfuzz::WriteInput(data, size, "drum"));
    DrumSet scanned;
    scanned.LoadProfile(file);
    DrumSet set;
    set.LoadDrumSet(file, true);
    return 0;
}
