#pragma once
// Connects the page (print layout) view to the subsystems below it at start-up: the main view panel's page view
// factory, and the views port's page slots (current set, halt pages, text box placing, focus, the page window).

namespace crv {

// Safe to call more than once.
void RegisterPageView();

} // namespace crv
