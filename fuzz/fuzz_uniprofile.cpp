// A uniform profile (".uni"), read as the program reads each profile in a model's uniforms folder.
#include "FuzzSupport.h"
#include "view/ModelGroup.h"

#include <wx/filename.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    static ModelGroup group("James");
    const wxString path = crvfuzz::WriteInput(data, size, "uni");
    group.LoadUniformProfile(wxFileName(path));
    return 0;
}
