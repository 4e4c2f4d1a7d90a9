#pragma once
// Puts every test process in a private home folder and a UTF-8 locale, so tests never touch the user's files.

#include <functional>
#include <string>

namespace crvtest {

// Creates the temporary home once, points HOME and the XDG folders at it and sets the locale.
void PrepareProcessEnvironment();

// Wires the ports and registers the factories that higher subsystems give lower ones, as the program does at
// start-up. Wired slots answer as their defaults where their provider does not exist (no frame, no field view).
void RegisterProgramHooks();

// Registers the program's own tools again, in place of the stand-ins a test put under their ids or the tools it
// took away; the GUI tests' entry does so after every test, so no test finds another's tools.
void RegisterProgramTools();

// A toolkit assertion fails the running test (with its place) instead of opening the toolkit's dialog, which
// would wait for a click that never comes.
void FailTestsOnAssertions();

// Runs the event loop until done answers true or timeoutMs pass; whether done did. Timers fire and a window
// manager's answers arrive meanwhile: it shows a top-level window some event-loop turns after Show, when it has
// framed it. The limit only bounds a wait that fails; a loaded machine may need much of it.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 60000);

// The temporary home folder of this test process.
const std::string& TempHome();

// Folder of the source tree (for fixtures) and of the build tree (for generated assets).
std::string SourceDir();
std::string BinaryDir();

} // namespace crvtest
