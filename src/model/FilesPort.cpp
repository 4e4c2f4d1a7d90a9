#include "model/FilesPort.h"

namespace crv::ports {

FilesPort::FilesPort()
    : AskLoadPath("Files.AskLoadPath")
    , AskSavePath("Files.AskSavePath")
    , ReadForms("Files.ReadForms")
    , WriteForms("Files.WriteForms")
{
}

FilesPort& Files()
{
    static FilesPort port;
    return port;
}

} // namespace crv::ports
