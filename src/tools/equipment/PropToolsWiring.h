#pragma once
// The props editor as the tool switch knows it (id, caption, factory), and the undo's question whether the
// editor is working on a prop performer.

namespace crv {

void WirePropTools();

} // namespace crv
