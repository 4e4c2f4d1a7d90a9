#pragma once
// One roster entry of an ensemble file: seven texts.

#include <wx/string.h>

struct PerformerMetadata {
    wxString type;
    wxString id;
    wxString name;
    wxString tag;
    wxString instrument;
    wxString chair;
    wxString marker;

    bool operator==(const PerformerMetadata& o) const
    {
        return type == o.type && id == o.id && name == o.name && tag == o.tag && instrument == o.instrument
            && chair == o.chair && marker == o.marker;
    }
};
