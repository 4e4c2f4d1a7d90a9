// The JSON drill and ensemble readers; the first byte chooses which.
#include "FuzzSupport.h"
#include "files/DrillJson.h"
#include "files/ProductionInfo.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    if (size == 0)
        return 0;
    const wxString path = crvfuzz::WriteInput(data + 1, size - 1, "json");
    if (data[0] & 1) {
        DrillJson::LoadEnsemble(path);
    } else {
        ProductionInfo show;
        wxString message;
        DrillJson::ImportDrill(path, show, message);
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }
    return 0;
}
