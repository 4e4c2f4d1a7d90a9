#pragma once
// One entry of an action list of the performance detail panel: the pose it gives (1710 attention, 1711 playing,
// 1712 pop, 1713 a named animation), the animation's name, its fade-in time and whether it repeats (the propagate
// flag of the event made from it). The list owns it.

#include <wx/clntdata.h>
#include <wx/string.h>

class AnimationInfo : public wxClientData {
public:
    AnimationInfo(int pose, const wxString& name, float fadeIn, bool repeat)
        : pose(pose)
        , animationName(name)
        , fadeInTime(fadeIn)
        , repeat(repeat)
    {
    }

    int pose;
    wxString animationName;
    float fadeInTime;
    bool repeat;
};
