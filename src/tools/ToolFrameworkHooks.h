#pragma once
// Registers the tool framework with the main frame (the tool switch behind the frame's tool calls).

namespace crv {

void RegisterToolFramework();

} // namespace crv
