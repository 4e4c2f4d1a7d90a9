// The reader program: reads one outside file with the program's own readers, in a process of its own that the
// program starts for each read (IsolatedReader), and writes the reply to the program. It holds nothing of the
// program but its code: no windows, no display, no threads of the program.

#include "files/IsolatedReader.h"
#include "wiring/WirePorts.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (!crv::IsolatedReader::IsChildInvocation(argc, argv)) {
        std::fprintf(stderr, "corvanta-reader is started by Corvanta to read a file; it is not run by hand\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 7;
    // Props and uniforms read their pictures as the program does.
    wxInitAllImageHandlers();
    crv::WirePorts();
    crv::IsolatedReader::RunChild(argc, argv);
}
