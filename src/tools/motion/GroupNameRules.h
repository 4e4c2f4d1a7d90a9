#pragma once
// Which names a new or renamed group may take. A group is chosen by name across the instrument groups, the user
// groups, the forms and the groups of the current subset, and the first two of each pair win over the others, so
// a group named like any of them could never be chosen: every such name counts as taken.

#include <string>
#include <vector>

namespace crv::groups {

enum class NameVerdict { Free, Empty, Taken };

// The message shown when a name is refused because it is taken (the spelling is the program's own).
extern const char* const kNameTakenMessage;

// own: the present name of the group being renamed; keeping it is allowed.
NameVerdict CheckGroupName(const std::string& name, const std::vector<std::string>& taken, const std::string& own = {});

// Every name a group is known by now: the user groups (internal ones too), the instruments somebody plays, and
// the forms and groups of the current subset.
std::vector<std::string> TakenGroupNames();

} // namespace crv::groups
