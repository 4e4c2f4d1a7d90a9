#pragma once
// The performance detail tool as the tool switch knows it (id, caption, factory).

namespace crv {

void WirePerformanceDetailTool();

} // namespace crv
