#pragma once
// The ids of the performer tools that no folder below this one names; the performer tools' tables and the tools
// use them.

namespace crv::code {

constexpr int NEW_PERFORMER_TOOL = 311;
constexpr int PERFORMANCE_DETAIL_TOOL = 820;
constexpr int PERFORMER_EDITOR_TOOL = 825;

} // namespace crv::code
