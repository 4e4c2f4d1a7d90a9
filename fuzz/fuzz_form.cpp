// The form file reader as the program runs it: the frame check here, the archive read in the isolated child.
#include "FuzzSupport.h"
#include "files/FormFile.h"
#include "forms/FormPod.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::PrepareIsolated();
    FormPod forms;
    crv::FormFile::ReadString(crvfuzz::Bytes(data, size), forms);
    crvfuzz::TakeChildCoverage();
    return 0;
}
