#include "foundation/DebugBuffer.h"

wxString& GetDebugBuffer()
{
    static wxString buffer;
    buffer.clear();
    return buffer;
}
