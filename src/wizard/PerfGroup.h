#pragma once
// One performer section chosen in the wizard: the performers of one instrument or piece of guard equipment, their
// number, their 3D model and the uniform they wear.

#include <wx/string.h>

class EquipmentTexture;

struct PerfGroup {
    // An entry of the equipment catalogue, not owned.
    EquipmentTexture* equipment = nullptr;
    int count = 0;
    wxString uniformName;
    wxString uniformFolder;
    wxString uniformFile;
    // "James" (musician) or "Sally" (guard).
    wxString modelSet;
};
