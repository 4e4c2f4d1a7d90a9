#include "print/PrintToolsWiring.h"

#include "print/DrillPrintCommands.h"

namespace crv {

void WirePrintTools()
{
    DrillPrintCommands::Register();
}

} // namespace crv
