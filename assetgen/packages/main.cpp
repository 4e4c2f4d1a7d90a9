// Writes the equipment packages the program ships, with the program's own package writers, so that the shipped
// files are exactly what the program writes: the editors' templates in bitmaps/Equipment and the stock profiles
// "Tarn Blue" and "Flag1" that start-up copies into the user's Drums and Flags folders.

#include "equipment/DefaultPackages.h"

#include <clocale>
#include <cstdio>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

bool CopyInto(const wxString& source, const wxString& folder, const wxString& name)
{
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !wxFileName::DirExists(folder))
        return false;
    return wxCopyFile(source, folder + wxFileName::GetPathSeparator() + name, true);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <build folder>\n", argv[0]);
        return 2;
    }
    std::setlocale(LC_ALL, "C.UTF-8");
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    wxInitAllImageHandlers();
    const wxString root = wxString::FromUTF8(argv[1]);
    const wxString sep = wxFileName::GetPathSeparator();
    const wxString equipment = root + sep + "bitmaps" + sep + "Equipment";
    wxFileName::Mkdir(equipment, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!crv::WriteDefaultDrumSetPackage(equipment) || !crv::WriteDefaultFlagPackage(equipment)) {
        std::fprintf(stderr, "writing the default packages failed\n");
        return 1;
    }
    if (!CopyInto(equipment + sep + "DefaultDrumSet.drum", root + sep + "Drums", "Tarn Blue.drum")
        || !CopyInto(equipment + sep + "DefaultFlag.flag", root + sep + "Flags", "Flag1.flag")) {
        std::fprintf(stderr, "copying the stock profiles failed\n");
        return 1;
    }
    return 0;
}
