#pragma once
// Gives the drill model its makers of motion paths, count events and count-event states.

namespace crv {

void RegisterMotionExtensions();

} // namespace crv
