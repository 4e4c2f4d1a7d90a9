#pragma once
// The ids of the motion tools that no folder below this one names; the motion tools' tables and the tools use them.

namespace crv::code {

constexpr int SET_PROPERTIES_TOOL = 804;
constexpr int REVERT_TOOL = 822;
constexpr int SWITCH_PERFORMER_TOOL = 824;

} // namespace crv::code
