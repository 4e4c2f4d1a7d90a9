// The store of drills this program wrote (their fingerprints), read on every open of a drill.
#include "FuzzSupport.h"
#include "files/WrittenDrills.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    static const wxString store = crvfuzz::WriteInput(nullptr, 0, "store");
    crv::WrittenDrills::SetStorePathForTesting(store);
    crvfuzz::WriteInputTo(store.utf8_string(), data, size);
    const crv::WrittenDrills::Known known = crv::WrittenDrills::DigestsOfLength(size);
    crv::WrittenDrills::WroteOneOf(crvfuzz::Bytes(data, size), std::string(64, '0'), known);
    crv::WrittenDrills::Contains(std::string(64, '0'), size, crv::WrittenDrills::Kind::Chunked);
    return 0;
}
