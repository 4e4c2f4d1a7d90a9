// A performer's set data block read in the program itself, as it reads the blocks of an outside drill that the
// reading child named: as plain records only. The first byte is the number of set data the record claims.
#include "FuzzSupport.h"
#include "foundation/PlainRecords.h"
#include "model/Performer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    if (size == 0)
        return 0;
    const std::string block = crvfuzz::Bytes(data + 1, size - 1);
    Performer performer;
    try {
        const crv::misc::PlainRecordsOnly plainOnly;
        performer.ReadSetDataBlock(block, data[0]);
    } catch (...) {
        // A refused block goes to a reading child.
    }
    return 0;
}
