#pragma once
// A row of the wardrobe page's attire list: a copy of one uniform profile's header.

#include "equipment/Uniform.h"

#include <wx/clntdata.h>

class UniformInfo : public wxClientData {
public:
    Uniform uniform;
};
