#pragma once
// Registers the uniform editor tool with the tool switch.

namespace crv {

void WireUniformEditor();

} // namespace crv
