#pragma once
// What the set properties panel decides apart from its controls: which controls lead somewhere at a set and
// subset, and the names offered as a subset's focus.

#include <string>
#include <vector>

namespace crv::misc {

struct SetPropertiesEnables {
    bool previous = true;
    bool next = true;
    bool counts = true;
    bool tempo = true;
    bool halt = true;
    bool radios = true;
    // The "Set " radio is chosen (else "Subset").
    bool setChosen = true;
};

// For set s (from 1) of n and subset u (from 0); tempo follows the music's set times while music is loaded.
SetPropertiesEnables SetPropertiesEnableRules(int sets, int set, int subset, bool musicLoaded);
// The focus choices: the performer groups (with the current subset's groups) last first, without "COPY", then
// one group per instrument last first, then "None".
std::vector<std::string> FocusChoiceNames();

} // namespace crv::misc
