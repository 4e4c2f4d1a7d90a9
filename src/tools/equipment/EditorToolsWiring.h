#pragma once
// The drum-set and flag editors as the tool switch knows them (one row each: id, caption, factory).

namespace crv {

void WireEditorTools();

} // namespace crv
