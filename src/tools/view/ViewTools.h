#pragma once
// The view folder's tool table: the canvas editor, camera, canvas usage, display options and render tools.

namespace crv {

void RegisterViewTools();

} // namespace crv
