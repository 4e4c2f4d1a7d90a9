#include "model/MessagesPort.h"

namespace crv::ports {

MessagesPort::MessagesPort()
    : ShowMessage("Messages.ShowMessage")
    , ShowWarning("Messages.ShowWarning")
    , ShowError("Messages.ShowError")
    , Beep("Messages.Beep")
{
}

MessagesPort& Messages()
{
    static MessagesPort port;
    return port;
}

} // namespace crv::ports
