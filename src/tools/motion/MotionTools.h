#pragma once
// The motion folder's tool table: groups, set and path tools, follow the leader and, where built, the cascade tool.

namespace crv {

void RegisterMotionTools();

} // namespace crv
