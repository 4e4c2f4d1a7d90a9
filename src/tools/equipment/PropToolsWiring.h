#pragma once
// The undo's question whether the props editor is working on a prop performer.

namespace crv {

void WirePropTools();

} // namespace crv
