#pragma once
// The show manager as the tool switch knows it (id, caption, factory).

namespace crv {

void WireShowManager();

} // namespace crv
