#pragma once
// The group tools as the tool switch knows them (one row each: id, caption, factory).

namespace crv {

void WireGroupTools();

} // namespace crv
