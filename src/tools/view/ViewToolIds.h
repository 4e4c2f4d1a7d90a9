#pragma once
// The ids of the view tools that no folder below this one names; the view tools' table and the tools use them.

namespace crv::code {

constexpr int RENDER_TOOL = 99;
constexpr int CAMERA_TOOL = 806;
constexpr int CANVAS_USAGE_TOOL = 839;
constexpr int DISPLAY_OPTIONS_TOOL = 861;

} // namespace crv::code
