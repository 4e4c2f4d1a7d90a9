#pragma once
// Loading the GL driver (the DRI driver and the compiler library under it) takes the first GL window tens of
// milliseconds, most of it resolving symbols, and the driver then sets up a screen for each display connection.
// A worker opens its own display connection and asks it for frame buffer configurations as the program starts, so
// the driver is loaded while the program reads its settings and builds its window; given the toolkit's connection
// once the toolkit has opened it, the worker sets the screen up on that one too, where the canvas will use it,
// then starts the driver's rendering threads there with a context it drops. The field view waits for the screen
// before it makes its canvas, and for the worker's end before the canvas's first context.

struct _XDisplay;

namespace crv::platform {

// Opens the worker's connection and starts the worker; only the program does, once, before the toolkit opens its
// display. Does nothing without an X display.
void StartGLDriverWarmUp();
// Hands the worker the toolkit's connection: once the driver is loaded, the worker sets it up on that connection,
// closes its own and calls `afterwards` (on the worker: the toolkit's loop may need waking, since the worker may
// have read the toolkit's events into the connection's queue meanwhile). Does nothing once the field view has
// waited for the worker, or when none was started.
void WarmUpToolkitDisplay(_XDisplay* display, void (*afterwards)());
// Returns once the driver is set up on the toolkit's connection, or once the worker is done when it never had
// that connection (at once when none was started). The driver stays loaded while the worker's connection is
// open.
void WaitForGLDriverWarmUp();
// Waits for the worker to end and closes its connection if the worker did not; the driver stays loaded for the
// canvas that uses it by then. Call before the first context, and before the application object goes.
void EndGLDriverWarmUp();

} // namespace crv::platform
