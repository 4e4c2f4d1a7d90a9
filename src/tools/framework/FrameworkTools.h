#pragma once
// The tools that belong to the tool framework itself (the welcome tool is built by the tool switch directly).

namespace crv {

void RegisterFrameworkTools();

} // namespace crv
