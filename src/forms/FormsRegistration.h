#pragma once
// Gives the drill model its factory of subset form pods; called once at start-up (and by the test harness).

namespace crv {

void RegisterFormsExtensions();

} // namespace crv
