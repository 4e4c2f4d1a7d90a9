#pragma once
// GTK, opening an X display on which no GTK program has yet stored the visuals it picked for GL, checks for GLX
// and sets up the GL driver on that display itself, on the GUI thread, before it draws anything. The program does
// not draw through the toolkit's GL (its canvas talks to GLX directly and picks its own visual), and the driver is
// being loaded by a worker then: the check would only wait for that worker and set the driver up once more.

namespace crv::platform {

// Has the toolkit skip that check, through its GDK_GL flag put last in the process's environment. Call before any
// thread starts and before the toolkit is initialised; a GDK_GL the user set is left as it is.
void SkipToolkitGLCheck();
// Takes the flag out of the environment again once the toolkit is initialised (it read the flag then), so no
// program started from this one inherits it. Other threads may be reading the environment meanwhile.
void EndToolkitGLCheckSkip();

} // namespace crv::platform
