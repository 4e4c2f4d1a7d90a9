// The form file reader.
#include "FuzzSupport.h"
#include "files/FormFile.h"
#include "forms/FormPod.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    FormPod forms;
    crv::FormFile::ReadString(crvfuzz::Bytes(data, size), forms);
    return 0;
}
