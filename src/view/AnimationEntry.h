#pragma once
// One named animation of an animation list file: its cal3d file, whether it loops, its fade-in and, once loaded,
// its core animation id.

#include <wx/string.h>

struct AnimationEntry {
    wxString name;
    wxString fileName;
    bool repeat = false;
    int coreAnimationId = -1;
    float fadeIn = 0.5f;
};
