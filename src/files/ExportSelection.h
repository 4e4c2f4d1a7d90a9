#pragma once
// The rows of the export dialog (production, canvas, props, flags, drum sets, music, uniforms) and writing the
// checked ones into a show archive; the dialog window only shows these rows and calls Export.

#include "files/ProductionInfo.h"
#include "files/ShowArchive.h"

#include <wx/string.h>

#include <vector>

struct ExportItem {
    enum Kind {
        Canvas = 0,
        Prop = 1,
        FlagProfile = 2,
        DrumSetProfile = 3,
        Music = 4,
        UniformJames = 5,
        UniformSally = 6,
        Production = 7
    };
    int kind = Production;
    wxString name; // what the export finds the thing by: a path, a performer or a profile or uniform name
    wxString label; // the row text
    wxString description; // shown under "Description:"
    int index = 0; // the production's index for the production row
};

class ExportSelection {
public:
    // The rows in the dialog's order; the production row is always row 0.
    static std::vector<ExportItem> BuildItems(const ProductionInfo& show);
    // The fixed description of a row kind.
    static wxString DescriptionFor(int kind);

    // Writes the checked rows (checked[i] for items[i]) into the archive. With the production row checked the
    // show file is reduced to the current production, the drill is added and then reopened through open (so the
    // live model gets back its own paths). False when the archive could not be written completely.
    static bool Export(const wxString& chosen, const std::vector<ExportItem>& items, const std::vector<bool>& checked,
        ProductionInfo& show, const ShowArchive::DrillOpener& open, std::vector<wxString>* entries = nullptr);
};
