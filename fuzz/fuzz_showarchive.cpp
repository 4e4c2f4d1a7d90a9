// The show archive import into a fresh documents folder.
#include "FuzzSupport.h"
#include "files/ShowArchive.h"
#include "support/TestEnvironment.h"

#include <wx/filename.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    crvfuzz::Prepare();
    const wxString docs = wxString::FromUTF8((crvtest::TempHome() + "/imported").c_str());
    wxFileName::Mkdir(docs, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ShowArchive::Import(crvfuzz::WriteInput(data, size, "Corvanta"), docs, false);
    wxFileName::Rmdir(docs, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
