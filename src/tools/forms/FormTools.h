#pragma once
// The forms folder's tool table: the line, circle, arc, block, multi-curve and clone tools.

namespace crv {

void RegisterFormTools();

} // namespace crv
