#pragma once
// Loading the GL driver (the DRI driver and the compiler library under it) takes the first GL window tens of
// milliseconds, most of it resolving symbols. A worker opens its own display connection and asks it for frame
// buffer configurations as the program starts, so the driver is loaded while the program reads its settings and
// builds its window; the field view waits for the worker before it makes its own.

namespace crv::platform {

// Opens the worker's connection and starts the worker; only the program does, once, before the toolkit opens its
// display. Does nothing without an X display.
void StartGLDriverWarmUp();
// Returns once the worker is done (at once when none was started). The driver then stays loaded while the
// worker's connection is open; call EndGLDriverWarmUp once the window's own GL canvas exists.
void WaitForGLDriverWarmUp();
// Closes the worker's connection; the driver stays loaded for the canvas that uses it by then.
void EndGLDriverWarmUp();

} // namespace crv::platform
