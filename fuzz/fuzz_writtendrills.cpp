// The store of drills this program wrote (their fingerprints), read on every open of a drill.
#include "FuzzSupport.h"
#include "files/WrittenDrills.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    static const wxString store = crvfuzz::WriteInput(nullptr, 0, "store");
    crv::WrittenDrills::SetStorePathForTesting(store);
    if (FILE* f = std::fopen(store.fn_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const crv::WrittenDrills::Known known = crv::WrittenDrills::DigestsOfLength(size);
    crv::WrittenDrills::WroteOneOf(crvfuzz::Bytes(data, size), std::string(64, '0'), known);
    crv::WrittenDrills::Contains(std::string(64, '0'), size, crv::WrittenDrills::Kind::Chunked);
    return 0;
}
