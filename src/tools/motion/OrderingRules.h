#pragma once
// The selection ordering tool's order changes that are not a group operation of their own: sorting by the forms
// of a subset, and the rotation a move of the order slider asks for.

#include <memory>
#include <vector>

class PerformerGroup;

namespace crv::misc {

// The selection becomes: the members standing on the first form (in its dot order), then those on the second
// form and so on, then the members on no form in their former order. A member on two forms goes with the first.
void OrderByForms(PerformerGroup& selection, const std::vector<std::unique_ptr<PerformerGroup>>& forms);
// The rotation of a slider move from `remembered` to `value` over n members, reduced into -n .. n (RotateOrder's
// range) so a remembered value left from a larger selection never asks for more than a full turn; 0 for none.
int SlideOffset(int value, int remembered, int members);

} // namespace crv::misc
