#pragma once
// The performer tools as the tool switch knows them (one row each: id, caption, factory).

namespace crv {

void WirePerformerTools();

} // namespace crv
