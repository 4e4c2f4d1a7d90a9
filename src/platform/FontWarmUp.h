#pragma once
// Fontconfig reads its whole configuration and font caches the first time anything asks it for a font: tens of
// milliseconds. The toolkit first asks while the main window is made (its dock art's font), and then waits for
// that reading. A worker started at the program's entry does the reading while the toolkit starts instead.

namespace crv::platform {

// Starts the worker; only the program does, once, at its entry.
void StartFontConfigWarmUp();
// Returns once the worker is done (at once when none was started); the program's entry calls it as it ends.
void EndFontConfigWarmUp();

} // namespace crv::platform
