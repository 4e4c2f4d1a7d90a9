#pragma once
// The show file (*.Crv): reading it for an opened drill (looking elsewhere and asking when it has moved), and
// writing it, always through a temporary file renamed over the old one.

#include "files/ProductionInfo.h"

#include <wx/string.h>

class ShowFile {
public:
    // The show file record as text, and reading one into a show (the show is replaced only by a complete read).
    static std::string WriteToString(const ProductionInfo& show);
    static bool ReadString(const std::string& bytes, ProductionInfo& show, wxString* error = nullptr);
    // Names the reading process's job of a show file.
    static void RegisterReadingJob();

    // Reads the show file of a drill into show. A path beginning "Drills" is taken inside the documents folder;
    // a missing file is looked for in the "Drills" folder and then in searchFolder (asking before it is used),
    // and without quiet the user may pick one. True when a show file was read; a file that cannot be read leaves
    // show exactly as it was.
    static bool LoadProductionInfo(wxString path, const wxString& searchFolder, bool quiet, ProductionInfo& show);
    // Sets the show path of the show and all its segments to path (".Crv" appended unless it ends so) and
    // writes the file. False (logged) when it cannot be written; the old file then stays.
    static bool SaveProductionInfo(const wxString& path, ProductionInfo& show);
    // Tells the user a show file is needed and asks for its name; false when cancelled or not written.
    static bool SaveProductionInfoAs(ProductionInfo& show);

    // path with ".Crv" appended unless its extension is exactly "Crv".
    static wxString WithShowExtension(const wxString& path);
};
